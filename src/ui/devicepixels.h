#pragma once

// DevicePixels: frames that land on whole device pixels at any screen
// scaling. A one-pixel line drawn in device-independent coordinates falls
// between device pixels at 125 % or 150 %, where it blurs, comes out one or
// two pixels wide by chance, or is painted over by a child widget; these
// frames are snapped to the device pixels that the rectangle's edges round
// to, one device pixel thick per whole step of scaling (two at 200 %). Two
// rectangles that share an edge get their lines on the same pixels.

class QColor;
class QPainter;
class QRect;

namespace Rlg::DevicePixels {

// A frame just inside rect (device-independent coordinates of the painter).
void drawFrame(QPainter &painter, const QRect &rect, const QColor &color);

// A bevel just inside the frame of rect: light along the top and left, dark
// along the bottom and right.
void drawBevel(QPainter &painter, const QRect &rect, const QColor &light, const QColor &dark);

} // namespace Rlg::DevicePixels
