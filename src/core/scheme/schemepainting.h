#pragma once

// Painting helpers shared by the scheme objects and the renderer.

#include <QPoint>
#include <QRect>

class QColor;
class QImage;
class QPainter;

namespace Rlg {

struct SchemeRect;

// Combines image with what lies under it by exclusive or: black pixels leave
// the picture as it is, white ones invert it. Doing it twice at the same
// place restores every pixel.
void drawXorImage(QPainter &painter, QPoint topLeft, const QImage &image);

// The part of rect that lies on the painter's device, in the painter's
// coordinates; a drag image never needs a bitmap larger than the device.
QRect clipToDevice(const QPainter &painter, const QRect &rect);

// A rectangle outlined with a one-pixel pen and filled with a brush, covering
// exactly the pixels of rect (right and bottom edges excluded).
void drawOutlinedRect(QPainter &painter,
                      const SchemeRect &rect,
                      const QColor &outline,
                      const QColor &fill);

// A dotted frame along the inside of rect that inverts every second pixel,
// the usual mark of the keyboard focus. Drawing it twice removes it.
void drawFocusRect(QPainter &painter, const SchemeRect &rect);

} // namespace Rlg
