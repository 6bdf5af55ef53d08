// Painting the directions, conflicts, phases and cycles grids after an edit,
// offscreen:
//
// - the whole grid (every cell, the view sized to its content) on the
//   largest project the program allows (four 32-output controllers filled
//   with directions of every kind, every pair of heads in conflict unless a
//   phase releases them together, twelve phases with the call branch, 255
//   cycles), after a timing value (directions), a conflict (conflicts), a
//   head opened or closed in a phase (phases, collapsed and expanded; the
//   steps and so the columns change) or a cycle's duration (cycles) was
//   changed;
// - a window's worth of the grid (1000 by 700 pixels, scrolled to the
//   middle) on the largest project the project file holds (510 rows, 255
//   cycles), which is what a repaint paints there.
//
// A repaint must take less than one 60 Hz frame (16.7 ms).

#include "benchprojects.h"
#include "sampleprojects.h"
#include "testsupport.h"

#include "ui/grid/gridpage.h"
#include "ui/grid/gridview.h"
#include "ui/pages/conflictmatrixmodel.h"
#include "ui/pages/conflictspage.h"
#include "ui/pages/cyclesgridmodel.h"
#include "ui/pages/cyclespage.h"
#include "ui/pages/directionsgridmodel.h"
#include "ui/pages/directionspage.h"
#include "ui/pages/phasesgridmodel.h"
#include "ui/pages/phasespage.h"

#include "core/model/catalogue.h"
#include "core/model/project.h"
#include "core/model/tphase.h"
#include "core/model/ttrend.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>

#include <benchmark/benchmark.h>

namespace {

using namespace Rlg;

// As many cycles as the project file holds.
constexpr int MostCycles = 255;

struct Projects
{
    std::unique_ptr<Catalogue> largeModels = largeCatalogue();
    Project allowed;
    std::unique_ptr<Catalogue> sampleModels = sampleCatalogue();
    std::unique_ptr<Project> fileLimit = largestProject(*sampleModels);

    Projects()
    {
        Bench::fillLargestSignalPlan(allowed, *largeModels);
        Bench::addConflicts(allowed);
        Bench::addCycles(allowed, MostCycles);
    }
};

Projects &projects()
{
    static Projects instance;
    return instance;
}

void describe(benchmark::State &state, const GridView *view)
{
    state.counters["rows"] = view->model()->rowCount();
    state.counters["columns"] = view->model()->columnCount();
    state.counters["width"] = view->viewport()->width();
    state.counters["height"] = view->viewport()->height();
}

// Paints the view's viewport into an image, once per iteration, each after
// edit() changed the project. An edit may change the grid's size; the image
// holds the largest of two edits.
template<typename Edit>
void paintRepeatedly(benchmark::State &state, GridView *view, Edit edit)
{
    QSize size = view->viewport()->size();
    for (int i = 0; i < 2; ++i) {
        edit();
        size = size.expandedTo(view->viewport()->size());
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        edit();
        view->viewport()->render(&image);
        benchmark::ClobberMemory();
    }
    describe(state, view);
}

// The whole grid, or a window's worth of it scrolled to the middle.
void place(GridView *view, bool whole)
{
    if (whole) {
        view->placeIn(QRect(QPoint(), view->contentSize()));
        return;
    }
    view->placeIn(QRect(0, 0, 1000, 700));
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 2);
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum() / 2);
}

void directionsGrid(benchmark::State &state, Project &project, bool whole)
{
    DirectionsPage page(nullptr);
    page.setProject(&project);
    GridView *view = page.gridView();
    place(view, whole);
    DirectionsGridModel *model = page.gridModel();
    const QModelIndex yellow = model->index(model->rowCount() / 2,
                                            DirectionsGridModel::FirstTimingColumn + 1);
    int seconds = 0;
    paintRepeatedly(state, view, [&] { model->setData(yellow, ++seconds % 10, Qt::EditRole); });
}

void conflictsGrid(benchmark::State &state, Project &project, bool whole)
{
    ConflictsPage page;
    page.setProject(&project);
    GridView *view = page.gridView();
    place(view, whole);
    ConflictMatrixModel *model = page.matrixModel();
    const QModelIndex pair = model->index(1, model->columnCount() / 2);
    paintRepeatedly(state, view, [&] {
        model->setData(pair, !pair.data(Qt::EditRole).toBool(), Qt::EditRole);
    });
}

// A grid page whose grid follows its content as the user sees it: room for
// the whole grid, or a 1000 by 700 window of it scrolled to the middle.
void placePage(GridPage &page, bool whole)
{
    GridView *view = page.gridView();
    if (whole) {
        page.resize(view->contentSize() * 2);
        page.relayout();
        return;
    }
    // A grid larger than its area fills it: the page's margins are what the
    // grid does not take.
    const QSize window(1000, 700);
    page.resize(window);
    page.relayout();
    page.resize(window * 2 - view->size());
    page.relayout();
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 2);
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum() / 2);
}

void phasesGrid(benchmark::State &state, Project &project, bool whole)
{
    PhasesPage page;
    page.setProject(&project);
    PhasesGridModel *model = page.gridModel();
    model->setExpanded(state.range(0) != 0);
    placePage(page, whole);
    // A head in the middle rows, opened and closed in the first phase.
    int row = project.RowCount() / 2;
    while (!project.HeadAtRow(row)->IsEditable()) {
        ++row;
    }
    const TPhase *first = project.WorkPhases().first();
    paintRepeatedly(state, page.gridView(), [&] {
        const QModelIndex cell = model->index(PhasesGridModel::HeaderRowCount + row,
                                              model->steps().columnOf(first));
        model->setData(cell, !cell.data(Qt::EditRole).toBool(), Qt::EditRole);
    });
    state.counters["steps"] = project.TotalStepCount(model->isExpanded());
}

void cyclesGrid(benchmark::State &state, Project &project, bool whole)
{
    CyclesPage page;
    page.setProject(&project);
    placePage(page, whole);
    CyclesGridModel *model = page.gridModel();
    // The first phase's duration in the middle cycle.
    const QModelIndex cell = model->index(CyclesGridModel::HeaderRowCount + project.CycleCount() / 2,
                                          model->steps().columnOf(project.WorkPhases().first()));
    int seconds = 0;
    paintRepeatedly(state, page.gridView(), [&] {
        model->setData(cell, 100 + ++seconds % 100, Qt::EditRole);
    });
}

void BM_DirectionsGridWhole(benchmark::State &state)
{
    directionsGrid(state, projects().allowed, true);
}
BENCHMARK(BM_DirectionsGridWhole)->Unit(benchmark::kMillisecond);

void BM_ConflictsGridWhole(benchmark::State &state)
{
    conflictsGrid(state, projects().allowed, true);
}
BENCHMARK(BM_ConflictsGridWhole)->Unit(benchmark::kMillisecond);

void BM_DirectionsGridWindowOfFileLimit(benchmark::State &state)
{
    directionsGrid(state, *projects().fileLimit, false);
}
BENCHMARK(BM_DirectionsGridWindowOfFileLimit)->Unit(benchmark::kMillisecond);

void BM_ConflictsGridWindowOfFileLimit(benchmark::State &state)
{
    conflictsGrid(state, *projects().fileLimit, false);
}
BENCHMARK(BM_ConflictsGridWindowOfFileLimit)->Unit(benchmark::kMillisecond);

void BM_PhasesGridWhole(benchmark::State &state)
{
    phasesGrid(state, projects().allowed, true);
}
BENCHMARK(BM_PhasesGridWhole)->ArgName("expanded")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CyclesGridWhole(benchmark::State &state)
{
    cyclesGrid(state, projects().allowed, true);
}
BENCHMARK(BM_CyclesGridWhole)->Unit(benchmark::kMillisecond);

void BM_PhasesGridWindowOfFileLimit(benchmark::State &state)
{
    phasesGrid(state, *projects().fileLimit, false);
}
BENCHMARK(BM_PhasesGridWindowOfFileLimit)
    ->ArgName("expanded")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

void BM_CyclesGridWindowOfFileLimit(benchmark::State &state)
{
    cyclesGrid(state, *projects().fileLimit, false);
}
BENCHMARK(BM_CyclesGridWindowOfFileLimit)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[])
{
    // Painting needs an application; offscreen unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
