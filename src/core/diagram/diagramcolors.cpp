/*
 * Maps state codes and indexes to colours and paints the fills built from them. fillState draws
 * codes 2 and 7 itself, because they need two colours, and leaves the rest to stateColor.
 * fillHatched and markConflict change the pen, so they save the painter and restore it before
 * returning.
 */
#include "core/diagram/diagramcolors.h"

#include <QPainter>
#include <QRectF>

#include <algorithm>
#include <cmath>

namespace Rlg::DiagramColors {

namespace {

const QColor Green(0, 170, 0);
const QColor Yellow(255, 200, 0);
const QColor Red(215, 0, 0);

} // namespace

QColor stateColor(int state)
{
    // The green codes are the ones TimingDiagram::isPermissive accepts, so the two lists must
    // change together. An unknown code comes out red.
    switch (state) {
    case 0:
    case 1:
    case 2:
    case 8:
        return Green;
    case 3:
        return Yellow;
    default:
        return Red;
    }
}

void fillState(QPainter &painter, const QRectF &rect, int state)
{
    if (state == 2) {
        fillHatched(painter, rect, Green, Qt::white, std::max<qreal>(3, rect.height() / 3));
        return;
    }
    if (state == 7) {
        const QRectF top(rect.left(), rect.top(), rect.width(), rect.height() / 2);
        painter.fillRect(top, Red);
        painter
            .fillRect(QRectF(rect.left(), top.bottom(), rect.width(), rect.height() - top.height()),
                      Yellow);
        return;
    }
    painter.fillRect(rect, stateColor(state));
}

void fillHatched(QPainter &painter,
                 const QRectF &rect,
                 const QColor &color,
                 const QColor &background,
                 qreal step)
{
    if (background.isValid()) {
        painter.fillRect(rect, background);
    }
    painter.save();
    QPen pen(color, std::max<qreal>(1, step / 3));
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    // Lines rising to the right at 45 degrees, one every step pixels along
    // the bottom edge, cut to rect by hand: SVG output keeps no clipping.
    const qreal h = rect.height();
    // step must be above zero or the loop would not advance. x starts a full height left of rect
    // so that lines entering through the left edge are drawn too. With left 10, right 40, height
    // 20 and step 10, x = 0 gives from 10 to 20, a line cut at the left edge, and x = 30 gives 0
    // to 10, cut at the right.
    for (qreal x = rect.left() - h; x < rect.right(); x += step) {
        const qreal from = std::max<qreal>(0, rect.left() - x);
        const qreal to = std::min(h, rect.right() - x);
        if (from < to) {
            painter.drawLine(QPointF(x + from, rect.bottom() - from),
                             QPointF(x + to, rect.bottom() - to));
        }
    }
    painter.restore();
}

void markConflict(QPainter &painter, const QRectF &rect)
{
    const qreal band = std::max<qreal>(2, std::round(rect.height() / 3));
    painter.fillRect(QRectF(rect.left(), rect.bottom() - band, rect.width(), band), conflictColor());
    painter.save();
    painter.setPen(QPen(conflictColor(), 2));
    painter.setBrush(Qt::NoBrush);
    // The pen is 2 wide and centred on its path, so the inset of 1 keeps the frame inside rect.
    painter.drawRect(rect.adjusted(1, 1, -1, -1));
    painter.restore();
}

QColor indexColor(int index)
{
    // The golden angle keeps neighbouring indexes far apart in hue.
    const int hue = int(std::lround(std::fmod(index * 137.508 + 200.0, 360.0)));
    const int saturation = index % 2 == 0 ? 80 : 130;
    return QColor::fromHsv(hue, saturation, 245);
}

QColor conflictColor()
{
    return QColor(200, 0, 200);
}

QColor uncoveredColor()
{
    return QColor(220, 0, 0);
}

QColor gridColor()
{
    return QColor(160, 160, 160);
}

} // namespace Rlg::DiagramColors
