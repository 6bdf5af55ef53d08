/*
 * Checks the three ways of colouring a project's scheme, which set the visibility of trajectories
 * and labels and the line colour of trajectories. Colouring by phase looks up which rows' heads
 * the phase opens, the whole scheme treats all rows alike, and the focused row is picked by
 * number. They differ in what happens to objects in no row: left alone, hidden or shown. Some
 * tests run one colouring after another, because each has to overwrite the state left before it.
 */
#include "core/scheme/schemecolouring.h"

#include "core/model/catalogue.h"
#include "core/model/project.h"
#include "core/scheme/schemecolors.h"
#include "core/scheme/tvxarrow.h"
#include "core/scheme/tvxtrendlabel.h"
#include "schemetestsupport.h"
#include "testsupport.h"

#include <gtest/gtest.h>

namespace Rlg {
namespace {

// Two vehicle directions (rows 0 and 1), each with a trajectory and a label,
// and a trajectory and a label in no row; the first working phase opens the
// first direction only.
class SchemeColouring : public testing::Test
{
protected:
    // Declared before the project so that it is destroyed after it, as the project's controller is
    // made from one of its models.
    std::unique_ptr<Catalogue> catalogue = largeCatalogue();
    Project project;
    TPhase *phase = nullptr;
    TvxArrow *open = nullptr;
    TvxSchemeObject *openLabel = nullptr;
    TvxArrow *closed = nullptr;
    TvxSchemeObject *closedLabel = nullptr;
    TvxArrow *loose = nullptr;
    TvxSchemeObject *looseLabel = nullptr;

    SchemeColouring()
    {
        project.AddController(catalogue->Models.Items(0));
        project.AddDirection(0);
        project.AddDirection(0);
        phase = project.PhaseByIndex(0);
        // Both heads are set explicitly, so the tests do not depend on what a new phase opens.
        phase->SetOpen(project.HeadAtRow(0), true);
        phase->SetOpen(project.HeadAtRow(1), false);
        Scheme &scheme = project.scheme();
        open = addArrow(0);
        openLabel = scheme.addObject(makeLabel(QStringLiteral("1Т"), 0, 0), 0);
        closed = addArrow(1);
        closedLabel = scheme.addObject(makeLabel(QStringLiteral("2Т"), 0, 0), 1);
        loose = addArrow(-1);
        // Leaving out the row means the same as the -1 given for the trajectory above.
        looseLabel = scheme.addObject(makeLabel(QStringLiteral("???"), 0, 0));
    }

    TvxArrow *addArrow(int row)
    {
        // addObject returns the base type; the cast is valid because the object was just made as
        // an arrow. Red is neither lime nor silver, so an untouched line can be told from a
        // coloured one.
        return static_cast<TvxArrow *>(
            project.scheme().addObject(makeArrow({{10, 10}, {50, 50}}, false, true, QColor(Qt::red)),
                                       row));
    }

    static QRgb colour(const TvxArrow *arrow) { return arrow->Points().LineColor().rgba(); }
};

TEST_F(SchemeColouring, PhaseShowsTheOpenRowsInLimeAndHidesTheOthers)
{
    // The two objects get opposite visibility, so a colouring that showed or hid both would change
    // one of them.
    loose->SetShown(false);
    looseLabel->SetShown(true);
    ColourByPhase(project.scheme(), project, phase);
    EXPECT_EQ(colour(open), SchemeColor::Lime);
    EXPECT_TRUE(open->Shown());
    EXPECT_TRUE(openLabel->Shown());
    EXPECT_EQ(colour(closed), SchemeColor::Silver);
    EXPECT_FALSE(closed->Shown());
    EXPECT_FALSE(closedLabel->Shown());
    // Objects in no row keep what they had.
    EXPECT_EQ(colour(loose), QColor(Qt::red).rgba());
    EXPECT_FALSE(loose->Shown());
    EXPECT_TRUE(looseLabel->Shown());

    // No phase opens nothing.
    ColourByPhase(project.scheme(), project, nullptr);
    // A missing phase is accepted and counts as one with all heads closed, so the row that was
    // lime a moment ago turns silver and disappears.
    EXPECT_FALSE(open->Shown());
    EXPECT_EQ(colour(open), SchemeColor::Silver);
}

TEST_F(SchemeColouring, WholeSchemeShowsEveryRowInSilverAndHidesTheRest)
{
    // Leaves the first row lime and the second hidden, both of which the next call has to undo.
    ColourByPhase(project.scheme(), project, phase);
    ColourWholeScheme(project.scheme());
    for (const TvxSchemeObject *object : {static_cast<TvxSchemeObject *>(open),
                                          openLabel,
                                          static_cast<TvxSchemeObject *>(closed),
                                          closedLabel}) {
        EXPECT_TRUE(object->Shown());
    }
    EXPECT_EQ(colour(open), SchemeColor::Silver);
    EXPECT_EQ(colour(closed), SchemeColor::Silver);
    EXPECT_FALSE(loose->Shown());
    EXPECT_FALSE(looseLabel->Shown());
}

TEST_F(SchemeColouring, FocusedRowIsLimeAndEverythingShows)
{
    // Hides the second row first, so that focusing it has to bring it back.
    ColourByPhase(project.scheme(), project, phase);
    ColourByFocusedRow(project.scheme(), 1);
    EXPECT_EQ(colour(closed), SchemeColor::Lime);
    EXPECT_EQ(colour(open), SchemeColor::Silver);
    EXPECT_EQ(colour(loose), SchemeColor::Silver);
    for (int i = 0; i < project.scheme().objectCount(); ++i) {
        EXPECT_TRUE(project.scheme().object(i)->Shown()) << i;
    }
    // With -1 no row has the focus, and the formerly lime trajectory returns to silver.
    ColourByFocusedRow(project.scheme(), -1);
    EXPECT_EQ(colour(closed), SchemeColor::Silver);
}

} // namespace
} // namespace Rlg
