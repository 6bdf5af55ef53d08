#include "ui/devicepixels.h"

#include <QColor>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace Rlg::DevicePixels {

namespace {

// While it lives, the painter paints in device pixels: the transform from
// the painter's coordinates to the device's, world part aside, is undone.
class DeviceCoordinates
{
public:
    DeviceCoordinates(QPainter &painter, const QRect &rect)
        : m_painter(painter)
    {
        const QTransform toDevice = painter.deviceTransform();
        const QTransform base = painter.worldTransform().inverted() * toDevice;
        const QRectF edges = toDevice.mapRect(QRectF(rect));
        const QPoint topLeft(int(std::lround(edges.left())), int(std::lround(edges.top())));
        const QPoint bottomRight(int(std::lround(edges.right())), int(std::lround(edges.bottom())));
        m_rect = QRect(topLeft, bottomRight - QPoint(1, 1));
        m_line = std::max(1, int(std::floor(base.m11())));
        painter.save();
        painter.setWorldTransform(base.inverted());
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    ~DeviceCoordinates() { m_painter.restore(); }
    Q_DISABLE_COPY_MOVE(DeviceCoordinates)

    // The rectangle in device pixels, and the width of a line.
    const QRect &rect() const { return m_rect; }
    int line() const { return m_line; }

    // The four sides of r, line pixels wide: top and left in first, bottom
    // and right in second.
    void sides(const QRect &r, const QColor &first, const QColor &second) const
    {
        if (r.width() < 2 * m_line || r.height() < 2 * m_line) {
            return;
        }
        m_painter.fillRect(QRect(r.left(), r.top(), r.width(), m_line), first);
        m_painter.fillRect(QRect(r.left(), r.top(), m_line, r.height()), first);
        m_painter.fillRect(QRect(r.left(), r.bottom() - m_line + 1, r.width(), m_line), second);
        m_painter.fillRect(QRect(r.right() - m_line + 1, r.top(), m_line, r.height()), second);
    }

private:
    QPainter &m_painter;
    QRect m_rect;
    int m_line = 1;
};

} // namespace

void drawFrame(QPainter &painter, const QRect &rect, const QColor &color)
{
    const DeviceCoordinates device(painter, rect);
    device.sides(device.rect(), color, color);
}

void drawBevel(QPainter &painter, const QRect &rect, const QColor &light, const QColor &dark)
{
    const DeviceCoordinates device(painter, rect);
    const int inset = device.line();
    device.sides(device.rect().adjusted(inset, inset, -inset, -inset), light, dark);
}

} // namespace Rlg::DevicePixels
