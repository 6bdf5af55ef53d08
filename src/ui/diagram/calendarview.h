#pragma once

// CalendarView: the year calendar of the project (which day plan runs on
// each date, uncovered days marked) and below it the chosen date's cycles
// over the 24 hours. It holds no project state: refresh() builds both anew
// from the project as it is, and the plans pages call it after every edit.
// Clicking a day chooses it and asks, through dayActivated, to open the
// plans that decide it; hovering a day names them.

#include "core/diagram/calendarpainter.h"
#include "core/diagram/yearcalendar.h"

#include <QDate>
#include <QWidget>

#include <memory>

namespace Rlg {

class Project;

class CalendarView : public QWidget
{
    Q_OBJECT

public:
    explicit CalendarView(QWidget *parent = nullptr);
    ~CalendarView() override;

    // The project shown (null: none); it must outlive the view or be
    // replaced first.
    void setProject(const Project *project);
    // The project is about to be replaced: the view lets go of it but keeps
    // the year built last until setProject gives it the next one.
    void releaseProject();
    // The year shown; today's year at first.
    void setYear(int year);
    // The date whose day the view lays out below the year; it must lie in
    // the year shown, else the first of January is chosen.
    void setDate(QDate date);
    QDate date() const { return m_date; }
    // Builds the year from the project as it is now; lays it out and
    // repaints it only when it differs from the one shown (the chosen
    // day's cycles below it are repainted always).
    void refresh();

    const YearCalendar &calendar() const { return m_calendar; }
    const CalendarPainter *calendarPainter() const { return m_painter.get(); }
    // Where the chosen day's cycles are drawn.
    QRectF dayArea() const;

    QSize sizeHint() const override;

signals:
    // A day was clicked: the indexes of the year plan entry, the week plan
    // and the day plan that decide it (-1 where it is not covered).
    void dayActivated(QDate date, int yearEntry, int weekPlan, int dayPlan);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void relayout();
    // The year as painted, in the view's coordinates.
    QRect yearRect() const;

    const Project *m_project = nullptr;
    // Released: the year stays until the next project comes.
    bool m_released = false;
    int m_year = QDate::currentDate().year();
    QDate m_date = QDate(m_year, 1, 1);
    YearCalendar m_calendar;
    QStringList m_dayPlanNames;
    std::unique_ptr<CalendarPainter> m_painter;
};

} // namespace Rlg
