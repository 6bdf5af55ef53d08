// The recomputation of all transitions and one full pass over the phases
// grid, on the largest project the program allows: four 32-output
// controllers filled with directions of every kind (trams and the call panel
// included), twelve phases with the call branch on, four cycles, and every
// pair of shown heads in conflict unless some phase releases them together.

#include "core/io/cataloguereader.h"
#include "core/io/cp1251.h"
#include "core/io/crc.h"
#include "core/model/catalogue.h"
#include "core/model/project.h"

#include <benchmark/benchmark.h>

#include <set>

namespace {

using namespace Rlg;

constexpr int ControllerCount = 4;
constexpr int WorkPhaseCount = 10;
constexpr int CycleCount = 4;

std::unique_ptr<Catalogue> catalogue32()
{
    const QString text = QStringLiteral(
        "[General]\n"
        "MultiCascade=1\n"
        "[Model#0]\n"
        "Caption=РЛГ-3/32М\n"
        "ID=4\n"
        "ControllerID=4\n"
        "RedOrder=1, 2, 4, 8, 10, 20, 40, 80, 100, 200, 400\n"
        "YellowOrder=800, 1000, 2000, 4000, 8000, 10000, 20000, 40000, 80000, 100000\n"
        "GreenOrder=200000, 400000, 800000, 1000000, 2000000, 4000000, 8000000, 10000000, "
        "20000000, 40000000, 80000000\n"
        "PowerMask=7FF\n");
    return CatalogueReader::read(SealWithCrc(toCp1251(text)), QStringLiteral("RLG-3.cfg"));
}

struct LargestProject
{
    std::unique_ptr<Catalogue> catalogue = catalogue32();
    Project project;

    LargestProject()
    {
        for (int c = 0; c < ControllerCount; ++c) {
            project.AddController(catalogue->Models.Items(0));
        }
        project.AddDirection(CallHeadType);
        static constexpr int Kinds[] = {0, 1, 4, 3, 2, 0, 9, 1};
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
        // Every editable head opens in two working phases.
        for (int r = 0; r < project.RowCount(); ++r) {
            TTrend *head = project.HeadAtRow(r);
            if (!head->IsEditable()) {
                continue;
            }
            project.WorkPhases().Items(r % WorkPhaseCount)->SetOpen(head, true);
            project.WorkPhases().Items((r + 3) % WorkPhaseCount)->SetOpen(head, true);
        }
        project.SetCallPhasesEnabled(true);
        TPhase *second = project.InsertPhaseCopy(project.CallPhases().Items(1));
        for (TTrend *head :
             std::vector<TTrend *>(second->OpenTrends().begin(), second->OpenTrends().end())) {
            if (head->IsEditable()) {
                second->SetOpen(head, false);
            }
        }
        second->SetOpen(project.HeadAtRow(1), true);

        for (int c = 0; c < CycleCount; ++c) {
            for (const auto *sequence : {&project.WorkPhases(), &project.CallPhases()}) {
                for (TPhase *phase : *sequence) {
                    phase->AddCycleTime();
                }
            }
            for (int p = 0; p < project.PhaseCount(); ++p) {
                project.PhaseByIndex(p)->SetCycleTime(c, quint8(10 + 5 * c + p));
            }
        }

        std::set<std::pair<const TTrend *, const TTrend *>> together;
        for (int p = 0; p < project.PhaseCount(); ++p) {
            const auto &open = project.PhaseByIndex(p)->OpenTrends();
            for (const TTrend *a : open) {
                for (const TTrend *b : open) {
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
};

LargestProject &largestProject()
{
    static LargestProject fixture;
    return fixture;
}

void describe(benchmark::State &state, const Project &project, bool expanded)
{
    state.counters["phases"] = project.PhaseCount();
    state.counters["directions"] = project.DirectionCount();
    state.counters["rows"] = project.RowCount();
    state.counters["steps"] = project.TotalStepCount(expanded);
}

void BM_RecalcAllSteps(benchmark::State &state)
{
    Project &project = largestProject().project;
    for (auto _ : state) {
        project.RecalcAllSteps();
    }
    describe(state, project, true);
}
BENCHMARK(BM_RecalcAllSteps)->Unit(benchmark::kMicrosecond);

// What painting every cell of the phases grid asks of the model.
void BM_PhasesGridPass(benchmark::State &state)
{
    const Project &project = largestProject().project;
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
