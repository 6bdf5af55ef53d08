/*
 * Checks how a project labels its controllers' outputs, searches them for a free one and decides
 * which controller may be deleted. The tests add controllers built on one model of a small
 * catalogue and mark an output as taken by pointing its Direction at one shared arrow direction.
 * That pointer alone makes an output busy here, so a test can use up one colour at a time and
 * watch the search fall back to another colour and then to the next controller.
 */
#include "core/model/project.h"

#include "core/model/catalogue.h"
#include "core/model/directionkinds.h"
#include "core/model/tmodel.h"
#include "testsupport.h"

#include <gtest/gtest.h>

namespace Rlg {
namespace {

// Members are destroyed in reverse order of declaration: the project goes first, then the
// catalogue its controllers' model came from, and last the direction that outputs may still point
// at. Keep this order when adding members.
class ProjectControllers : public testing::Test
{
protected:
    // A direction of no project that outputs are marked as serving, so that
    // the colour fallbacks can be tested output by output.
    TArrow someDirection;
    TTrendGroup *const SomeDirection = &someDirection;
    std::unique_ptr<Catalogue> catalogue = smallCatalogue();
    TModel *model = catalogue->Models.Items(0);
    Project project;

    // The colour is tested as a bit mask against the output's kind, over both controllers if two
    // were added. Outputs already in use are overwritten too, and nothing is freed, so successive
    // calls add up.
    void wireAll(quint8 colour)
    {
        for (TController *controller : project.Controllers()) {
            for (TControllerOutput *output : controller->Outputs()) {
                if (output->ModelOutput->Kind & colour) {
                    output->Direction = SomeDirection;
                }
            }
        }
    }
};

TEST_F(ProjectControllers, NewProjectValues)
{
    EXPECT_EQ(project.Name, QStringLiteral("Новый перекресток"));
    EXPECT_EQ(project.SystemID, 1);
    EXPECT_EQ(project.AllRedTime, 3);
    EXPECT_FALSE(project.QuickCall);
    EXPECT_FALSE(project.Modified);
    EXPECT_EQ(project.ControllerCount(), 0);
    EXPECT_FALSE(project.HasFreeOutput());
    EXPECT_EQ(project.FindFreeOutput(0), nullptr);
}

TEST_F(ProjectControllers, OutputLabelsFollowControllerNumbers)
{
    project.AddController(model);
    TController *second = project.AddController(model);
    TControllerOutput *thirdGreen = second->Output(7);
    EXPECT_EQ(project.OutputLabel(thirdGreen), QStringLiteral("2-3з"));
    EXPECT_EQ(project.OutputLabel(project.Controller(0)->Output(0)), QStringLiteral("1-1к"));
    project.DeleteController(0);
    // With one controller left the label drops its "2-" prefix. The output pointer stays usable
    // because only the other controller was deleted.
    EXPECT_EQ(project.OutputLabel(thirdGreen), QStringLiteral("3з"));
    EXPECT_EQ(project.OutputLabel(nullptr), QString());
}

TEST_F(ProjectControllers, FindFreeOutputPrefersTheSlotColourThenFallsBack)
{
    project.AddController(model);
    TController *second = project.AddController(model);
    // Lowest outputs of the matching colour on the lowest controller.
    EXPECT_EQ(project.FindFreeOutput(0), project.Controller(0)->Output(0));
    EXPECT_EQ(project.FindFreeOutput(1), project.Controller(0)->Output(3));
    EXPECT_EQ(project.FindFreeOutput(2), project.Controller(0)->Output(5));
    // Slot 4 starts its search at yellow, so it gets output 3 although red output 0 is free and
    // lower.
    EXPECT_EQ(project.FindFreeOutput(4), project.Controller(0)->Output(3));

    // Green used up everywhere: a green slot takes yellow, then red.
    wireAll(OutputKind::Green);
    EXPECT_EQ(project.FindFreeOutput(2), project.Controller(0)->Output(3));
    wireAll(OutputKind::Yellow);
    EXPECT_EQ(project.FindFreeOutput(2), project.Controller(0)->Output(0));
    // Another slot: yellow, red, green.
    EXPECT_EQ(project.FindFreeOutput(6), project.Controller(0)->Output(0));
    project.Controller(0)->Output(0)->Direction = SomeDirection;
    project.Controller(0)->Output(1)->Direction = SomeDirection;
    project.Controller(0)->Output(2)->Direction = SomeDirection;
    // Outputs 0 to 2 are the reds of controller 0, and its yellows and greens were taken above, so
    // the search goes on to the first red of the second controller.
    EXPECT_EQ(project.FindFreeOutput(0), second->Output(0));
    wireAll(OutputKind::Red);
    EXPECT_EQ(project.FindFreeOutput(0), nullptr);
    EXPECT_FALSE(project.HasFreeOutput());
}

TEST_F(ProjectControllers, CanDeleteController)
{
    project.AddController(model);
    // The last controller may not go. This is only the answer to a question: DeleteController does
    // not enforce it, and other tests use that call to empty a project.
    EXPECT_FALSE(project.CanDeleteController(0));
    project.AddController(model);
    EXPECT_TRUE(project.CanDeleteController(0));
    EXPECT_TRUE(project.CanDeleteController(1));
    EXPECT_FALSE(project.CanDeleteController(2));
    EXPECT_FALSE(project.CanDeleteController(-1));
    project.Controller(1)->Output(4)->Direction = SomeDirection;
    // One busy output is enough to hold its controller, while the other one stays deletable.
    EXPECT_FALSE(project.CanDeleteController(1));
    EXPECT_TRUE(project.CanDeleteController(0));
    project.Controller(1)->Output(4)->Direction = nullptr;
    project.DeleteController(1);
    EXPECT_EQ(project.ControllerCount(), 1);
}

} // namespace
} // namespace Rlg
