/*
 * Checks what a project does when directions are added, rewired, deleted or cleared, and how
 * phases, conflicts, outputs and transitions follow. AddDirection returns the first row of the new
 * direction, and the tests go from that row to its head and on to the direction. Heads are then
 * opened in phases and given timings, from which the project works out the step times between
 * neighbouring phases. The phase sequences hold copies of working phases, so several tests look at
 * a copy to see that a change reached it.
 */
#include "core/model/project.h"

#include "core/model/catalogue.h"
#include "core/model/directionkinds.h"
#include "core/model/tmodel.h"
#include "core/model/ttram.h"
#include "testsupport.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace Rlg {
namespace {

class ProjectDirections : public testing::Test
{
protected:
    // The order of these three members matters: the controller is created by the initializer of
    // the last one, which needs both the catalogue and the project to exist.
    std::unique_ptr<Catalogue> catalogue = largeCatalogue();
    Project project;
    TController *controller = project.AddController(catalogue->Models.Items(0));

    // Goes through the row because AddDirection returns a row number, not an object. An unknown
    // head type makes AddDirection throw, so no row is looked up then.
    TTrendGroup *addDirection(int headType)
    {
        return project.HeadAtRow(project.AddDirection(headType))->Direction();
    }
    QStringList names() const
    {
        QStringList result;
        for (int r = 0; r < project.RowCount(); ++r) {
            result << project.HeadName(r);
        }
        return result;
    }
};

TEST_F(ProjectDirections, RowsFollowDirectionsAndTheirShownHeads)
{
    EXPECT_EQ(project.AddDirection(0), 0);
    EXPECT_EQ(project.AddDirection(4), 1);
    // The tram took rows 1 to 3, one for each of its shown heads, so the third direction starts at
    // row 4 and the fourth at row 5.
    EXPECT_EQ(project.AddDirection(1), 4);
    EXPECT_EQ(project.AddDirection(8), 5);
    EXPECT_EQ(project.RowCount(), 6);
    EXPECT_EQ(names(),
              QStringList({QStringLiteral("1Т"),
                           QStringLiteral("2Tл"),
                           QStringLiteral("2Тв"),
                           QStringLiteral("2Тп"),
                           QStringLiteral("3П"),
                           QStringLiteral("4ТВП")}));
    TTrendGroup *tram = project.Direction(1);
    // The tram starts at row 1, so its head 2 is at row 1 + 2 = 3.
    EXPECT_EQ(project.HeadAtRow(3), tram->Head(2));
    EXPECT_EQ(project.RowOfHead(tram->Head(2)), 3);
    EXPECT_EQ(project.RowOfHead(tram->Head(3)), -1) << "the forbidding head has no row";
    EXPECT_EQ(project.HeadAtRow(6), nullptr);
    EXPECT_EQ(project.HeadAtRow(-1), nullptr);
    EXPECT_EQ(project.HeadName(6), QString());
}

TEST_F(ProjectDirections, DeletingRenumbersTheDirectionsAfter)
{
    addDirection(0);
    addDirection(1);
    addDirection(2);
    // Row 1 is the second direction here, since none of these three takes more than one row. The
    // third one then changes its number from 3 to 2.
    project.DeleteDirectionAtRow(1);
    EXPECT_EQ(names(), QStringList({QStringLiteral("1Т"), QStringLiteral("2Пм")}));
    project.DeleteDirectionAtRow(7); // no such row
    EXPECT_EQ(project.DirectionCount(), 2);
}

TEST_F(ProjectDirections, UnknownHeadTypeIsRefused)
{
    // One value just below the valid range, one just above it, and the largest that fits in a
    // byte.
    for (int headType : {-1, 10, 255}) {
        try {
            project.AddDirection(headType);
            FAIL() << headType;
        } catch (const RlgError &error) {
            EXPECT_EQ(error.message(), QStringLiteral("Incorrect head type %1").arg(headType));
        }
    }
    EXPECT_EQ(project.DirectionCount(), 0);
    // The refusal must come before any output is taken, or a failed call would leave the
    // controller in use.
    EXPECT_FALSE(controller->isInUse());
}

TEST_F(ProjectDirections, SetHeadOutputWiresTheHeadOfTheRow)
{
    addDirection(0);
    TControllerOutput *red = controller->Output(5);
    project.SetHeadOutput(0, 0, red);
    EXPECT_EQ(project.HeadAtRow(0)->GetOutput(0), red);
    // Moving slot 0 to another output must release the one it had, so output 0 is free again.
    EXPECT_TRUE(controller->Output(0)->isFree());
    project.SetHeadOutput(1, 0, controller->Output(0)); // no such row
    EXPECT_TRUE(controller->Output(0)->isFree());
}

TEST_F(ProjectDirections, DeletedDirectionLeavesPhasesConflictsAndOutputs)
{
    TTrend *a = addDirection(0)->Head(0);
    TTrendGroup *second = addDirection(0);
    TTrend *b = second->Head(0);
    b->SetTiming(3, 3);
    TPhase *first = project.WorkPhases().first();
    TPhase *other = project.AddWorkPhase();
    first->SetOpen(a, true);
    other->SetOpen(b, true);
    SetConflict(a, b, true);
    // The last call-sequence phase is a copy of the first working phase, so opening a there must
    // show in the copy as well, even with call phases not enabled.
    ASSERT_TRUE(project.CallPhases().last()->IsOpen(a));
    // Index 3 holds the seconds a head needs to close. The second phase is followed by the first,
    // in which b is closed, so its transition has a single step time of 3.
    ASSERT_EQ(other->StepTimes().values(), std::vector<int>({3}));

    TControllerOutput *green = second->Slot(2);
    project.DeleteDirectionAtRow(1);
    EXPECT_FALSE(IsConflict(a, b));
    EXPECT_TRUE(a->Conflicts().isEmpty());
    // The new direction was given outputs by AddDirection itself, and deleting it has to hand them
    // back.
    EXPECT_TRUE(green->isFree());
    EXPECT_TRUE(other->OpenTrends().isEmpty());
    EXPECT_TRUE(other->StepTimes().isEmpty()) << "transitions are recomputed";
    EXPECT_TRUE(first->IsOpen(a));
    TTrend *later = addDirection(1)->Head(0);
    EXPECT_TRUE(later->Conflicts().isEmpty());
}

TEST_F(ProjectDirections, TramForbiddingHeadFollowsItsDirectionHeads)
{
    TTrendGroup *transport = addDirection(0);
    auto *tram = static_cast<TTram *>(addDirection(4));
    TTrend *forbidding = tram->ForbiddingHead();
    // A new tram opens its forbidding head everywhere, in phases made before
    // and after it.
    TPhase *phase = project.WorkPhases().first();
    for (const auto *sequence :
         {&project.WorkPhases(), &project.CallPhases(), &project.AllRedPhases()}) {
        for (const TPhase *p : *sequence) {
            EXPECT_TRUE(p->IsOpen(forbidding));
        }
    }
    EXPECT_TRUE(project.AddWorkPhase()->IsOpen(forbidding));

    phase->SetOpen(tram->Head(0), true);
    EXPECT_FALSE(phase->IsOpen(forbidding));
    phase->SetOpen(tram->Head(2), true);
    // Two shown heads are open at this point. Closing one is not enough to open the forbidding
    // head again; it opens when the last of them closes.
    phase->SetOpen(tram->Head(0), false);
    EXPECT_FALSE(phase->IsOpen(forbidding)) << "the right head is still open";
    phase->SetOpen(tram->Head(2), false);
    EXPECT_TRUE(phase->IsOpen(forbidding));
    // Heads of another direction have no say in the tram's forbidding head.
    phase->SetOpen(transport->Head(0), true);
    EXPECT_TRUE(phase->IsOpen(forbidding));
    phase->SetOpen(transport->Head(0), false);
    EXPECT_TRUE(phase->IsOpen(forbidding));
    // The direction rule wins over a direct attempt.
    phase->SetOpen(forbidding, false);
    EXPECT_TRUE(phase->IsOpen(forbidding));

    project.DeleteDirection(1);
    for (const TPhase *p : project.WorkPhases()) {
        // The transport head was closed above, so the forbidding head was the only one open and
        // the lists must now be empty.
        EXPECT_TRUE(p->OpenTrends().isEmpty());
    }
    EXPECT_TRUE(project.AllRedPhase()->OpenTrends().isEmpty());
}

TEST_F(ProjectDirections, ClearDirectionsAfterResetLeavesNothingBehind)
{
    addDirection(4);
    addDirection(0);
    addDirection(8);
    // Rows 0 to 2 belong to the tram, so row 3 is the head of the second direction.
    SetConflict(project.HeadAtRow(0), project.HeadAtRow(3), true);
    project.SetCallPhasesEnabled(true);
    project.WorkPhases().first()->SetOpen(project.HeadAtRow(3), true);

    project.ResetPhases();
    project.ClearDirections();
    EXPECT_EQ(project.DirectionCount(), 0);
    EXPECT_EQ(project.RowCount(), 0);
    EXPECT_FALSE(controller->isInUse());
    EXPECT_FALSE(project.CallPhasesEnabled());
    for (const auto *sequence :
         {&project.WorkPhases(), &project.CallPhases(), &project.AllRedPhases()}) {
        for (const TPhase *p : *sequence) {
            EXPECT_TRUE(p->OpenTrends().isEmpty());
            EXPECT_TRUE(p->StepTimes().isEmpty());
        }
    }
    // Works on the only controller once its outputs are free; CanDeleteController would refuse it
    // for being the last.
    project.DeleteController(0);
    EXPECT_EQ(project.ControllerCount(), 0);
}

TEST_F(ProjectDirections, ATimingChangeRecomputesTheTransitions)
{
    TTrend *head = addDirection(0)->Head(0);
    TPhase *second = project.AddWorkPhase();
    second->SetOpen(head, true);
    // The head changes between the two phases, but without timings that change takes no time and
    // gives no steps.
    EXPECT_TRUE(second->StepTimes().isEmpty());
    head->SetTiming(3, 4);
    // The head closes when the second phase goes over to the first, so the closing time at index 3
    // lands in the second phase's transition.
    EXPECT_EQ(second->StepTimes().values(), std::vector<int>({4}));
    head->SetTiming(7, 2);
    // Index 7 is an opening time. The head opens on the way from the first phase to the second, so
    // it is the first phase that gets the 2.
    EXPECT_EQ(project.WorkPhases().first()->StepTimes().values(), std::vector<int>({2}));
    EXPECT_EQ(project.AllRedPhases().first()->StepTimes().values(), std::vector<int>({4}))
        << "the copy of the last working phase closes the head into all red";
}

// Passes if the destructor gets through a project that still has wired outputs, a conflict and
// enabled call phases, with none of them taken apart beforehand. The catalogue is declared first
// and outlives the project.
TEST(ProjectLifetime, DestroyingAProjectWithEverythingIsClean)
{
    std::unique_ptr<Catalogue> catalogue = largeCatalogue();
    auto project = std::make_unique<Project>();
    project->AddController(catalogue->Models.Items(0));
    project->AddDirection(4);
    project->AddDirection(0);
    project->AddDirection(8);
    SetConflict(project->HeadAtRow(0), project->HeadAtRow(3), true);
    project->SetCallPhasesEnabled(true);
    project.reset();
    SUCCEED();
}

} // namespace
} // namespace Rlg
