// The signal program check over a thousand generated projects (one to three
// controllers, directions of every kind, working and call phases, the quick
// transition on in half of them, about a third of the pairs of shown heads
// in conflict), against the bundled norm profile: building every
// controller's image, decoding it and replaying it. Items are projects, so
// the rate of the single-threaded run is projects per second per core; the
// parallel run spreads the projects over every core as "rlgtool check"
// does and divides its rate by the number of cores.

#include "projectgenerator.h"

#include "core/check/normprofile.h"
#include "core/check/signalprogramcheck.h"
#include "core/model/project.h"
#include "core/model/ttrend.h"

#include <QThread>
#include <QtConcurrent/QtConcurrentMap>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace Rlg;

constexpr int ProjectCount = 1000;

struct Projects
{
    std::vector<CatalogueProject> projects;
    NormProfile profile = NormProfile::readFile(QStringLiteral(NORM_PROFILE_DIR "/")
                                                + QLatin1StringView(NormProfile::DefaultFileName));

    Projects()
    {
        for (unsigned seed = 1; seed <= ProjectCount; ++seed) {
            ProjectGenerator generator(seed);
            CatalogueProject p = generator.project();
            Project &project = *p.project;
            generator.addConflicts(project, 30);
            projects.push_back(std::move(p));
        }
    }
};

Projects &generated()
{
    static Projects fixture;
    return fixture;
}

void BM_CheckProjects(benchmark::State &state)
{
    Projects &fixture = generated();
    int findings = 0;
    for (auto _ : state) {
        findings = 0;
        for (const CatalogueProject &p : fixture.projects) {
            findings += int(
                SignalProgramCheck::check(*p.project, fixture.profile).findings().size());
        }
    }
    state.SetItemsProcessed(state.iterations() * ProjectCount);
    state.counters["findings"] = findings;
}
BENCHMARK(BM_CheckProjects)->Unit(benchmark::kMillisecond);

void BM_CheckProjectsParallel(benchmark::State &state)
{
    Projects &fixture = generated();
    const int cores = QThread::idealThreadCount();
    for (auto _ : state) {
        QtConcurrent::blockingMap(fixture.projects, [&](const CatalogueProject &p) {
            benchmark::DoNotOptimize(SignalProgramCheck::check(*p.project, fixture.profile));
        });
    }
    state.SetItemsProcessed(state.iterations() * ProjectCount);
    state.counters["cores"] = cores;
    state.counters["projects_per_core"] = benchmark::Counter(double(state.iterations())
                                                                 * ProjectCount / cores,
                                                             benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CheckProjectsParallel)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
