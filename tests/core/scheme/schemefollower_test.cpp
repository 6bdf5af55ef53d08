#include "core/scheme/schemefollower.h"

#include "core/model/catalogue.h"
#include "core/model/project.h"
#include "core/model/tphase.h"
#include "core/scheme/scheme.h"
#include "core/scheme/schemecolors.h"
#include "core/scheme/tvxarrow.h"
#include "schemetestsupport.h"
#include "testsupport.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace Rlg {
namespace {

// Three vehicle directions (rows 0 to 2), a trajectory under each row; the
// first working phase opens the second direction only. The rows the follower
// tells the directions grid are recorded.
class SchemeFollowerTest : public testing::Test
{
protected:
    std::unique_ptr<Catalogue> catalogue = largeCatalogue();
    Project project;
    SchemeFollower follower;
    std::vector<int> echoed;

    SchemeFollowerTest()
    {
        project.AddController(catalogue->Models.Items(0));
        for (int i = 0; i < 3; ++i) {
            project.AddDirection(0);
        }
        project.PhaseByIndex(0)->SetOpen(project.HeadAtRow(1), true);
        for (int row = 0; row < 3; ++row) {
            project.scheme().addObject(makeArrow({{10, 10}, {50, 50}}, false, true, Qt::red), row);
        }
        QObject::connect(&follower, &SchemeFollower::rowFocused, [this](int row) {
            echoed.push_back(row);
        });
        follower.setProject(&project);
    }

    TvxArrow *arrow(int row) const
    {
        return static_cast<TvxArrow *>(project.scheme().rowObjects(row).front());
    }
    bool lime(int row) const
    {
        return arrow(row)->Points().LineColor() == QColor(SchemeColor::Lime);
    }
    // The Shown flags of the rows' trajectories, which the file stores.
    std::vector<bool> shown() const
    {
        std::vector<bool> flags;
        for (int row = 0; row < project.scheme().rowCount(); ++row) {
            flags.push_back(arrow(row)->Shown());
        }
        return flags;
    }
};

TEST_F(SchemeFollowerTest, FocusAndPhaseColourTheScheme)
{
    EXPECT_EQ(follower.focusedRow(), -1);
    EXPECT_EQ(follower.rowCount(), 3);

    // The grid's choice colours its row and is not told back.
    follower.FocusRow(2);
    EXPECT_EQ(follower.focusedRow(), 2);
    EXPECT_TRUE(lime(2));
    EXPECT_FALSE(lime(0));
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(echoed.empty());

    // A phase hides the rows it does not open; the focus stays.
    follower.ShowPhase(project.PhaseByIndex(0));
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(lime(1));
    EXPECT_EQ(follower.focusedRow(), 2);
    EXPECT_EQ(follower.shownPhase(), project.PhaseNumberText(project.PhaseByIndex(0)));

    // The editor's own focus change ends the phase view and is told.
    follower.setEditorFocus(0);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(lime(0));
    EXPECT_TRUE(follower.shownPhase().isEmpty());
    EXPECT_EQ(echoed, std::vector<int>{0});
    // A row out of range focuses none.
    follower.FocusRow(7);
    EXPECT_EQ(follower.focusedRow(), -1);
    EXPECT_FALSE(lime(0));
}

TEST_F(SchemeFollowerTest, NewDirectionTakesTheFocus)
{
    const int row = project.AddDirection(0);
    follower.AddDirectionRows(row);
    EXPECT_EQ(follower.rowCount(), project.scheme().rowCount());
    EXPECT_EQ(follower.focusedRow(), row);
    ASSERT_FALSE(echoed.empty());
    EXPECT_EQ(echoed.back(), row);
}

TEST_F(SchemeFollowerTest, DeletedDirectionLeavesItsRowsOnTheNextTurn)
{
    follower.FocusRow(1);
    follower.ShowPhase(project.PhaseByIndex(0));
    const TvxArrow *last = arrow(2);
    // The objects go before the project removes the rows.
    follower.RemoveDirectionRows(1);
    EXPECT_EQ(project.scheme().rowObjects(1).size(), 0u);
    EXPECT_EQ(follower.focusedRow(), -1);
    project.DeleteDirectionAtRow(1);
    EXPECT_EQ(follower.rowCount(), 3);
    QCoreApplication::processEvents();
    // The row that took the deleted one's place gets the focus, and the
    // scheme is coloured around it: everything shown again. The grid chose
    // row 1 last, so it is not told.
    EXPECT_EQ(follower.rowCount(), 2);
    EXPECT_EQ(follower.focusedRow(), 1);
    EXPECT_TRUE(echoed.empty());
    EXPECT_EQ(arrow(1), last);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true}));
    EXPECT_TRUE(lime(1));
}

TEST_F(SchemeFollowerTest, ClearSchemeAndNewProjectForgetTheFocus)
{
    follower.FocusRow(0);
    follower.ClearScheme();
    EXPECT_FALSE(project.scheme().hasObjects());
    EXPECT_EQ(follower.focusedRow(), -1);

    Project other;
    other.scheme().insertRows(0, 1);
    auto *hidden = other.scheme().addObject(makeArrow({{1, 1}, {9, 9}}, false, true, Qt::red), 0);
    hidden->SetShown(false);
    follower.setProject(&other);
    EXPECT_TRUE(hidden->Shown());
    EXPECT_EQ(follower.rowCount(), 1);
    follower.setProject(nullptr);
    follower.FocusRow(0);
    EXPECT_EQ(follower.focusedRow(), -1);
}

} // namespace
} // namespace Rlg
