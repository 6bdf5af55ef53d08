#include "ui/cellpainting.h"

#include "ui/devicepixels.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QString>

#include <algorithm>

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
    painter.fillRect(rect, fill);
    paintFrame(painter, rect);
}

// Frames and bevels lie on whole device pixels, so that the grid's lines stay
// even at any screen scaling.
void CellPainting::paintFrame(QPainter &painter, const QRect &rect)
{
    DevicePixels::drawFrame(painter, rect, gridLineColor());
}

void CellPainting::paintSelectedCell(QPainter &painter, const QRect &rect, const QColor &fill)
{
    const QColor selected = selectedFill(fill);
    painter.fillRect(rect, selected);
    DevicePixels::drawFrame(painter, rect, selectedFrameColor());
    DevicePixels::drawBevel(painter, rect, bevelLight(selected), bevelDark(selected));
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

} // namespace Rlg
