// Building, decoding and checking the flash images of the largest project the program
// allows: four 32-output controllers filled with directions of every kind
// (trams and the call panel included), twelve phases with the call branch
// and the quick call on, eight cycles, and full plans (four day plans of 24
// entries, four week plans of 7, a year plan of 52).

#include "benchprojects.h"
#include "testsupport.h"

#include "core/check/normprofile.h"
#include "core/check/passportcheck.h"
#include "core/check/signalprogramcheck.h"
#include "core/io/flash/flashimagebuilder.h"
#include "core/io/flash/flashimagedecoder.h"
#include "core/model/catalogue.h"
#include "core/model/project.h"
#include "core/model/tdayplan.h"
#include "core/model/tweekplan.h"
#include "core/model/tyearplan.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Rlg;

constexpr int CycleCount = 8;
constexpr int PlanCount = 4;

struct LargestProject
{
    std::unique_ptr<Catalogue> catalogue = largeCatalogue();
    Project project;

    LargestProject()
    {
        Bench::fillLargestSignalPlan(project, *catalogue);
        project.QuickCall = true;

        Bench::addCycles(project, CycleCount);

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

NormProfile bundledProfile()
{
    return NormProfile::readFile(QStringLiteral(NORM_PROFILE_DIR "/")
                                 + QLatin1StringView(NormProfile::DefaultFileName));
}

// The signal program check of the whole project (every image built, decoded
// and replayed) against the bundled profile, as F9 and every flash save run
// it.
void BM_CheckLargestProject(benchmark::State &state)
{
    const Project &project = largestProject().project;
    const NormProfile profile = bundledProfile();
    int findings = 0;
    for (auto _ : state) {
        findings = int(SignalProgramCheck::check(project, profile).findings().size());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["findings"] = findings;
    describe(state, project);
}
BENCHMARK(BM_CheckLargestProject)->Unit(benchmark::kMillisecond);

// What the passport adds: the check with every image's figures and rows.
void BM_PassportCheckLargestProject(benchmark::State &state)
{
    const Project &project = largestProject().project;
    const NormProfile profile = bundledProfile();
    for (auto _ : state) {
        benchmark::DoNotOptimize(PassportCheck::ofProject(project, profile));
    }
    state.SetItemsProcessed(state.iterations());
    describe(state, project);
}
BENCHMARK(BM_PassportCheckLargestProject)->Unit(benchmark::kMillisecond);

} // namespace
