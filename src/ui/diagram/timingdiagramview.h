#pragma once

// TimingDiagramView: the timing diagram of one cycle of the project, painted
// by the core's TimingDiagramPainter in the widget's font, for a scroll area
// beside the phases and cycles pages. It holds no project state: refresh()
// builds the diagram anew from the project as it is, and the pages call it
// after every edit. Hovering a bar shows the head, the state, its start and
// its length.

#include "core/diagram/timingdiagram.h"
#include "core/diagram/timingdiagrampainter.h"

#include <QWidget>

#include <memory>

namespace Rlg {

class Project;

class TimingDiagramView : public QWidget
{
    Q_OBJECT

public:
    explicit TimingDiagramView(QWidget *parent = nullptr);
    ~TimingDiagramView() override;

    // The project shown (null: none); it must outlive the view or be
    // replaced first.
    void setProject(const Project *project);
    // The project is about to be replaced: the view lets go of it but keeps
    // the diagram built last until setProject gives it the next one.
    void releaseProject();
    // A cycle index, or -1 for every main step at its minimum duration. An
    // index the project has no cycle for shows the minimum durations.
    void setCycle(int cycle);
    int cycle() const { return m_cycle; }
    // Builds the diagram from the project as it is now; lays it out and
    // repaints only when it differs from the one shown.
    void refresh();

    const TimingDiagram &diagram() const { return m_diagram; }
    // The geometry of the diagram as painted; null without a project.
    const TimingDiagramPainter *diagramPainter() const { return m_painter.get(); }

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void relayout();

    const Project *m_project = nullptr;
    // Released: the diagram stays until the next project comes.
    bool m_released = false;
    int m_cycle = -1;
    TimingDiagram m_diagram;
    std::unique_ptr<TimingDiagramPainter> m_painter;
    // The head names' widths, kept while the font stays.
    std::unique_ptr<TextWidths> m_nameWidths;
};

} // namespace Rlg
