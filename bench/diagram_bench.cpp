// The timing diagram of the largest project the program allows (four
// 32-output controllers full of directions, twelve phases with the call
// branch, every pair of heads not released together in conflict), rebuilt
// and repainted after an edit as the window does: the goal is one 60 Hz
// frame (16.7 ms) for the whole.

#include "benchprojects.h"

#include "core/diagram/calendarpainter.h"
#include "core/diagram/picturefile.h"
#include "core/diagram/timingdiagram.h"
#include "core/diagram/timingdiagrampainter.h"
#include "core/diagram/yearcalendar.h"
#include "core/model/project.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace Rlg;

constexpr int CycleCount = Bench::ConflictingPlanCycles;

// Paints what painter lays out into image, made anew only when the size
// changes, as a window's backing store would be.
template<typename Painter>
void paintInto(QImage &image, const Painter &painter)
{
    if (image.size() != painter.size().toSize()) {
        image = QImage(painter.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    }
    QPainter p(&image);
    painter.paint(p);
    p.end();
    benchmark::DoNotOptimize(image.constBits());
}

// A minimum duration changed (every transition recomputed), then the
// diagram of the last cycle built and painted into a window-sized image.
void BM_DiagramAfterEdit(benchmark::State &state)
{
    Project &project = Bench::conflictingSignalPlan();
    TPhase *phase = project.WorkPhases().first();
    const quint8 minTime = phase->MinTime();
    QImage image;
    int edits = 0;
    for (auto _ : state) {
        phase->SetMinTime(quint8(minTime + (++edits % 2)));
        const TimingDiagram diagram = TimingDiagram::build(project, CycleCount - 1);
        const TimingDiagramPainter painter(diagram, PictureFile::pictureFont());
        paintInto(image, painter);
        state.counters["rows"] = double(diagram.Rows.size());
        state.counters["steps"] = double(diagram.Steps.size());
        state.counters["width"] = image.width();
        state.counters["height"] = image.height();
    }
    phase->SetMinTime(minTime);
}
BENCHMARK(BM_DiagramAfterEdit)->Unit(benchmark::kMillisecond);

// The two halves of the above: the edit with the diagram's build, and the
// layout with the painting.
void BM_DiagramBuild(benchmark::State &state)
{
    Project &project = Bench::conflictingSignalPlan();
    TPhase *phase = project.WorkPhases().first();
    const quint8 minTime = phase->MinTime();
    int edits = 0;
    for (auto _ : state) {
        phase->SetMinTime(quint8(minTime + (++edits % 2)));
        benchmark::DoNotOptimize(TimingDiagram::build(project, CycleCount - 1));
    }
    phase->SetMinTime(minTime);
}
BENCHMARK(BM_DiagramBuild)->Unit(benchmark::kMillisecond);

void BM_DiagramPaint(benchmark::State &state)
{
    const TimingDiagram diagram = TimingDiagram::build(Bench::conflictingSignalPlan(),
                                                       CycleCount - 1);
    QImage image;
    for (auto _ : state) {
        const TimingDiagramPainter painter(diagram, PictureFile::pictureFont());
        paintInto(image, painter);
    }
}
BENCHMARK(BM_DiagramPaint)->Unit(benchmark::kMillisecond);

// The year calendar built and painted, as the plans view does after an edit.
void BM_CalendarAfterEdit(benchmark::State &state)
{
    Project &project = Bench::conflictingSignalPlan();
    QImage image;
    for (auto _ : state) {
        const YearCalendar calendar = YearCalendar::build(project, 2024);
        const CalendarPainter painter(calendar,
                                      {project.DayPlanByIndex(0)->Name},
                                      PictureFile::pictureFont());
        paintInto(image, painter);
    }
}
BENCHMARK(BM_CalendarAfterEdit)->Unit(benchmark::kMillisecond);

} // namespace
