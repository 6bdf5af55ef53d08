// Building and checking flash images of the largest project the program
// allows: four 32-output controllers filled with directions of every kind
// (trams and the call panel included), twelve phases with the call branch
// and the quick call on, eight cycles, and full plans (four day plans of 24
// entries, four week plans of 7, a year plan of 52).

#include "core/io/cataloguereader.h"
#include "core/io/cp1251.h"
#include "core/io/crc.h"
#include "core/io/flashimagebuilder.h"
#include "core/io/flashimagedecoder.h"
#include "core/model/catalogue.h"
#include "core/model/project.h"
#include "core/model/tdayplan.h"
#include "core/model/tweekplan.h"
#include "core/model/tyearplan.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Rlg;

constexpr int ControllerCount = 4;
constexpr int WorkPhaseCount = 10;
constexpr int CycleCount = 8;
constexpr int PlanCount = 4;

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
        for (int r = 0; r < project.RowCount(); ++r) {
            TTrend *head = project.HeadAtRow(r);
            if (head->IsEditable()) {
                project.WorkPhases().Items(r % WorkPhaseCount)->SetOpen(head, true);
                project.WorkPhases().Items((r + 3) % WorkPhaseCount)->SetOpen(head, true);
            }
        }
        project.SetCallPhasesEnabled(true);
        TPhase *second = project.InsertPhaseCopy(project.CallPhases().Items(1));
        second->SetOpen(project.HeadAtRow(1), !second->IsOpen(project.HeadAtRow(1)));
        project.QuickCall = true;

        for (int c = 0; c < CycleCount; ++c) {
            project.NewCycle();
            for (int p = 0; p < project.PhaseCount(); ++p) {
                project.PhaseByIndex(p)->SetCycleTime(c, quint8(10 + 5 * c + p));
            }
        }

        for (int d = 0; d < PlanCount; ++d) {
            TDayPlan *plan = d == 0 ? project.DayPlanByIndex(0) : project.NewDayPlan();
            while (plan->ItemCount() < 24) {
                plan->AddEntryAfter(plan->ItemCount() - 1);
            }
            for (int e = 0; e < plan->ItemCount(); ++e) {
                plan->SetEntryCycle(e, project.CycleByIndex((d + e) % CycleCount));
            }
        }
        for (int w = 0; w < PlanCount; ++w) {
            TWeekPlan *plan = w == 0 ? project.WeekPlanByIndex(0) : project.NewWeekPlan();
            while (plan->AddEntryAfter(plan->ItemCount() - 1)) {
            }
            for (int e = 0; e < plan->ItemCount(); ++e) {
                plan->SetEntryDayPlan(e, project.DayPlanByIndex((w + e) % PlanCount));
            }
        }
        TYearPlan *year = project.YearPlan();
        while (year->ItemCount() < 52) {
            year->AddEntryAfter(year->ItemCount() - 1);
        }
        for (int e = 0; e < year->ItemCount(); ++e) {
            year->SetEntryWeekPlan(e, project.WeekPlanByIndex(e % PlanCount));
        }
    }
};

LargestProject &largestProject()
{
    static LargestProject fixture;
    return fixture;
}

void describe(benchmark::State &state, const Project &project)
{
    state.counters["controllers"] = project.ControllerCount();
    state.counters["phases"] = project.PhaseCount();
    state.counters["directions"] = project.DirectionCount();
    state.counters["bytes"] = double(FlashImageBuilder::imageSize(project));
}

// Every controller's image per iteration; items are images, so the rate is
// images per second.
void BM_BuildFlashImages(benchmark::State &state)
{
    const Project &project = largestProject().project;
    for (auto _ : state) {
        for (int c = 0; c < project.ControllerCount(); ++c) {
            benchmark::DoNotOptimize(FlashImageBuilder::BuildFlashImage(project, c));
        }
    }
    state.SetItemsProcessed(state.iterations() * project.ControllerCount());
    describe(state, project);
}
BENCHMARK(BM_BuildFlashImages)->Unit(benchmark::kMicrosecond);

void BM_DecodeFlashImage(benchmark::State &state)
{
    const Project &project = largestProject().project;
    const QByteArray image = FlashImageBuilder::BuildFlashImage(project, 0);
    bool clean = false;
    for (auto _ : state) {
        clean = FlashImageDecoder::decode(image).isClean();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["clean"] = clean;
    describe(state, project);
}
BENCHMARK(BM_DecodeFlashImage)->Unit(benchmark::kMicrosecond);

} // namespace
