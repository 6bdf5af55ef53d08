/*
 * Lays a TimingDiagram out in pixels, paints it and finds the bar under a point. The constructor
 * derives all measures from the font and the diagram. After that x, rowTop and barRect turn
 * seconds and rows into coordinates, and painting and hitTest share these conversions, so what is
 * drawn and what is hit agree. The working cycle and the call branch are two parts side by side,
 * each with its own time scale below the rows.
 */
#include "core/diagram/timingdiagrampainter.h"

#include "core/diagram/diagramcolors.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace Rlg {

namespace {

// Header lines above the bars: the title, the parts of the cycle, the
// phases, the main-step numbers.
constexpr int HeaderLines = 4;

// The states the legend explains, in the order a closing head runs them,
// then an opening one's.
constexpr std::array<int, 5> LegendStates = {1, 2, 3, 6, 7};
// Digits from one legend entry's text to the next one's: the swatch and the
// gaps around it.
constexpr qreal LegendSpacing = 4.5;

QString seconds(int value)
{
    return QStringLiteral("%1 с").arg(value);
}

} // namespace

TextWidths::TextWidths(const QFont &font)
    : m_font(font)
    , m_metrics(font)
{}

// Measures a text once and returns the stored width afterwards. The widths hold for this object's
// font only, so a shared cache must be made with the font the text is drawn in.
qreal TextWidths::width(const QString &text)
{
    const auto found = m_widths.constFind(text);
    if (found != m_widths.cend()) {
        return *found;
    }
    // Names come and go with the projects: the widths of a few thousand
    // are kept at most.
    if (m_widths.size() >= 4096) {
        // Drops everything rather than the oldest entries; widths still needed are simply measured
        // again.
        m_widths.clear();
    }
    const qreal width = m_metrics.horizontalAdvance(text);
    m_widths.insert(text, width);
    return width;
}

// The font of the row names. A TextWidths passed to the constructor is used only if it was made
// with this font.
QFont TimingDiagramPainter::nameFont(const QFont &font)
{
    QFont bold = font;
    bold.setBold(true);
    return bold;
}

// The order of the steps matters: x needs m_margin, m_nameWidth and m_secondWidth, its call branch
// also m_callLeft, and rowTop needs m_barsTop and m_rowHeight, so each is set before the first
// call that uses it.
TimingDiagramPainter::TimingDiagramPainter(const TimingDiagram &diagram,
                                           const QFont &font,
                                           qreal secondWidth,
                                           qreal maxWidth,
                                           TextWidths *nameWidths)
    : m_diagram(diagram)
    , m_font(font)
    , m_boldFont(nameFont(font))
{
    const QFontMetricsF metrics(m_font);
    const qreal charWidth = metrics.horizontalAdvance(QLatin1Char('0'));
    m_lineHeight = std::ceil(metrics.height());
    m_rowHeight = std::ceil(m_lineHeight * 1.4);
    m_margin = std::ceil(charWidth);
    std::optional<TextWidths> ownWidths;
    // A missing cache, or one for another font, is replaced by a local one that lives until the
    // constructor returns; the pointer is not used after that.
    if (!nameWidths || nameWidths->font() != m_boldFont) {
        nameWidths = &ownWidths.emplace(m_boldFont);
    }
    for (const DiagramRow &row : diagram.Rows) {
        m_nameWidth = std::max(m_nameWidth, nameWidths->width(row.Name));
    }
    m_nameWidth = std::ceil(m_nameWidth + 2 * charWidth);

    const int callSeconds = diagram.HasCallBranch ? diagram.CallEnd - diagram.CallStart : 0;
    // At least 1, so that a diagram without steps does not divide by zero below.
    const int totalSeconds = std::max(1, diagram.CycleLength + callSeconds);
    // A positive secondWidth is taken as it is. Otherwise the seconds are fitted into maxWidth
    // within limits: with digits 8 wide and maxWidth 600, 100 seconds get 6 pixels each, 1000
    // seconds the minimum of 1 and 10 seconds the maximum of 12. maxWidth covers the bars alone;
    // names, margins and the gap before the call branch come on top.
    m_secondWidth = secondWidth > 0
                        ? secondWidth
                        : std::clamp(maxWidth / totalSeconds, qreal(1), std::ceil(charWidth * 1.5));

    m_barsTop = m_margin + HeaderLines * m_lineHeight + m_lineHeight / 2;
    m_callLeft = x(false, diagram.CycleLength) + 4 * charWidth;
    const qreal barsRight = diagram.HasCallBranch ? x(true, diagram.CallEnd)
                                                  : x(false, diagram.CycleLength);
    // The 2.5 lines under the last row hold the time scale.
    m_legendTop = rowTop(int(diagram.Rows.size())) + 2.5 * m_lineHeight;

    qreal legendWidth = 0;
    for (int state : LegendStates) {
        // Repeats the advance of paintLegend for each entry. A change to the spacing or the
        // entries there must be made here too, or the legend may run past the picture's edge.
        legendWidth += LegendSpacing * charWidth
                       + metrics.horizontalAdvance(TimingDiagram::stateName(state));
    }
    legendWidth += LegendSpacing * charWidth
                   + metrics.horizontalAdvance(QStringLiteral("Конфликт"));
    const qreal width = std::max({barsRight + 2 * charWidth,
                                  m_margin + legendWidth,
                                  m_margin + metrics.horizontalAdvance(diagram.Title)})
                        + m_margin;
    m_size = QSizeF(std::ceil(width), std::ceil(m_legendTop + 1.5 * m_lineHeight + m_margin));
}

qreal TimingDiagramPainter::x(bool callBranch, qreal second) const
{
    if (callBranch) {
        // Call branch seconds count from the start of the cycle, so CallStart is taken off: with
        // CallStart 50 and 6 pixels a second, second 55 lies 30 pixels right of m_callLeft.
        return m_callLeft + (second - m_diagram.CallStart) * m_secondWidth;
    }
    return m_margin + m_nameWidth + second * m_secondWidth;
}

qreal TimingDiagramPainter::rowTop(int rowIndex) const
{
    return m_barsTop + rowIndex * m_rowHeight;
}

QRectF TimingDiagramPainter::barRect(int rowIndex, bool callBranch, const DiagramBar &bar) const
{
    // The bar leaves a fifth of the row free above and below, in whole pixels: a row of 22 has an
    // inset of 4 and a bar 14 high.
    const qreal inset = std::floor(m_rowHeight * 0.2);
    const qreal left = x(callBranch, bar.Start);
    return QRectF(left,
                  rowTop(rowIndex) + inset,
                  x(callBranch, bar.end()) - left,
                  m_rowHeight - 2 * inset);
}

// Finds row and second by arithmetic and lets barAt pick the bar. The row's full height counts,
// including the gaps around the bar. A point on the names, between the two parts or outside the
// rows gives an empty Hit.
TimingDiagramPainter::Hit TimingDiagramPainter::hitTest(QPointF point) const
{
    Hit hit;
    const qreal rowPos = (point.y() - m_barsTop) / m_rowHeight;
    // Tested before the conversion to int, which would turn -0.5 into row 0.
    if (rowPos < 0 || rowPos >= qreal(m_diagram.Rows.size())) {
        return hit;
    }
    const int rowIndex = int(rowPos);
    for (bool callBranch : {false, true}) {
        if (callBranch && !m_diagram.HasCallBranch) {
            break;
        }
        const int from = callBranch ? m_diagram.CallStart : 0;
        const int to = callBranch ? m_diagram.CallEnd : m_diagram.CycleLength;
        if (point.x() < x(callBranch, from) || point.x() >= x(callBranch, to)) {
            continue;
        }
        // With 6 pixels a second, a point 20 pixels into the part is 3 seconds after its start.
        const int second = from + int((point.x() - x(callBranch, from)) / m_secondWidth);
        hit.Bar = m_diagram.barAt(rowIndex, callBranch, second);
        // The row and branch are filled in only together with a bar, so toolTip needs to check
        // nothing but Bar.
        if (hit.Bar != nullptr) {
            hit.RowIndex = rowIndex;
            hit.CallBranch = callBranch;
        }
        break;
    }
    return hit;
}

QString TimingDiagramPainter::toolTip(const Hit &hit) const
{
    if (hit.Bar == nullptr) {
        return {};
    }
    const DiagramBar &bar = *hit.Bar;
    QString text = QStringLiteral("%1: %2, с %3 по %4 с (%5)")
                       .arg(m_diagram.Rows[size_t(hit.RowIndex)].Name,
                            TimingDiagram::stateName(bar.State))
                       .arg(bar.Start)
                       .arg(bar.end())
                       .arg(seconds(bar.Length));
    if (hit.CallBranch) {
        text += QStringLiteral(", ветвь ТВП");
    }
    if (bar.Conflict) {
        text += QStringLiteral("; конфликт: разрешен вместе с конфликтующим направлением");
    }
    return text;
}

// area limits only which rows are painted; the header, step lines, scales and legend are drawn on
// each call. An empty area means the whole picture.
void TimingDiagramPainter::paint(QPainter &painter, const QRectF &area) const
{
    painter.save();
    painter.setFont(m_font);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRectF(QPointF(0, 0), m_size), Qt::white);
    paintHeader(painter);

    const qreal rowsBottom = rowTop(int(m_diagram.Rows.size()));
    // Every step boundary lightly, every phase boundary darker, above the rows.
    for (const DiagramStep &step : m_diagram.Steps) {
        const qreal left = x(step.CallBranch, step.Start);
        const bool phase = !step.Phase.isEmpty();
        painter.setPen(QPen(phase ? QColor(90, 90, 90) : QColor(220, 220, 220),
                            1,
                            phase ? Qt::DashLine : Qt::SolidLine));
        // Phase lines reach two text lines above the rows, beside the phase name and step number.
        // They are drawn before the bars, which then cover them and leave them visible in the gaps
        // between rows.
        painter.drawLine(QPointF(left, m_barsTop - (phase ? 2 * m_lineHeight : 0)),
                         QPointF(left, rowsBottom));
    }
    painter.setPen(QPen(Qt::black, 1));
    // Steps draw a line only at their start, so the end of the working cycle needs its own.
    painter.drawLine(QPointF(x(false, m_diagram.CycleLength), m_barsTop - 2 * m_lineHeight),
                     QPointF(x(false, m_diagram.CycleLength), rowsBottom));

    // A window shows a few dozen of a diagram's hundreds of rows: rows well
    // clear of the area being painted are left out.
    const QRectF shown = area.isEmpty() ? QRectF(QPointF(0, 0), m_size) : area;
    for (int r = 0; r < int(m_diagram.Rows.size()); ++r) {
        const DiagramRow &row = m_diagram.Rows[size_t(r)];
        const qreal top = rowTop(r);
        // Leaves a spare row on either side. With rows 22 high, a row at 100 is painted if the
        // area begins no lower than 144 and ends no higher than 78.
        if (top + 2 * m_rowHeight < shown.top() || top - m_rowHeight > shown.bottom()) {
            continue;
        }
        if (r % 2 == 1) {
            painter.fillRect(QRectF(m_margin, top, m_nameWidth, m_rowHeight), QColor(242, 242, 242));
        }
        painter.setFont(m_boldFont);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(m_margin, top, m_nameWidth, m_rowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         row.Name);
        painter.setFont(m_font);
        for (bool callBranch : {false, true}) {
            for (const DiagramBar &bar : callBranch ? row.CallBars : row.Bars) {
                const QRectF rect = barRect(r, callBranch, bar);
                DiagramColors::fillState(painter, rect, bar.State);
                if (bar.Conflict) {
                    // Must follow fillState, which would otherwise paint over the mark.
                    DiagramColors::markConflict(painter, rect);
                }
            }
        }
        painter.setPen(QPen(QColor(230, 230, 230), 1));
        painter.drawLine(QPointF(m_margin, top + m_rowHeight),
                         QPointF(m_size.width() - m_margin, top + m_rowHeight));
    }
    paintScale(painter, false, 0, m_diagram.CycleLength);
    if (m_diagram.HasCallBranch) {
        paintScale(painter, true, m_diagram.CallStart, m_diagram.CallEnd);
    }
    paintLegend(painter);
    painter.restore();
}

void TimingDiagramPainter::paintHeader(QPainter &painter) const
{
    painter.setPen(Qt::black);
    painter.setFont(m_boldFont);
    // drawText with a point places the baseline there, so the ascent is added to get the text's
    // top to the margin. The four baselines used here are the lines that HeaderLines reserves in
    // m_barsTop.
    painter.drawText(QPointF(m_margin, m_margin + QFontMetricsF(m_boldFont).ascent()),
                     m_diagram.Title);
    painter.setFont(m_font);
    const qreal ascent = QFontMetricsF(m_font).ascent();
    const qreal partsBase = m_margin + m_lineHeight + ascent;
    painter.drawText(QPointF(x(false, 0), partsBase), QStringLiteral("Рабочий цикл"));
    if (m_diagram.HasCallBranch) {
        painter.drawText(QPointF(m_callLeft, partsBase), QStringLiteral("Ветвь ТВП"));
    }
    painter.drawText(QPointF(m_margin, partsBase + m_lineHeight), QStringLiteral("Фаза"));
    painter.drawText(QPointF(m_margin, partsBase + 2 * m_lineHeight), QStringLiteral("Такт"));
    for (const DiagramStep &step : m_diagram.Steps) {
        // Intermediate steps have no phase text and are left out, so their numbers do not appear
        // in the header either.
        if (step.Phase.isEmpty()) {
            continue;
        }
        const qreal left = x(step.CallBranch, step.Start) + 3;
        painter.setFont(m_boldFont);
        painter.drawText(QPointF(left, partsBase + m_lineHeight), step.Phase);
        painter.setFont(m_font);
        painter.drawText(QPointF(left, partsBase + 2 * m_lineHeight), step.Number);
    }
}

void TimingDiagramPainter::paintScale(QPainter &painter, bool callBranch, int from, int to) const
{
    const QFontMetricsF metrics(m_font);
    const qreal labelWidth = metrics.horizontalAdvance(QStringLiteral("0000"));
    static constexpr std::array<int, 11> Steps = {1, 2, 5, 10, 15, 20, 30, 60, 120, 300, 600};
    int tick = Steps.back();
    for (int candidate : Steps) {
        // Takes the smallest step whose labels do not collide. At 6 pixels a second and a label
        // width of 32, 5 gives 30 and is too narrow, so 10 is used. If none is wide enough, the
        // largest stays.
        if (candidate * m_secondWidth >= labelWidth) {
            tick = candidate;
            break;
        }
    }
    const qreal top = rowTop(int(m_diagram.Rows.size()));
    const qreal baseline = top + m_lineHeight / 2 + metrics.ascent();
    painter.setPen(Qt::black);
    painter.drawLine(QPointF(x(callBranch, from), top), QPointF(x(callBranch, to), top));
    const auto label = [&](int second) {
        const qreal at = x(callBranch, second);
        painter.drawLine(QPointF(at, top), QPointF(at, top + m_lineHeight / 3));
        const QString text = QString::number(second);
        painter.drawText(QPointF(at - metrics.horizontalAdvance(text) / 2, baseline), text);
    };
    // The ends always, the round seconds between them where their labels
    // keep clear of the ends'.
    const auto clear = [&](int a, int b) {
        return std::abs(a - b) * m_secondWidth >= labelWidth;
    };
    label(from);
    label(to);
    // Starts at the first multiple of tick strictly after from, so from 50 and from 53 both lead
    // to 60 with a tick of 10. If to is 62 at 6 pixels a second, 60 is only 12 pixels away from it
    // and gets neither mark nor label.
    for (int second = (from / tick + 1) * tick; second < to; second += tick) {
        if (clear(second, from) && clear(second, to)) {
            label(second);
        }
    }
}

void TimingDiagramPainter::paintLegend(QPainter &painter) const
{
    const QFontMetricsF metrics(m_font);
    const qreal charWidth = metrics.horizontalAdvance(QLatin1Char('0'));
    const qreal swatch = 2 * charWidth;
    qreal left = m_margin;
    // Draws one entry at left and moves left on for the next, so the order of the calls is the
    // order on screen. fill paints the swatch and may change the pen, hence the pen is set after
    // it.
    const auto item = [&](const QString &text, auto fill) {
        const QRectF rect(left,
                          m_legendTop + (m_lineHeight - swatch / 2) / 2,
                          swatch,
                          swatch / 2 + 2);
        fill(rect);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(left + swatch + charWidth / 2, m_legendTop + metrics.ascent()),
                         text);
        // LegendSpacing covers the swatch of 2 digits, the half digit before the text and 2 digits
        // of space after it.
        left += LegendSpacing * charWidth + metrics.horizontalAdvance(text);
    };
    for (int state : LegendStates) {
        item(TimingDiagram::stateName(state),
             [&](const QRectF &rect) { DiagramColors::fillState(painter, rect, state); });
    }
    item(QStringLiteral("Конфликт"), [&](const QRectF &rect) {
        // The mark covers only the frame and the lower part, so a green state is painted first to
        // show how a conflicting bar looks.
        DiagramColors::fillState(painter, rect, 1);
        DiagramColors::markConflict(painter, rect);
    });
}

} // namespace Rlg
