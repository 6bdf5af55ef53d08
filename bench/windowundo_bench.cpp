// One undo and one redo in the main window on the largest project the
// project file holds (see largestProject), offscreen: everything the window
// does before the restored state is on the screen (the history's check for
// an unreported change, reading the step's bytes, swapping the project into
// the pages, dropping the replaced one) and the repaint of the window with
// the page shown. Each step must stay well under a frame (16.7 ms). Once
// more with a pause before each step, in which the history builds the step
// ahead (not timed): then a step does not read the project.

#include "sampleprojects.h"

#include "ui/command.h"
#include "ui/mainwindow.h"

#include "core/history/undohistory.h"
#include "core/io/programfolder.h"
#include "core/model/catalogue.h"
#include "core/model/project.h"

#include <QAction>
#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace Rlg;
using Page = MainWindow::Page;

void windowUndoAndRedo(benchmark::State &state, bool pause)
{
    const auto page = Page(state.range(0));
    const std::unique_ptr<Catalogue> catalogue = sampleCatalogue();
    const QTemporaryDir dir;
    MainWindow window(*catalogue,
                      ProgramFolder(dir.path(), {}, dir.filePath(QStringLiteral("config"))));
    window.resize(1280, 800);
    window.setProject(largestProject(*catalogue), QString());
    window.show();
    window.ShowPage(page);
    window.project().Name = QStringLiteral("Площадь");
    window.project().Edited(QStringLiteral("Изменить наименование"));
    // What the event loop does before the next frame: the views' posted
    // layouts, then the paint.
    const auto show = [&window] {
        QCoreApplication::processEvents();
        window.repaint();
    };
    show();
    // As Ctrl+Z and Ctrl+Y do.
    QAction *undo = window.action(Command::Undo);
    QAction *redo = window.action(Command::Redo);
    // The pause the history builds the next steps in, not timed.
    const auto pauseBefore = [&](QAction *step) {
        if (pause) {
            state.PauseTiming();
            window.history().prepareSteps();
            state.ResumeTiming();
        }
        step->trigger();
        show();
    };
    for (auto _ : state) {
        pauseBefore(undo);
        pauseBefore(redo);
    }
    state.SetLabel(MainWindow::pageObjectName(page).toStdString());
    window.project().Modified = false;
}
void BM_WindowUndoAndRedo(benchmark::State &state)
{
    windowUndoAndRedo(state, false);
}
BENCHMARK(BM_WindowUndoAndRedo)
    ->ArgName("page")
    ->DenseRange(int(Page::Controllers), int(Page::DayPlans))
    ->Unit(benchmark::kMillisecond);

// Each step after a pause, in which the history built it ahead.
void BM_WindowUndoAndRedoAfterAPause(benchmark::State &state)
{
    windowUndoAndRedo(state, true);
}
BENCHMARK(BM_WindowUndoAndRedoAfterAPause)
    ->ArgName("page")
    ->DenseRange(int(Page::Controllers), int(Page::DayPlans))
    ->Unit(benchmark::kMillisecond);

} // namespace
