/*
 * Builds the diagram of one cycle and paints it. A new project or cycle goes through refresh(),
 * which moves on to relayout() unless a project's new diagram equals the one already laid out.
 * relayout() makes the painter that painting, tooltips and the size hint all read, so these need
 * no project themselves.
 */
#include "ui/diagram/timingdiagramview.h"

#include "ui/diagram/pictureviewevents.h"

#include "core/model/project.h"

#include <QPaintEvent>
#include <QPainter>

namespace Rlg {

TimingDiagramView::TimingDiagramView(QWidget *parent)
    : QWidget(parent)
{
    // Qt no longer erases the background, so paintEvent must fill the whole widget even when there
    // is no painter.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

TimingDiagramView::~TimingDiagramView() = default;

void TimingDiagramView::setProject(const Project *project)
{
    m_project = project;
    m_released = false;
    refresh();
}

void TimingDiagramView::releaseProject()
{
    m_project = nullptr;
    m_released = true;
}

void TimingDiagramView::setCycle(int cycle)
{
    m_cycle = cycle;
    refresh();
}

void TimingDiagramView::refresh()
{
    // Only a released view keeps its picture here: setProject(nullptr) clears m_released first and
    // so empties the view.
    if (m_project == nullptr && m_released) {
        return;
    }
    TimingDiagram diagram;
    if (m_project != nullptr) {
        // m_cycle itself stays as set: with 3 in it and two cycles left, -1 is built, and cycle 3
        // shows again once the project has it.
        const int cycle = m_cycle < m_project->CycleCount() ? m_cycle : -1;
        diagram = TimingDiagram::build(*m_project, cycle);
        // An undo step or an edit elsewhere often leaves the diagram as it
        // was: the painter keeps its layout and nothing is repainted.
        if (m_painter && diagram == m_diagram) {
            return;
        }
    }
    m_painter.reset();
    m_diagram = std::move(diagram);
    relayout();
}

void TimingDiagramView::relayout()
{
    // The old painter was handed a raw pointer to m_nameWidths, so it goes before the widths can
    // be replaced.
    m_painter.reset();
    if (m_project != nullptr) {
        const QFont names = TimingDiagramPainter::nameFont(font());
        if (!m_nameWidths || m_nameWidths->font() != names) {
            m_nameWidths = std::make_unique<TextWidths>(names);
        }
        m_painter = std::make_unique<TimingDiagramPainter>(m_diagram,
                                                           font(),
                                                           0,
                                                           TimingDiagramPainter::DefaultMaxWidth,
                                                           m_nameWidths.get());
        setMinimumSize(m_painter->size().toSize());
    } else {
        setMinimumSize(0, 0);
    }
    updateGeometry();
    update();
}

QSize TimingDiagramView::sizeHint() const
{
    return m_painter ? m_painter->size().toSize() : QSize(100, 100);
}

bool TimingDiagramView::event(QEvent *event)
{
    const auto textAt = [this](const QPoint &pos) {
        return m_painter ? m_painter->toolTip(m_painter->hitTest(pos)) : QString();
    };
    if (HandlePictureViewEvent(this, event, textAt, [this] { relayout(); })) {
        return true;
    }
    return QWidget::event(event);
}

void TimingDiagramView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    if (m_painter) {
        m_painter->paint(painter, event->rect());
    }
}

} // namespace Rlg
