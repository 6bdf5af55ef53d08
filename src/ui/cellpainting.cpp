#include "ui/cellpainting.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QString>

#include <algorithm>
#include <cmath>

namespace Rlg {

namespace {

int scaled(int channel, int multiplier, int divisor)
{
    return std::min(255, channel * multiplier / divisor);
}

QColor scaledColor(const QColor &color, int multiplier, int divisor)
{
    return QColor(scaled(color.red(), multiplier, divisor),
                  scaled(color.green(), multiplier, divisor),
                  scaled(color.blue(), multiplier, divisor));
}

// A cell as painted on the painter's device: its edges on whole device
// pixels, its lines a whole number of device pixels thick (one up to 199 %,
// two from 200 %), in the painter's coordinates. The last pixel row and
// column of the cell's rectangle hold its right and bottom lines, each
// starting where that pixel starts; so a cell painted one pixel wider puts
// its right line exactly on its neighbour's left line at any scaling.
struct DeviceCell
{
    QRectF area;
    // One line's thickness across a vertical and a horizontal line.
    qreal lineX = 1;
    qreal lineY = 1;
};

DeviceCell deviceCell(const QPainter &painter, const QRect &rect)
{
    // The whole way from the painter's coordinates to device pixels: world,
    // view and the device pixel ratio.
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxScale || toDevice.m11() <= 0 || toDevice.m22() <= 0) {
        return {QRectF(rect), 1, 1};
    }
    const qreal sx = toDevice.m11();
    const qreal sy = toDevice.m22();
    const qreal pixels = std::max(1.0, std::floor(std::min(sx, sy) + 1e-6));
    auto alignX = [&](qreal x) {
        return (std::round(x * sx + toDevice.dx()) - toDevice.dx()) / sx;
    };
    auto alignY = [&](qreal y) {
        return (std::round(y * sy + toDevice.dy()) - toDevice.dy()) / sy;
    };
    DeviceCell cell;
    cell.lineX = pixels / sx;
    cell.lineY = pixels / sy;
    cell.area = QRectF(QPointF(alignX(rect.x()), alignY(rect.y())),
                       QPointF(alignX(rect.x() + rect.width() - 1) + cell.lineX,
                               alignY(rect.y() + rect.height() - 1) + cell.lineY));
    return cell;
}

// The frame of a cell's area, drawn inside its edges.
void fillFrame(QPainter &painter, const DeviceCell &cell, const QRectF &area, const QColor &color)
{
    painter.fillRect(QRectF(area.left(), area.top(), area.width(), cell.lineY), color);
    painter.fillRect(QRectF(area.left(), area.bottom() - cell.lineY, area.width(), cell.lineY),
                     color);
    painter.fillRect(QRectF(area.left(), area.top(), cell.lineX, area.height()), color);
    painter.fillRect(QRectF(area.right() - cell.lineX, area.top(), cell.lineX, area.height()),
                     color);
}

QRectF inside(const DeviceCell &cell, const QRectF &area)
{
    return area.adjusted(cell.lineX, cell.lineY, -cell.lineX, -cell.lineY);
}

} // namespace

QColor CellPainting::selectedFill(const QColor &fill)
{
    const QColor hsl = fill.toHsl();
    if (hsl.hslHue() < 0) {
        return QColor::fromRgb(fill.rgb());
    }
    // Back to 8 bits a channel, as painted.
    return QColor::fromRgb(QColor::fromHslF(hsl.hslHueF(), 0.25f, hsl.lightnessF()).rgb());
}

QColor CellPainting::bevelLight(const QColor &fill)
{
    return scaledColor(fill, 31, 20);
}

QColor CellPainting::bevelDark(const QColor &fill)
{
    return scaledColor(fill, 20, 31);
}

QRect CellPainting::gridCellRect(const QRect &cell, bool lastColumn, bool lastRow)
{
    return cell.adjusted(0, 0, lastColumn ? 0 : 1, lastRow ? 0 : 1);
}

void CellPainting::paintPlainCell(QPainter &painter, const QRect &rect, const QColor &fill)
{
    const DeviceCell cell = deviceCell(painter, rect);
    painter.fillRect(cell.area, fill);
    fillFrame(painter, cell, cell.area, gridLineColor());
}

void CellPainting::paintFrame(QPainter &painter, const QRect &rect)
{
    paintFrame(painter, rect, gridLineColor());
}

void CellPainting::paintFrame(QPainter &painter, const QRect &rect, const QColor &color)
{
    const DeviceCell cell = deviceCell(painter, rect);
    fillFrame(painter, cell, cell.area, color);
}

void CellPainting::paintSelectedCell(QPainter &painter, const QRect &rect, const QColor &fill)
{
    const QColor selected = selectedFill(fill);
    const DeviceCell cell = deviceCell(painter, rect);
    painter.fillRect(cell.area, selected);
    fillFrame(painter, cell, cell.area, selectedFrameColor());
    const QRectF bevel = inside(cell, cell.area);
    if (bevel.width() > 2 * cell.lineX && bevel.height() > 2 * cell.lineY) {
        // Top and left light, bottom and right dark; the dark edges are
        // drawn last and take the two corners they share with the light.
        const QColor light = bevelLight(selected);
        const QColor dark = bevelDark(selected);
        painter.fillRect(QRectF(bevel.left(), bevel.top(), bevel.width(), cell.lineY), light);
        painter.fillRect(QRectF(bevel.left(), bevel.top(), cell.lineX, bevel.height()), light);
        painter.fillRect(QRectF(bevel.left(), bevel.bottom() - cell.lineY, bevel.width(), cell.lineY),
                         dark);
        painter.fillRect(QRectF(bevel.right() - cell.lineX, bevel.top(), cell.lineX, bevel.height()),
                         dark);
    }
}

void CellPainting::paintFocusFrame(QPainter &painter, const QRect &rect)
{
    const DeviceCell cell = deviceCell(painter, rect);
    fillFrame(painter, cell, inside(cell, cell.area), selectedFrameColor());
}

void CellPainting::drawCentredText(QPainter &painter,
                                   const QRect &rect,
                                   const QString &text,
                                   const QFont &font,
                                   const QColor &color)
{
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text);
    painter.restore();
}

void CellPainting::drawCentredImage(QPainter &painter, const QRect &rect, const QPixmap &image)
{
    const QSize size = image.deviceIndependentSize().toSize();
    painter.drawPixmap(rect.left() + (rect.width() - size.width()) / 2,
                       rect.top() + (rect.height() - size.height()) / 2,
                       image);
}

void CellPainting::drawRightImage(QPainter &painter,
                                  const QRect &rect,
                                  const QPixmap &image,
                                  int margin)
{
    const QSize size = image.deviceIndependentSize().toSize();
    painter.drawPixmap(rect.right() + 1 - margin - size.width(),
                       rect.top() + (rect.height() - size.height()) / 2,
                       image);
}

void CellPainting::drawTextAndRightImage(QPainter &painter,
                                         const QRect &rect,
                                         const QString &text,
                                         const QPixmap &image,
                                         int margin,
                                         const QFont &font,
                                         const QColor &color)
{
    QRect textRect = rect;
    if (!image.isNull()) {
        drawRightImage(painter, rect, image, margin);
        textRect.setRight(rect.right() - margin - int(image.deviceIndependentSize().width()));
    }
    if (!text.isEmpty()) {
        drawCentredText(painter, textRect, text, font, color);
    }
}

void CellPainting::drawCheckMark(QPainter &painter, const QRect &rect, const QColor &color)
{
    // The mark stands for a 12-point glyph, whose check fills about 11 of the
    // design row's 18 pixels.
    const qreal size = std::min(rect.height() * 11.0 / 18.0, qreal(rect.width()) - 2);
    if (size <= 2) {
        return;
    }
    // Drawn once per size, colour and scaling, then copied: a grid may show
    // thousands.
    const QTransform toDevice = painter.deviceTransform();
    const qreal scale = toDevice.type() <= QTransform::TxScale ? toDevice.m11() : 1.0;
    const int pixels = std::max(1, int(std::lround(size * scale)));
    const QString key = QStringLiteral("rlg:check:%1:%2").arg(color.rgba()).arg(pixels);
    QPixmap mark;
    if (!QPixmapCache::find(key, &mark)) {
        mark = QPixmap(pixels, pixels);
        mark.fill(Qt::transparent);
        QPainter markPainter(&mark);
        markPainter.setRenderHint(QPainter::Antialiasing);
        markPainter.scale(pixels, pixels);
        QPainterPath path;
        path.moveTo(0.08, 0.55);
        path.lineTo(0.38, 0.85);
        path.lineTo(0.92, 0.15);
        markPainter.setPen(
            QPen(color, std::max(1.5 / pixels, 1.0 / 6), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        markPainter.drawPath(path);
        markPainter.end();
        QPixmapCache::insert(key, mark);
    }
    const QPointF centre = QRectF(rect).center();
    painter.drawPixmap(QRectF(centre.x() - size / 2, centre.y() - size / 2, size, size),
                       mark,
                       QRectF(mark.rect()));
}

} // namespace Rlg
