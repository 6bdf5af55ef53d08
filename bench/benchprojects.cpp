/*
 * Builds projects for the benchmarks through the model's own editing calls, in an order that
 * matters. Controllers supply the outputs, directions use them up, phases then open heads, and
 * conflicts come from what the phases open, so they must follow the phases. The ready-made plan is
 * one shared, mutable object: an edit left in it reaches the next caller.
 */
#include "benchprojects.h"

#include "testsupport.h"

#include "core/model/catalogue.h"
#include "core/model/headtypes.h"
#include "core/model/project.h"
#include "core/model/ttrend.h"

#include <iterator>
#include <set>
#include <utility>

namespace Rlg::Bench {

void fillLargestSignalPlan(Project &project, const Catalogue &catalogue)
{
    for (int c = 0; c < ControllerCount; ++c) {
        project.AddController(catalogue.Models.Items(0));
    }
    project.AddDirection(CallHeadType);
    static constexpr int Kinds[] = {0, 1, 4, 3, 2, 0, 9, 1};
    // Kinds repeat until the outputs run out, so the controllers must be added first.
    for (int i = 0; project.HasFreeOutput(); ++i) {
        project.AddDirection(Kinds[i % std::size(Kinds)]);
    }
    for (int r = 0; r < project.RowCount(); ++r) {
        TTrend *head = project.HeadAtRow(r);
        head->SetTiming(2, quint8(4 + r % 7));
        head->SetTiming(3, quint8(1 + r % 3));
        head->SetTiming(4, quint8(r % 2));
        head->SetTiming(7, quint8(2 + r % 3));
        head->SetTiming(8, quint8(r % 2));
    }
    for (int p = 1; p < WorkPhaseCount; ++p) {
        project.AddWorkPhase();
    }
    for (int r = 0; r < project.RowCount(); ++r) {
        TTrend *head = project.HeadAtRow(r);
        if (head->IsEditable()) {
            // Row 8 opens in phases 8 and 1; the offset of 3 keeps the two phases distinct.
            project.WorkPhases().Items(r % WorkPhaseCount)->SetOpen(head, true);
            project.WorkPhases().Items((r + 3) % WorkPhaseCount)->SetOpen(head, true);
        }
    }
    project.SetCallPhasesEnabled(true);
    TPhase *second = project.InsertPhaseCopy(project.CallPhases().Items(1));
    // Toggling one head makes the copy differ from its source.
    second->SetOpen(project.HeadAtRow(1), !second->IsOpen(project.HeadAtRow(1)));
}

void addCycles(Project &project, int count)
{
    for (int i = 0; i < count; ++i) {
        project.NewCycle();
        const int c = project.CycleCount() - 1;
        for (int p = 0; p < project.PhaseCount(); ++p) {
            // The cast wraps modulo 256: with p = 0, c = 49 gives 255 and c = 50 gives 4.
            project.PhaseByIndex(p)->SetCycleTime(c, quint8(10 + 5 * c + p));
        }
    }
}

void addConflicts(Project &project)
{
    std::set<std::pair<const TTrend *, const TTrend *>> together;
    for (int p = 0; p < project.PhaseCount(); ++p) {
        const auto &open = project.PhaseByIndex(p)->OpenTrends();
        for (const TTrend *a : open) {
            for (const TTrend *b : open) {
                // Both orders go in, as a and b each run over the whole list, so the lookup below
                // works whichever row comes first.
                together.insert({a, b});
            }
        }
    }
    for (int r = 0; r < project.RowCount(); ++r) {
        for (int s = r + 1; s < project.RowCount(); ++s) {
            TTrend *a = project.HeadAtRow(r);
            TTrend *b = project.HeadAtRow(s);
            if (!together.contains({a, b})) {
                SetConflict(a, b, true);
            }
        }
    }
}

Project &conflictingSignalPlan()
{
    struct Plan
    {
        // Declared before project, so it is built first and destroyed last.
        std::unique_ptr<Catalogue> catalogue = largeCatalogue();
        Project project;

        Plan()
        {
            fillLargestSignalPlan(project, *catalogue);
            addCycles(project, ConflictingPlanCycles);
            addConflicts(project);
        }
    };
    static Plan plan;
    return plan.project;
}

} // namespace Rlg::Bench
