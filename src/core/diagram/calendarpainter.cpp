/*
 * Lays out and paints a year as twelve month grids with a legend, and separately one day as a bar
 * of cycles. The constructor computes all sizes and legend positions once from the font; monthRect
 * and dayRect turn these into rectangles, and paint and dateAt both rest on monthRect, so the
 * picture and the hit test agree. Changing the layout means changing dayRect and dateAt together,
 * as one is the inverse of the other. paintDay and cycleColor are static and use none of that
 * layout.
 */
#include "core/diagram/calendarpainter.h"

#include "core/diagram/diagramcolors.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Rlg {

namespace {

constexpr int MonthsPerRow = 4;
// The most a month can need: 31 days starting on a Sunday take 6 + 31 = 37 cells, more than five
// lines of seven hold.
constexpr int WeekLines = 6;

QString monthName(int month)
{
    // The standalone form is the nominative that a heading needs; the ordinary Russian month name
    // is in the genitive, as used within dates. It comes in small letters, so the first one is
    // raised.
    QString name = QLocale(QLocale::Russian).standaloneMonthName(month, QLocale::LongFormat);
    if (!name.isEmpty()) {
        name[0] = name[0].toUpper();
    }
    return name;
}

// Counts from 0 for Monday, while QDate::dayOfWeek counts from 1, so callers subtract one. The
// index is not checked.
QString weekdayName(int weekday)
{
    static const char16_t *const Names[] = {u"Пн", u"Вт", u"Ср", u"Чт", u"Пт", u"Сб", u"Вс"};
    return QString::fromUtf16(Names[weekday]);
}

QColor pseudoCycleColor(const QString &name)
{
    return name == QStringLiteral("ЖМ") ? QColor(255, 236, 140) : QColor(200, 200, 200);
}

} // namespace

CalendarPainter::CalendarPainter(const YearCalendar &calendar,
                                 QStringList dayPlanNames,
                                 const QFont &font)
    : m_calendar(calendar)
    , m_dayPlanNames(std::move(dayPlanNames))
    , m_font(font)
    , m_boldFont(font)
{
    m_boldFont.setBold(true);
    const QFontMetricsF metrics(m_font);
    const qreal charWidth = metrics.horizontalAdvance(QLatin1Char('0'));
    m_lineHeight = std::ceil(metrics.height());
    m_cellWidth = std::ceil(charWidth * 3.4);
    m_cellHeight = std::ceil(m_lineHeight * 1.3);
    m_margin = std::ceil(2 * charWidth);
    // The order of these assignments matters: monthRect reads the cell sizes, the margin, the line
    // height and m_monthsTop, so all of them must be set before the calls below.
    m_monthsTop = m_margin + 2 * m_lineHeight;
    // The last month of the first row marks the right edge, and December the bottom one. With
    // cells 20 wide and a margin of 12, month 4 starts at 12 + 3 * 160 = 492 and ends at 632, so
    // the width is 644.
    const qreal width = monthRect(MonthsPerRow).right() + m_margin;
    m_legendTop = monthRect(12).bottom() + m_lineHeight;

    // The legend flows in lines as wide as the months.
    std::vector<std::pair<QString, int>> items;
    std::vector<bool> shown(size_t(m_dayPlanNames.size()), false);
    for (const CalendarDay &day : m_calendar.Days) {
        // Only plans that occur on some day get a legend entry. The range test skips days without
        // a plan and numbers for which there is no name.
        if (day.DayPlan >= 0 && day.DayPlan < int(shown.size())) {
            shown[size_t(day.DayPlan)] = true;
        }
    }
    for (int plan = 0; plan < int(shown.size()); ++plan) {
        if (shown[size_t(plan)]) {
            items.emplace_back(QStringLiteral("%1. %2").arg(plan + 1).arg(m_dayPlanNames[plan]),
                               plan);
        }
    }
    items.emplace_back(QStringLiteral("Не покрыто годовым или недельным планом"), UncoveredMark);
    items.emplace_back(QStringLiteral("Нет рабочего цикла"), NoWorkingCycleMark);
    QPointF at(m_margin, m_legendTop);
    for (const auto &[text, plan] : items) {
        const qreal itemWidth = 4 * charWidth + metrics.horizontalAdvance(text);
        // An item that would cross the right margin moves to the next line, unless it already
        // stands at the left margin: a text wider than the whole line would gain nothing from
        // moving.
        if (at.x() > m_margin && at.x() + itemWidth > width - m_margin) {
            at = QPointF(m_margin, at.y() + m_cellHeight);
        }
        m_legend.push_back(LegendItem{text, plan, at});
        at.rx() += itemWidth + charWidth;
    }
    // at still stands on the last legend line, so one cell height and the margin close the
    // picture.
    m_size = QSizeF(width, std::ceil(at.y() + m_cellHeight + m_margin));
}

QRectF CalendarPainter::monthRect(int month) const
{
    const int index = month - 1;
    const qreal monthWidth = 7 * m_cellWidth;
    // Two rows come on top of the week lines: the month's name and the weekday names. Each month
    // gets the full height, even if it fills fewer lines, which keeps the rows of months aligned.
    const qreal monthHeight = (WeekLines + 2) * m_cellHeight;
    const qreal gap = m_cellWidth;
    return QRectF(m_margin + (index % MonthsPerRow) * (monthWidth + gap),
                  m_monthsTop + (index / MonthsPerRow) * (monthHeight + m_lineHeight),
                  monthWidth,
                  monthHeight);
}

QRectF CalendarPainter::dayRect(QDate date) const
{
    const QRectF month = monthRect(date.month());
    const int firstWeekday = QDate(date.year(), date.month(), 1).dayOfWeek() - 1;
    const int cell = firstWeekday + date.day() - 1;
    return QRectF(month.left() + (cell % 7) * m_cellWidth,
                  month.top() + (2 + cell / 7) * m_cellHeight,
                  m_cellWidth,
                  m_cellHeight);
}

QDate CalendarPainter::dateAt(QPointF point) const
{
    for (int month = 1; month <= 12; ++month) {
        const QRectF rect = monthRect(month);
        if (!rect.contains(point)) {
            continue;
        }
        const int column = int((point.x() - rect.left()) / m_cellWidth);
        // The two heading rows come out as -2 and -1 and are refused below.
        const int line = int((point.y() - rect.top()) / m_cellHeight) - 2;
        // QRectF::contains accepts the right edge itself, where the column would be 7.
        if (line < 0 || column > 6) {
            return {};
        }
        const QDate first(m_calendar.Year, month, 1);
        const int day = line * 7 + column - (first.dayOfWeek() - 1) + 1;
        return day >= 1 && day <= first.daysInMonth() ? QDate(m_calendar.Year, month, day)
                                                      : QDate();
    }
    return {};
}

QString CalendarPainter::toolTip(QDate date) const
{
    const CalendarDay *day = m_calendar.day(date);
    if (day == nullptr) {
        return {};
    }
    const QString head = QStringLiteral("%1 %2: ").arg(weekdayName(date.dayOfWeek() - 1),
                                                       date.toString(QStringLiteral("dd.MM.yyyy")));
    // The two uncovered cases return their reason at once, so the text below can rely on a day
    // plan having been chosen. Stored indexes count from zero and are shown from one.
    switch (day->Cover) {
    case CalendarDay::Coverage::NoYearEntry:
        return head + QStringLiteral("ни одна запись годового плана не начинается раньше");
    case CalendarDay::Coverage::NoWeekEntry:
        return head
               + QStringLiteral("недельный план %1 не выбирает суточный план на этот день недели")
                     .arg(day->WeekPlan + 1);
    case CalendarDay::Coverage::Covered:
        break;
    }
    QString text = head
                   + QStringLiteral(
                         "суточный план %1 «%2» (недельный план %3, запись %4 годового плана)")
                         .arg(day->DayPlan + 1)
                         .arg(m_dayPlanNames.value(day->DayPlan))
                         .arg(day->WeekPlan + 1)
                         .arg(day->YearEntry + 1);
    if (!day->RunsWorkingCycle) {
        text += QStringLiteral("; рабочий цикл не выбран");
    }
    return text;
}

void CalendarPainter::fillPlan(QPainter &painter,
                               const QRectF &rect,
                               int plan,
                               bool runsWorkingCycle) const
{
    // Tested first, so an uncovered day looks the same whatever runsWorkingCycle says.
    if (plan == UncoveredMark) {
        DiagramColors::fillHatched(painter, rect, DiagramColors::uncoveredColor(), Qt::white, 5);
    } else if (plan == NoWorkingCycleMark || !runsWorkingCycle) {
        // The legend's mark stands for no particular plan and gets a white ground; a real day
        // keeps its plan's colour under the hatching, so the plan can still be recognised.
        const QColor fill = plan == NoWorkingCycleMark ? QColor(Qt::white)
                                                       : DiagramColors::indexColor(plan);
        DiagramColors::fillHatched(painter, rect, QColor(110, 110, 110), fill, 6);
    } else {
        painter.fillRect(rect, DiagramColors::indexColor(plan));
    }
}

void CalendarPainter::paint(QPainter &painter) const
{
    painter.save();
    painter.fillRect(QRectF(QPointF(0, 0), m_size), Qt::white);
    const QFontMetricsF metrics(m_font);
    painter.setFont(m_boldFont);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(m_margin, m_margin + metrics.ascent()),
                     QStringLiteral("Календарь %1 года").arg(m_calendar.Year));
    for (int month = 1; month <= 12; ++month) {
        const QRectF rect = monthRect(month);
        painter.setFont(m_boldFont);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(rect.left(), rect.top(), rect.width(), m_cellHeight),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         monthName(month));
        painter.setFont(m_font);
        for (int weekday = 0; weekday < 7; ++weekday) {
            painter.setPen(weekday >= 5 ? QColor(170, 0, 0) : QColor(60, 60, 60));
            painter.drawText(QRectF(rect.left() + weekday * m_cellWidth,
                                    rect.top() + m_cellHeight,
                                    m_cellWidth,
                                    m_cellHeight),
                             Qt::AlignCenter,
                             weekdayName(weekday));
        }
    }
    for (const CalendarDay &day : m_calendar.Days) {
        // Drawn one unit smaller on each side, so neighbouring cells do not share an outline.
        const QRectF cell = dayRect(day.Date).adjusted(1, 1, -1, -1);
        fillPlan(painter, cell, day.isCovered() ? day.DayPlan : UncoveredMark, day.RunsWorkingCycle);
        // Pen and brush are set again after each fill: the outline must not cover the cell with a
        // brush, and the number needs black after the grid colour.
        painter.setPen(DiagramColors::gridColor());
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cell);
        painter.setPen(Qt::black);
        painter.drawText(cell, Qt::AlignCenter, QString::number(day.Date.day()));
    }
    paintLegend(painter);
    painter.restore();
}

void CalendarPainter::paintLegend(QPainter &painter) const
{
    const QFontMetricsF metrics(m_font);
    const qreal charWidth = metrics.horizontalAdvance(QLatin1Char('0'));
    painter.setFont(m_font);
    for (const LegendItem &item : m_legend) {
        // Three character widths of swatch and half of one as a gap fit into the four that the
        // constructor reserved beside the text, so both places must change together.
        const QRectF swatch(item.At.x(), item.At.y() + 2, 3 * charWidth, m_cellHeight - 4);
        fillPlan(painter, swatch, item.Plan, true);
        painter.setPen(DiagramColors::gridColor());
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(swatch);
        painter.setPen(Qt::black);
        // The width is just a generous bound that keeps the text from being clipped; the line
        // breaks were settled in the constructor.
        painter.drawText(QRectF(swatch.right() + charWidth / 2, item.At.y(), 1e4, m_cellHeight),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         item.Text);
    }
}

// A negative Cycle means there is no cycle number to colour by, so the span's name decides
// instead.
QColor CalendarPainter::cycleColor(const DaySpan &span)
{
    return span.Cycle >= 0 ? DiagramColors::indexColor(span.Cycle)
                           : pseudoCycleColor(span.CycleName);
}

void CalendarPainter::paintDay(QPainter &painter,
                               const QRectF &rect,
                               const std::vector<DaySpan> &spans,
                               const QFont &font)
{
    painter.save();
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    // Keeps room under the bar for one line of text plus 4 units, 2 of which are the hour ticks.
    const qreal barHeight = rect.height() - metrics.height() - 4;
    const qreal perMinute = rect.width() / 1440.0;
    for (const DaySpan &span : spans) {
        // Start and End are minutes of the day. In a rectangle 720 wide a minute takes 0.5, so a
        // span from 360 to 540 starts at 180 and is 90 wide.
        const QRectF bar(rect.left() + span.Start * perMinute,
                         rect.top(),
                         (span.End - span.Start) * perMinute,
                         barHeight);
        if (span.Entry < 0) {
            DiagramColors::fillHatched(painter, bar, DiagramColors::uncoveredColor(), Qt::white, 5);
        } else {
            painter.fillRect(bar, cycleColor(span));
        }
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(bar);
        // A name that does not fit with a little slack is left out, so it cannot run into the
        // neighbouring span.
        if (metrics.horizontalAdvance(span.CycleName) + 4 < bar.width()) {
            painter.drawText(bar, Qt::AlignCenter, span.CycleName);
        }
    }
    const qreal labelTop = rect.top() + barHeight + 2;
    // Runs through 24 so the right end gets its tick too. Every third hour is labelled, centred on
    // the tick, so the labels at 0 and 24 reach half their width beyond rect.
    for (int hour = 0; hour <= 24; ++hour) {
        const qreal at = rect.left() + hour * 60 * perMinute;
        painter.drawLine(QPointF(at, rect.top() + barHeight), QPointF(at, labelTop));
        if (hour % 3 == 0) {
            const QString text = QString::number(hour);
            painter.drawText(QPointF(at - metrics.horizontalAdvance(text) / 2,
                                     labelTop + metrics.ascent()),
                             text);
        }
    }
    painter.restore();
}

} // namespace Rlg
