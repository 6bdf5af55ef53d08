#pragma once

// Painting helpers shared by the scheme objects and the renderer.

#include <QPoint>
#include <QRect>

#include <functional>

class QColor;
class QImage;
class QPainter;

namespace Rlg {

struct SchemeRect;

// Combines image with what lies under it by exclusive or: black pixels leave
// the picture as it is, white ones invert it. Doing it twice at the same
// place restores every pixel. topLeft is in the painter's device pixels; the
// painter's transform is not applied.
void drawXorImage(QPainter &painter, QPoint topLeft, const QImage &image);

// A drag outline: paintMask draws, in the painter's coordinates and in white
// on black, what is to be inverted within area; the mask is made in the
// device's own pixels (so a scaled painter gets a sharp outline), clipped to
// the device, and combined by exclusive or. Drawing the same outline twice
// restores every pixel.
void drawXorMask(QPainter &painter,
                 const QRect &area,
                 const std::function<void(QPainter &maskPainter)> &paintMask);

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
