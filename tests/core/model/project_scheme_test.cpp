/*
 * Checks that the rows of a project's scheme stay in step with the rows of its directions. Adding
 * or deleting a direction inserts or removes scheme rows, objects on removed rows go with them,
 * and labels take their text from the head of their row. The tests place labels and arrows on
 * rows, change the directions and then look at what is left and where it moved.
 */
#include "core/model/project.h"

#include "core/model/catalogue.h"
#include "core/scheme/tvxarrow.h"
#include "core/scheme/tvxtrendlabel.h"
#include "testsupport.h"

#include <gtest/gtest.h>

namespace Rlg {
namespace {

class ProjectScheme : public testing::Test
{
protected:
    std::unique_ptr<Catalogue> catalogue = largeCatalogue();
    Project project;

    ProjectScheme() { project.AddController(catalogue->Models.Items(0)); }

    // The scheme takes ownership, so the returned pointer is valid only while the object's row and
    // the scheme's contents last. The object goes straight into the scheme, hence the explicit
    // refresh before its text is read.
    TvxTrendLabel *addLabel(int row)
    {
        auto label = std::make_unique<TvxTrendLabel>();
        auto *added = static_cast<TvxTrendLabel *>(
            project.scheme().addObject(std::move(label), row));
        project.refreshSchemeLabels();
        return added;
    }
};

TEST_F(ProjectScheme, RowsFollowTheDirections)
{
    project.AddDirection(0); // row 0
    project.AddDirection(4); // rows 1-3
    project.AddDirection(1); // row 4
    EXPECT_EQ(project.scheme().rowCount(), project.RowCount());
    TvxTrendLabel *vehicle = addLabel(0);
    TvxTrendLabel *pedestrian = addLabel(4);
    project.scheme().addObject(std::make_unique<TvxArrow>(), 2);
    project.scheme().addObject(std::make_unique<TvxArrow>(), 4);
    EXPECT_EQ(vehicle->Text(), QStringLiteral("1Т"));
    EXPECT_EQ(pedestrian->Text(), QStringLiteral("3П"));

    // Deleting the tram removes its three rows with their objects and
    // renumbers the labels after it.
    project.DeleteDirection(1);
    EXPECT_EQ(project.scheme().rowCount(), 2);
    // Four objects were placed; only the arrow on row 2 was on a tram row. The pedestrian label
    // and its arrow move from row 4 to 4 - 3 = 1.
    EXPECT_EQ(project.scheme().objectCount(), 3);
    EXPECT_EQ(project.scheme().rowOf(pedestrian), 1);
    EXPECT_EQ(project.scheme().rowObjects(1).size(), 2u);
    EXPECT_EQ(pedestrian->Text(), QStringLiteral("2П"));

    // A new direction inserts its rows at its own position, at the end.
    project.AddDirection(3);
    EXPECT_EQ(project.scheme().rowCount(), 3);
    EXPECT_TRUE(project.scheme().rowObjects(2).empty());
    EXPECT_EQ(vehicle->Text(), QStringLiteral("1Т"));
}

TEST_F(ProjectScheme, LabelWithoutRowReadsQuestionMarks)
{
    project.AddDirection(0);
    // Row -1 means no row, even though the scheme has one.
    TvxTrendLabel *loose = addLabel(-1);
    EXPECT_EQ(loose->Text(), QStringLiteral("???"));
}

TEST_F(ProjectScheme, ResetClearsTheScheme)
{
    project.AddDirection(0);
    addLabel(0);
    project.NewProjectReset();
    EXPECT_EQ(project.scheme().rowCount(), 0);
    EXPECT_FALSE(project.scheme().hasObjects());
    EXPECT_FALSE(project.scheme().hasBackground());
}

} // namespace
} // namespace Rlg
