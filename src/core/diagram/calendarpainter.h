#pragma once

// CalendarPainter: lays a YearCalendar out as twelve months of days (four
// months a row, weeks from Monday) and paints it into any QPainter. A day
// is filled with its day plan's colour; a day no year plan entry covers and
// a day its week plan leaves without a day plan are hatched red, a day whose
// day plan runs no working cycle hatched grey over its colour. A legend
// names the day plans shown and the marks. The day view (paintDay) lays the
// cycles of one day plan over the 24 hours. The painter keeps a reference
// to the calendar, which must outlive it.

#include "core/diagram/yearcalendar.h"

#include <QFont>
#include <QRectF>
#include <QStringList>

class QPainter;

namespace Rlg {

class CalendarPainter
{
public:
    // dayPlanNames: the names of the project's day plans by index.
    CalendarPainter(const YearCalendar &calendar, QStringList dayPlanNames, const QFont &font);

    QSizeF size() const { return m_size; }
    QRectF dayRect(QDate date) const;
    // The date under point; invalid when none.
    QDate dateAt(QPointF point) const;
    // "Пт 12.03.2027: суточный план 2 «Будни» (недельный план 1, запись 2
    // годового плана)", or what leaves the date uncovered.
    QString toolTip(QDate date) const;

    void paint(QPainter &painter) const;

    // The cycles of a day over 00:00 to 24:00 in rect: each span in its
    // cycle's colour with the cycle's name where it fits, "ЖМ" and "ОС" in
    // their own, the time before the first entry hatched red; hour ticks
    // below.
    static void paintDay(QPainter &painter,
                         const QRectF &rect,
                         const std::vector<DaySpan> &spans,
                         const QFont &font);
    static QColor cycleColor(const DaySpan &span);

private:
    QRectF monthRect(int month) const;
    void paintLegend(QPainter &painter) const;

    struct LegendItem
    {
        QString Text;
        // A day plan index, or one of the marks below.
        int Plan = 0;
        QPointF At;
    };
    static constexpr int UncoveredMark = -1;
    static constexpr int NoWorkingCycleMark = -2;
    // Fills a day's cell, or a legend swatch, as the calendar marks plan.
    void fillPlan(QPainter &painter, const QRectF &rect, int plan, bool runsWorkingCycle) const;

    const YearCalendar &m_calendar;
    std::vector<LegendItem> m_legend;
    QStringList m_dayPlanNames;
    QFont m_font;
    QFont m_boldFont;
    qreal m_lineHeight = 0;
    qreal m_cellWidth = 0;
    qreal m_cellHeight = 0;
    qreal m_margin = 0;
    qreal m_monthsTop = 0;
    qreal m_legendTop = 0;
    QSizeF m_size;
};

} // namespace Rlg
