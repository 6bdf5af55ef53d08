/*
 * Checks how a phase, or the lack of one, is written into the scheme's own objects.
 * ShowPhaseOnScheme goes from a row to its head and asks the phase whether that head is open, then
 * sets the Shown flag and line colour of the row's objects. ShowWholeScheme undoes that view. The
 * two treat an object outside the rows differently, which is why the fixture keeps one.
 */
#include "core/scheme/schemephase.h"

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

// Two vehicle directions (rows 0 and 1), each with a trajectory and a label;
// a trajectory in no row; the first working phase opens row 0.
class SchemePhase : public testing::Test
{
protected:
    std::unique_ptr<Catalogue> catalogue = largeCatalogue();
    Project project;
    // The raw pointers here are borrowed: the phase comes from the project and the objects from
    // its scheme, so they are valid only while the project lives.
    TPhase *phase = nullptr;
    TvxArrow *open = nullptr;
    TvxTrendLabel *openLabel = nullptr;
    TvxArrow *closed = nullptr;
    TvxTrendLabel *closedLabel = nullptr;
    TvxArrow *loose = nullptr;

    SchemePhase()
    {
        project.AddController(catalogue->Models.Items(0));
        project.AddDirection(0);
        project.AddDirection(0);
        phase = project.WorkPhases().Items(0);
        phase->SetOpen(project.HeadAtRow(0), true);
        open = add<TvxArrow>(makeArrow({{10, 10}, {10, 100}}), 0);
        openLabel = add<TvxTrendLabel>(makeLabel(QStringLiteral("1Т"), 20, 20), 0);
        closed = add<TvxArrow>(makeArrow({{50, 10}, {50, 100}}), 1);
        closedLabel = add<TvxTrendLabel>(makeLabel(QStringLiteral("2Т"), 60, 20), 1);
        // Row -1 files the object under no row; blue tells its colour apart from the two that the
        // calls set.
        loose = add<TvxArrow>(makeArrow({{90, 10}, {90, 100}}, false, false, Qt::blue), -1);
    }

    template<typename T, typename U>
    T *add(std::unique_ptr<U> object, int row)
    {
        // The scheme takes over the object and hands back a base pointer. The cast is unchecked,
        // so T must be the type that was really passed in.
        return static_cast<T *>(project.scheme().addObject(std::move(object), row));
    }
};

TEST_F(SchemePhase, OpenHeadsShowLimeTheOthersHideInSilver)
{
    // Both flags are set before the call, so that the checks show what it changes and what it
    // leaves.
    closed->SetShown(true);
    loose->SetShown(false);
    ShowPhaseOnScheme(project.scheme(), project, phase);
    EXPECT_TRUE(open->Shown());
    EXPECT_TRUE(openLabel->Shown());
    EXPECT_EQ(open->Points().LineColor(), QColor(SchemeColor::Lime));
    EXPECT_FALSE(closed->Shown());
    EXPECT_FALSE(closedLabel->Shown());
    EXPECT_EQ(closed->Points().LineColor(), QColor(SchemeColor::Silver));
    // An object in no row keeps its state.
    EXPECT_FALSE(loose->Shown());
    EXPECT_EQ(loose->Points().LineColor(), QColor(Qt::blue));

    // Another phase reverses the rows; no phase opens none.
    phase->SetOpen(project.HeadAtRow(0), false);
    // The phase is changed in place, and the scheme follows only at the next call.
    phase->SetOpen(project.HeadAtRow(1), true);
    ShowPhaseOnScheme(project.scheme(), project, phase);
    EXPECT_FALSE(open->Shown());
    EXPECT_EQ(open->Points().LineColor(), QColor(SchemeColor::Silver));
    EXPECT_TRUE(closedLabel->Shown());
    EXPECT_EQ(closed->Points().LineColor(), QColor(SchemeColor::Lime));
    ShowPhaseOnScheme(project.scheme(), project, nullptr);
    EXPECT_FALSE(closed->Shown());
    EXPECT_FALSE(closedLabel->Shown());
}

TEST_F(SchemePhase, WholeSchemeShowsEveryFiledObjectInSilver)
{
    ShowPhaseOnScheme(project.scheme(), project, phase);
    // Shown beforehand, so that the check below can see it being hidden.
    loose->SetShown(true);
    ShowWholeScheme(project.scheme());
    for (TvxSchemeObject *object : {static_cast<TvxSchemeObject *>(open),
                                    static_cast<TvxSchemeObject *>(openLabel),
                                    static_cast<TvxSchemeObject *>(closed),
                                    static_cast<TvxSchemeObject *>(closedLabel)}) {
        EXPECT_TRUE(object->Shown());
    }
    EXPECT_EQ(open->Points().LineColor(), QColor(SchemeColor::Silver));
    EXPECT_EQ(closed->Points().LineColor(), QColor(SchemeColor::Silver));
    // Unlike the phase view, the whole view hides an object in no row, yet it leaves the colour
    // alone.
    EXPECT_FALSE(loose->Shown());
    EXPECT_EQ(loose->Points().LineColor(), QColor(Qt::blue));
}

} // namespace
} // namespace Rlg
