/*
 * Builds random but repeatable projects for tests that check a property over many of them. One
 * seeded random stream feeds every choice, so adding, removing or reordering a draw changes all
 * later choices for a seed. The build runs from controllers to directions, phases, cycles and
 * plans, because each step picks among what the earlier ones made. Conflicts are left to a
 * separate call, which draws from the same stream.
 */
#include "projectgenerator.h"

#include "core/model/catalogue.h"
#include "core/model/project.h"
#include "core/model/tcycle.h"
#include "core/model/tdayplan.h"
#include "core/model/tphase.h"
#include "core/model/ttrend.h"
#include "core/model/ttrendgroup.h"
#include "core/model/tweekplan.h"
#include "core/model/tyearplan.h"
#include "testsupport.h"

namespace Rlg {

CatalogueProject ProjectGenerator::project()
{
    // The catalogue stays beside the project in the returned pair, since the controllers are added
    // from its models.
    CatalogueProject p{chance(30) ? smallCatalogue() : largeCatalogue(),
                       std::make_unique<Project>()};
    Project &project = *p.project;
    const int controllers = 1 + below(3);
    for (int c = 0; c < controllers; ++c) {
        project.AddController(p.catalogue->Models.Items(0))->Options = quint8(below(4));
    }
    project.SystemID = quint8(1 + below(255));
    project.YBTime = quint8(1 + below(5));
    project.AllRedTime = quint8(1 + below(9));
    project.QuickCall = chance(50);
    wireDirections(project);
    buildPhases(project);
    buildPlans(project);
    return p;
}

// Starting b at a + 1 visits each unordered pair once and never pairs a head with itself: 4 rows
// give 6 draws. A percent of 0 sets no conflict and 100 sets them all.
void ProjectGenerator::addConflicts(Project &project, int percent)
{
    for (int a = 0; a < project.RowCount(); ++a) {
        for (int b = a + 1; b < project.RowCount(); ++b) {
            if (chance(percent)) {
                SetConflict(project.HeadAtRow(a), project.HeadAtRow(b), true);
            }
        }
    }
}

// Kind 0 stands twice in the table, so it comes up in 2 of 7 draws. The call direction goes in
// before the others can use up the outputs, and the loop may stop short of the wanted number once
// no output is free.
void ProjectGenerator::wireDirections(Project &project)
{
    static constexpr int Kinds[] = {0, 0, 1, 2, 3, 4, 9};
    if (chance(50)) {
        project.AddDirection(CallHeadType);
    }
    const int wanted = 1 + below(10);
    for (int i = 0; i < wanted && project.HasFreeOutput(); ++i) {
        project.AddDirection(Kinds[below(int(std::size(Kinds)))]);
    }
    for (int r = 0; r < project.RowCount(); ++r) {
        TTrend *head = project.HeadAtRow(r);
        for (int index : {2, 3, 4, 7, 8}) {
            if (chance(60)) {
                head->SetTiming(index, quint8(below(12)));
            }
        }
        head->SetRedMonitoring(chance(50));
        head->SetGreenMonitoring(chance(50));
    }
}

// The project already has one working phase, so the loop adds workPhases - 1.
void ProjectGenerator::buildPhases(Project &project)
{
    const int workPhases = 1 + below(6);
    for (int i = 1; i < workPhases; ++i) {
        project.AddWorkPhase();
    }
    const auto openSome = [&](TPhase *phase) {
        for (int r = 0; r < project.RowCount(); ++r) {
            TTrend *head = project.HeadAtRow(r);
            // Testing IsEditable first means that a head that can't be edited costs no draw.
            // SetOpen gets the opposite of the present state, so in a copied phase this can close
            // heads as well as open them.
            if (head->IsEditable() && chance(35)) {
                phase->SetOpen(head, !phase->IsOpen(head));
            }
        }
        phase->SetMinTime(quint8(1 + below(20)));
    };
    for (TPhase *phase : project.WorkPhases()) {
        openSome(phase);
    }
    bool hasCall = false;
    for (const TTrendGroup *direction : project.Directions()) {
        hasCall = hasCall || direction->Head(0)->HeadType() == CallHeadType;
    }
    // A call direction always comes with call support, as the program and
    // both readers keep it.
    if (hasCall) {
        project.SetCallPhasesEnabled(true);
        const int extra = below(3);
        // The pick runs from 1 to Count - 2, which leaves out the first and last call phases. It
        // needs at least three of them, as below takes no n under 1: with three, only index 1 can
        // come up.
        for (int i = 0; i < extra && project.PhaseCount() < 12; ++i) {
            openSome(project.InsertPhaseCopy(
                project.CallPhases().Items(1 + below(project.CallPhases().Count() - 2))));
        }
    }
    const int cycles = below(4);
    for (int c = 0; c < cycles; ++c) {
        project.NewCycle();
        for (int p = 0; p < project.PhaseCount(); ++p) {
            TPhase *phase = project.PhaseByIndex(p);
            // A duration starts from the phase's own minimum time, so it is never shorter: a
            // minimum of 20 gives 20 to 79.
            phase->SetCycleTime(c, quint8(phase->MinTime() + below(60)));
        }
    }
}

void ProjectGenerator::buildPlans(Project &project)
{
    const auto cycle = [&]() -> TCycle * {
        // The two values past the last index stand for the built-in cycles, so there is a cycle to
        // pick even when the project has none of its own.
        const int pick = below(project.CycleCount() + 2);
        if (pick == project.CycleCount()) {
            return project.CycleZhM();
        }
        if (pick == project.CycleCount() + 1) {
            return project.CycleOS();
        }
        return project.CycleByIndex(pick);
    };
    const int dayPlans = 1 + below(3);
    for (int d = 0; d < dayPlans; ++d) {
        TDayPlan *plan = d == 0 ? project.DayPlanByIndex(0) : project.NewDayPlan();
        const int entries = below(8);
        for (int e = 0; e < entries; ++e) {
            // Every plan starts with an entry, so below gets at least 1 here. The loop that
            // follows runs to ItemCount and so gives the first entry a cycle too.
            plan->AddEntryAfter(below(plan->ItemCount()));
        }
        for (int e = 0; e < plan->ItemCount(); ++e) {
            plan->SetEntryCycle(e, cycle());
        }
    }
    const int weekPlans = 1 + below(3);
    for (int w = 0; w < weekPlans; ++w) {
        TWeekPlan *plan = w == 0 ? project.WeekPlanByIndex(0) : project.NewWeekPlan();
        const int entries = below(7);
        for (int e = 0; e < entries; ++e) {
            plan->AddEntryAfter(below(plan->ItemCount()));
        }
        for (int e = 0; e < plan->ItemCount(); ++e) {
            // Only the day plans made above are drawn from, which is why they come before the week
            // plans, and those before the year plan.
            plan->SetEntryDayPlan(e, project.DayPlanByIndex(below(dayPlans)));
        }
    }
    TYearPlan *year = project.YearPlan();
    const int entries = below(6);
    for (int e = 0; e < entries; ++e) {
        year->AddEntryAfter(below(year->ItemCount()));
    }
    for (int e = 0; e < year->ItemCount(); ++e) {
        year->SetEntryWeekPlan(e, project.WeekPlanByIndex(below(weekPlans)));
    }
}

} // namespace Rlg
