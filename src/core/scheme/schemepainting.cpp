/*
 * Pixel-exact drawing on a painter whose state is given back unchanged. drawXorMask lets the
 * caller paint a mask in device pixels and hands it to drawXorImage, which combines it with the
 * picture. The raster operations need a paint engine that supports them, such as that of a QImage.
 */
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
    painter.resetTransform();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.drawImage(topLeft, image);
    painter.restore();
}

void drawXorMask(QPainter &painter,
                 const QRect &area,
                 const std::function<void(QPainter &maskPainter)> &paintMask)
{
    const QPaintDevice *device = painter.device();
    if (!device || area.isEmpty()) {
        return;
    }
    const QTransform world = painter.worldTransform();
    const QRect deviceRect(0, 0, device->width(), device->height());
    // The mapped area is widened to whole pixels: at scale 1.25, x from 10 to 20 maps to 12.5 to
    // 25 and becomes 12 to 25. Clipping to the device also bounds the size of the mask image.
    const QRect pixels = world.mapRect(QRectF(area)).toAlignedRect() & deviceRect;
    if (pixels.isEmpty()) {
        return;
    }
    QImage mask(pixels.size(), QImage::Format_RGB32);
    mask.fill(Qt::black);
    {
        // The block ends this painter before the mask is drawn, since an image should not be read
        // while a painter is still active on it.
        QPainter maskPainter(&mask);
        maskPainter.setRenderHint(QPainter::Antialiasing, false);
        maskPainter.setFont(painter.font());
        // Qt applies the left factor first: the caller's coordinates go to device pixels, then the
        // shift brings the top left of pixels to the mask's origin.
        maskPainter.setTransform(world * QTransform::fromTranslate(-pixels.x(), -pixels.y()));
        paintMask(maskPainter);
    }
    drawXorImage(painter, pixels.topLeft(), mask);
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
        // The parity of x + y picks the dots, so the pattern depends on absolute coordinates and
        // continues around the corners.
        if (((x + y) & 1) == 0) {
            painter.drawRect(QRect(x, y, 1, 1));
        }
    };
    const int right = rect.right - 1;
    const int bottom = rect.bottom - 1;
    for (int x = rect.left; x <= right; ++x) {
        dot(x, rect.top);
        // In a rectangle one pixel high both edges are the same row, and inverting it twice would
        // erase the dots. The loop over the sides skips the corners and tests right against left
        // for the same reason.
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
