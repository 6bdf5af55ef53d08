#include "ui/diagram/calendarview.h"

#include "ui/diagram/pictureviewevents.h"

#include "core/model/project.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace Rlg {

namespace {

// The day strip below the year, in lines of the font.
constexpr qreal DayLines = 4;

} // namespace

CalendarView::CalendarView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

CalendarView::~CalendarView() = default;

void CalendarView::setProject(const Project *project)
{
    m_project = project;
    refresh();
}

void CalendarView::setYear(int year)
{
    m_year = year;
    if (m_date.year() != year) {
        m_date = QDate(year, 1, 1);
    }
    refresh();
}

void CalendarView::setDate(QDate date)
{
    m_date = date.isValid() && date.year() == m_year ? date : QDate(m_year, 1, 1);
    update();
}

void CalendarView::refresh()
{
    m_painter.reset();
    m_calendar = YearCalendar();
    if (m_project != nullptr) {
        m_calendar = YearCalendar::build(*m_project, m_year);
    }
    relayout();
}

void CalendarView::relayout()
{
    m_painter.reset();
    if (m_project != nullptr) {
        m_painter = std::make_unique<CalendarPainter>(m_calendar,
                                                      YearCalendar::dayPlanNames(*m_project),
                                                      font());
    }
    setMinimumSize(sizeHint());
    updateGeometry();
    update();
}

QRectF CalendarView::dayArea() const
{
    if (!m_painter) {
        return {};
    }
    const qreal line = QFontMetricsF(font()).height();
    const qreal margin = line;
    return QRectF(margin,
                  m_painter->size().height() + 1.5 * line,
                  m_painter->size().width() - 2 * margin,
                  DayLines * line - 1.5 * line);
}

QSize CalendarView::sizeHint() const
{
    if (!m_painter) {
        return QSize(100, 100);
    }
    const qreal line = QFontMetricsF(font()).height();
    return QSizeF(m_painter->size().width(), m_painter->size().height() + (DayLines + 1) * line)
        .toSize();
}

bool CalendarView::event(QEvent *event)
{
    const auto textAt = [this](const QPoint &pos) {
        return m_painter ? m_painter->toolTip(m_painter->dateAt(pos)) : QString();
    };
    if (HandlePictureViewEvent(this, event, textAt, [this] { relayout(); })) {
        return true;
    }
    return QWidget::event(event);
}

void CalendarView::mousePressEvent(QMouseEvent *event)
{
    if (!m_painter || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QDate date = m_painter->dateAt(event->position());
    const CalendarDay *day = m_calendar.day(date);
    if (day == nullptr) {
        return;
    }
    setDate(date);
    emit dayActivated(date, day->YearEntry, day->WeekPlan, day->DayPlan);
}

void CalendarView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!m_painter) {
        return;
    }
    m_painter->paint(painter);
    const CalendarDay *day = m_calendar.day(m_date);
    if (day == nullptr) {
        return;
    }
    const QRectF chosen = m_painter->dayRect(m_date).adjusted(0, 0, -1, -1);
    painter.setPen(QPen(palette().highlight().color(), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(chosen);

    const QRectF area = dayArea();
    const qreal line = QFontMetricsF(font()).height();
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), area.top() - 1.3 * line, area.width(), line),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     m_painter->toolTip(m_date));
    if (day->DayPlan >= 0) {
        CalendarPainter::paintDay(painter,
                                  area,
                                  YearCalendar::daySpans(*m_project,
                                                         *m_project->DayPlanByIndex(day->DayPlan)),
                                  font());
    }
}

} // namespace Rlg
