/*
 * Paints one year of a project as a calendar, with a strip below it for the chosen day, and
 * reports clicks on days. setProject() and setYear() lead to refresh(), which builds the year's
 * data, and on to relayout(), which makes the painter from it. Painting, sizes, tooltips and hit
 * tests depend on that painter; without one the view is plain white. The strip's cycles are read
 * from the project while painting, so the project must stay alive until releaseProject() or
 * another setProject().
 */
#include "ui/diagram/calendarview.h"

#include "ui/diagram/pictureviewevents.h"

#include "core/model/project.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace Rlg {

namespace {

// The day strip below the year, in lines of the font.
constexpr qreal DayLines = 4;

} // namespace

CalendarView::CalendarView(QWidget *parent)
    : QWidget(parent)
{
    // Qt does not clear the background then, so paintEvent() has to fill the whole exposed area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

CalendarView::~CalendarView() = default;

void CalendarView::setProject(const Project *project)
{
    m_project = project;
    m_released = false;
    refresh();
}

// Unlike setProject(nullptr), which blanks the view, this keeps the year on show: refresh()
// returns early while m_released is set, and paintEvent() leaves out the cycles.
void CalendarView::releaseProject()
{
    m_project = nullptr;
    m_released = true;
}

void CalendarView::setYear(int year)
{
    m_year = year;
    // Keeps the chosen date within the shown year: 2024-05-17 becomes 2025-01-01 when the year
    // turns to 2025. A null date has year 0 and is normally replaced too.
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
    if (m_project == nullptr && m_released) {
        return;
    }
    YearCalendar calendar;
    QStringList names;
    if (m_project != nullptr) {
        calendar = YearCalendar::build(*m_project, m_year);
        names = YearCalendar::dayPlanNames(*m_project);
        // An undo step or an edit elsewhere often leaves the year as it
        // was: the painter keeps its layout, and only the chosen day's
        // cycles, read from the project when painted, are repainted.
        if (m_painter && calendar == m_calendar && names == m_dayPlanNames) {
            update(rect().adjusted(0, yearRect().height(), 0, 0));
            return;
        }
    }
    // The painter goes before the data it was built from is replaced.
    m_painter.reset();
    m_calendar = std::move(calendar);
    m_dayPlanNames = std::move(names);
    relayout();
}

void CalendarView::relayout()
{
    m_painter.reset();
    if (m_project != nullptr) {
        m_painter = std::make_unique<CalendarPainter>(m_calendar, m_dayPlanNames, font());
    }
    // Has to follow the new painter, since sizeHint() is taken from its size.
    setMinimumSize(sizeHint());
    updateGeometry();
    update();
}

QRect CalendarView::yearRect() const
{
    // Rounds outwards, so a year 600.2 high counts as 601 rows and its last partial row is
    // repainted too.
    return m_painter ? QRectF(QPointF(0, 0), m_painter->size()).toAlignedRect() : QRect();
}

QRectF CalendarView::dayArea() const
{
    if (!m_painter) {
        return {};
    }
    const qreal line = QFontMetricsF(font()).height();
    const qreal margin = line;
    // With a line of 16 the strip starts 24 below the year and is 40 high. The 24 above it hold
    // the caption, and sizeHint() adds 80 in all, leaving 16 free at the bottom.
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
    // A click that hits no day of the calendar changes nothing.
    if (day == nullptr) {
        return;
    }
    // Stored before the signal, so a slot already finds the new date chosen.
    setDate(date);
    emit dayActivated(date, day->YearEntry, day->WeekPlan, day->DayPlan);
}

void CalendarView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::white);
    if (!m_painter) {
        return;
    }
    // The year's hundreds of texts are laid out only when it is exposed.
    if (event->rect().intersects(yearRect())) {
        m_painter->paint(painter);
    }
    const CalendarDay *day = m_calendar.day(m_date);
    if (day == nullptr) {
        return;
    }
    // Drawn after the year, so the outline lies on top of the cells.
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
    // A negative index means the day has no plan to look up; the caption above is still drawn.
    if (day->DayPlan >= 0 && m_project != nullptr) {
        CalendarPainter::paintDay(painter,
                                  area,
                                  YearCalendar::daySpans(*m_project,
                                                         *m_project->DayPlanByIndex(day->DayPlan)),
                                  font());
    }
}

} // namespace Rlg
