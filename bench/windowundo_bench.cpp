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
#include "ui/pages/phasesgridmodel.h"
#include "ui/pages/phasespage.h"

#include "core/history/undohistory.h"
#include "core/io/programfolder.h"
#include "core/model/catalogue.h"
#include "core/model/project.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace Rlg;
using Page = MainWindow::Page;

// The main window at 1280 by 800 on the largest project, on page.
struct LargestWindow
{
    std::unique_ptr<Catalogue> catalogue = sampleCatalogue();
    QTemporaryDir dir;
    MainWindow window{*catalogue,
                      ProgramFolder(dir.path(), {}, dir.filePath(QStringLiteral("config")))};

    explicit LargestWindow(Page page)
    {
        window.resize(1280, 800);
        window.setProject(largestProject(*catalogue), QString());
        window.show();
        window.ShowPage(page);
    }
    ~LargestWindow() { window.project().Modified = false; }

    // What the event loop does before the next frame: the views' posted
    // layouts, then the paint.
    void show()
    {
        QCoreApplication::processEvents();
        window.repaint();
    }
};

void windowUndoAndRedo(benchmark::State &state, bool pause)
{
    const auto page = Page(state.range(0));
    LargestWindow w(page);
    w.window.project().Name = QStringLiteral("Площадь");
    w.window.project().Edited(QStringLiteral("Изменить наименование"));
    w.show();
    // As Ctrl+Z and Ctrl+Y do.
    QAction *undo = w.window.action(Command::Undo);
    QAction *redo = w.window.action(Command::Redo);
    // The pause the history builds the next steps in, not timed.
    const auto pauseBefore = [&](QAction *step) {
        if (pause) {
            state.PauseTiming();
            w.window.history().prepareSteps();
            state.ResumeTiming();
        }
        step->trigger();
        w.show();
    };
    for (auto _ : state) {
        pauseBefore(undo);
        pauseBefore(redo);
    }
    state.SetLabel(MainWindow::pageObjectName(page).toStdString());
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

// One edit in the window: a head opened and closed again in a phase on
// the phases grid, as a click does (each recomputes the transitions, is
// recorded as a step, and the grid and the diagram are repainted). The
// pair is two edits.
void BM_WindowEditPhase(benchmark::State &state)
{
    LargestWindow w(Page::Phases);
    QAbstractItemModel *model = static_cast<PhasesPage *>(w.window.page(Page::Phases))->gridModel();
    QModelIndex cell;
    for (int row = 0; row < model->rowCount() && !cell.isValid(); ++row) {
        for (int column = 0; column < model->columnCount() && !cell.isValid(); ++column) {
            const QModelIndex index = model->index(row, column);
            if ((model->flags(index) & Qt::ItemIsEditable)
                && index.data(Qt::EditRole).userType() == QMetaType::Bool) {
                cell = index;
            }
        }
    }
    if (!cell.isValid()) {
        state.SkipWithError("no phase cell to edit");
        return;
    }
    w.show();
    for (auto _ : state) {
        for (int i = 0; i < 2; ++i) {
            model->setData(cell, !cell.data(Qt::EditRole).toBool(), Qt::EditRole);
            w.show();
        }
    }
}
BENCHMARK(BM_WindowEditPhase)->Unit(benchmark::kMillisecond);

} // namespace
