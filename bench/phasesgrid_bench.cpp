// The recomputation of all transitions and one full pass over the phases
// grid, on the largest project the program allows: four 32-output
// controllers filled with directions of every kind (trams and the call panel
// included), twelve phases with the call branch on, four cycles, and every
// pair of shown heads in conflict unless some phase releases them together.

#include "benchprojects.h"

#include "core/model/project.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Rlg;

void describe(benchmark::State &state, const Project &project, bool expanded)
{
    state.counters["phases"] = project.PhaseCount();
    state.counters["directions"] = project.DirectionCount();
    state.counters["rows"] = project.RowCount();
    state.counters["steps"] = project.TotalStepCount(expanded);
}

void BM_RecalcAllSteps(benchmark::State &state)
{
    Project &project = Bench::conflictingSignalPlan();
    for (auto _ : state) {
        project.RecalcAllSteps();
    }
    describe(state, project, true);
}
BENCHMARK(BM_RecalcAllSteps)->Unit(benchmark::kMicrosecond);

// What painting every cell of the phases grid asks of the model.
void BM_PhasesGridPass(benchmark::State &state)
{
    const Project &project = Bench::conflictingSignalPlan();
    const bool expanded = state.range(0) != 0;
    int conflicts = 0;
    for (auto _ : state) {
        conflicts = 0;
        const int steps = project.TotalStepCount(expanded);
        const int rows = project.RowCount();
        for (int step = 0; step < steps; ++step) {
            benchmark::DoNotOptimize(project.StepNumberText(step, expanded));
            benchmark::DoNotOptimize(project.StepStartTime(step, expanded, -1));
            benchmark::DoNotOptimize(project.StepPhaseText(step, expanded));
            benchmark::DoNotOptimize(project.StepDuration(step, expanded));
            for (int row = 0; row < rows; ++row) {
                benchmark::DoNotOptimize(project.StepTrendState(step, row, expanded));
                conflicts += project.StepConflict(step, row, expanded);
            }
        }
    }
    describe(state, project, expanded);
    state.counters["cells"] = project.TotalStepCount(expanded) * project.RowCount();
    state.counters["conflictCells"] = conflicts;
}
BENCHMARK(BM_PhasesGridPass)->ArgName("expanded")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
