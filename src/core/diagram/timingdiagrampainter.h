#pragma once

// TimingDiagramPainter: lays a TimingDiagram out for a font and paints it
// into any QPainter (a widget, an image, an SVG file). The head names stand
// in a column on the left; above the bars the phases and their main-step
// numbers, below them the seconds scale; the call branch follows the working
// cycle after a gap, with its own scale in cycle seconds; a legend closes the
// picture. Geometry is in the painter's logical pixels. The painter keeps a
// reference to the diagram, which must outlive it.

#include "core/diagram/timingdiagram.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QRectF>

class QPainter;

namespace Rlg {

// The widths of texts in one font, kept from one layout to the next: a
// large project's diagram names hundreds of heads, and measuring every name
// again was a tenth of an edit on it.
class TextWidths
{
public:
    explicit TextWidths(const QFont &font);

    const QFont &font() const { return m_font; }
    qreal width(const QString &text);

private:
    QFont m_font;
    QFontMetricsF m_metrics;
    QHash<QString, qreal> m_widths;
};

class TimingDiagramPainter
{
public:
    static constexpr qreal DefaultMaxWidth = 1400;

    // secondWidth: pixels per second; 0 chooses one that keeps the bars at
    // most about maxWidth wide and a second at least one pixel. nameWidths,
    // when given in the font's bold form, measures the head names.
    TimingDiagramPainter(const TimingDiagram &diagram,
                         const QFont &font,
                         qreal secondWidth = 0,
                         qreal maxWidth = DefaultMaxWidth,
                         TextWidths *nameWidths = nullptr);

    // The bold form of font the head names are set in.
    static QFont nameFont(const QFont &font);

    QSizeF size() const { return m_size; }
    qreal secondWidth() const { return m_secondWidth; }

    // The x of second of the working cycle, or of the call branch.
    qreal x(bool callBranch, qreal second) const;
    QRectF barRect(int rowIndex, bool callBranch, const DiagramBar &bar) const;

    struct Hit
    {
        int RowIndex = -1;
        bool CallBranch = false;
        const DiagramBar *Bar = nullptr;
    };
    // The bar under point, if any.
    Hit hitTest(QPointF point) const;
    // "3П: Зеленый, с 10 по 15 с (5 с)", with the conflict when marked.
    QString toolTip(const Hit &hit) const;

    // The diagram, or of its rows only those near area (in the diagram's
    // coordinates) when area is not empty.
    void paint(QPainter &painter, const QRectF &area = {}) const;

private:
    void paintHeader(QPainter &painter) const;
    void paintScale(QPainter &painter, bool callBranch, int from, int to) const;
    void paintLegend(QPainter &painter) const;
    qreal rowTop(int rowIndex) const;

    const TimingDiagram &m_diagram;
    QFont m_font;
    QFont m_boldFont;
    qreal m_secondWidth = 1;
    qreal m_lineHeight = 0;
    qreal m_rowHeight = 0;
    qreal m_nameWidth = 0;
    qreal m_margin = 0;
    qreal m_barsTop = 0;
    qreal m_callLeft = 0;
    qreal m_legendTop = 0;
    QSizeF m_size;
};

} // namespace Rlg
