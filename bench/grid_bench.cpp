// Painting the directions and conflicts grids after an edit, offscreen:
//
// - the whole grid (every cell, the view sized to its content) on the
//   largest project the program allows (four 32-output controllers filled
//   with directions of every kind, every pair of heads in conflict unless a
//   phase releases them together), after a timing value (directions) or a
//   conflict (conflicts) was switched;
// - a window's worth of the grid (1000 by 700 pixels, scrolled to the
//   middle) on the largest project the project file holds (510 rows), which
//   is what a repaint paints there.
//
// A repaint must take less than one 60 Hz frame (16.7 ms).

#include "benchprojects.h"
#include "sampleprojects.h"
#include "testsupport.h"

#include "ui/grid/gridview.h"
#include "ui/pages/conflictmatrixmodel.h"
#include "ui/pages/conflictspage.h"
#include "ui/pages/directionsgridmodel.h"
#include "ui/pages/directionspage.h"

#include "core/model/catalogue.h"
#include "core/model/project.h"
#include "core/model/ttrend.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>

#include <benchmark/benchmark.h>

namespace {

using namespace Rlg;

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

// Paints the view's viewport into an image of its size, once per iteration,
// each after edit() changed one cell.
template<typename Edit>
void paintRepeatedly(benchmark::State &state, GridView *view, Edit edit)
{
    QImage image(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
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
