#include "core/scheme/schemepainting.h"

#include "core/scheme/schemerect.h"

#include <QColor>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>

namespace Rlg {

void drawXorImage(QPainter &painter, QPoint topLeft, const QImage &image)
{
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.drawImage(topLeft, image);
    painter.restore();
}

QRect clipToDevice(const QPainter &painter, const QRect &rect)
{
    const QPaintDevice *device = painter.device();
    if (!device) {
        return {};
    }
    const QRect deviceRect(0, 0, device->width(), device->height());
    bool invertible = false;
    const QTransform toLogical = painter.deviceTransform().inverted(&invertible);
    if (!invertible) {
        return {};
    }
    return rect & toLogical.mapRect(deviceRect);
}

void drawOutlinedRect(QPainter &painter,
                      const SchemeRect &rect,
                      const QColor &outline,
                      const QColor &fill)
{
    if (rect.width() <= 0 || rect.height() <= 0) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A one-pixel outline of QRect(x, y, w, h) covers w + 1 columns.
    painter.setPen(QPen(outline, 1));
    painter.setBrush(fill);
    painter.drawRect(QRect(rect.left, rect.top, rect.width() - 1, rect.height() - 1));
    painter.restore();
}

void drawFocusRect(QPainter &painter, const SchemeRect &rect)
{
    if (rect.width() <= 0 || rect.height() <= 0) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    auto dot = [&](int x, int y) {
        if (((x + y) & 1) == 0) {
            painter.drawRect(QRect(x, y, 1, 1));
        }
    };
    const int right = rect.right - 1;
    const int bottom = rect.bottom - 1;
    for (int x = rect.left; x <= right; ++x) {
        dot(x, rect.top);
        if (bottom != rect.top) {
            dot(x, bottom);
        }
    }
    for (int y = rect.top + 1; y < bottom; ++y) {
        dot(rect.left, y);
        if (right != rect.left) {
            dot(right, y);
        }
    }
    painter.restore();
}

} // namespace Rlg
