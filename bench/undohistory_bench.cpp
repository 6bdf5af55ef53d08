// The undo history on the largest project the project file holds (see
// largestProject): what one edit costs to record (a snapshot of the file's
// bytes, compared with the last one) and what undoing and redoing it cost
// (reading the project back from those bytes, unless the user paused and
// the history built it ahead). Both must stay well under a frame (16 ms).

#include "core/history/undohistory.h"
#include "core/model/catalogue.h"
#include "core/model/project.h"
#include "sampleprojects.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Rlg;

struct History
{
    std::unique_ptr<Catalogue> catalogue = sampleCatalogue();
    std::unique_ptr<Project> project = largestProject(*catalogue);
    UndoHistory history{*catalogue};

    History()
    {
        history.setInstaller([this](std::unique_ptr<Project> restored) {
            return std::exchange(project, std::move(restored));
        });
        history.reset(project.get());
    }
};

void BM_RecordEdit(benchmark::State &state)
{
    History h;
    quint8 id = 1;
    for (auto _ : state) {
        // Typing into one value: every edit is recorded, merged into one step.
        h.project->SystemID = ++id == 0 ? ++id : id;
        h.project->Edited(QStringLiteral("Изменить системный идентификатор"),
                          QStringLiteral("systemId"));
    }
    state.counters["file_bytes"] = double(UndoHistory::snapshot(*h.project).size());
}
BENCHMARK(BM_RecordEdit)->Unit(benchmark::kMillisecond);

void BM_UndoAndRedo(benchmark::State &state)
{
    History h;
    h.project->Name = QStringLiteral("Площадь");
    h.project->Edited(QStringLiteral("Изменить наименование"));
    for (auto _ : state) {
        h.history.undo();
        h.history.redo();
    }
}
BENCHMARK(BM_UndoAndRedo)->Unit(benchmark::kMillisecond);

// The same with a pause before each step, in which the history builds the
// next undo and redo (not timed): what a step costs the user who looks at
// the result before the next one.
void BM_UndoAndRedoAfterAPause(benchmark::State &state)
{
    History h;
    h.project->Name = QStringLiteral("Площадь");
    h.project->Edited(QStringLiteral("Изменить наименование"));
    for (auto _ : state) {
        state.PauseTiming();
        h.history.prepareSteps();
        state.ResumeTiming();
        h.history.undo();
        state.PauseTiming();
        h.history.prepareSteps();
        state.ResumeTiming();
        h.history.redo();
    }
}
BENCHMARK(BM_UndoAndRedoAfterAPause)->Unit(benchmark::kMillisecond);

} // namespace
