#pragma once

// CellPainting: how the grids, trees and menus of the main window paint a
// cell. A plain cell is its fill colour framed in the grid line colour; a
// selected cell takes the fill colour at a quarter saturation, a blue frame
// and a one-pixel bevel inside it; text is centred. Colours that the pages
// share live here too.
//
// Cell edges fall on whole device pixels and lines (frames, bevels) are a
// whole number of device pixels thick, one at 100 % to 199 %, two from
// 200 %, so that at any screen scaling every line of a grid is equally thick
// and neighbouring cells share their lines exactly.

#include <QColor>
#include <QRect>

class QFont;
class QPainter;
class QPixmap;
class QString;

namespace Rlg {

class CellPainting
{
public:
    static QColor gridLineColor() { return {0, 60, 115}; }
    static QColor selectedFrameColor() { return {0, 0, 255}; }
    // The check marks of the grids: red (a conflict, red lamp monitoring) and
    // green (green lamp monitoring).
    static QColor redMarkColor() { return {255, 0, 0}; }
    static QColor greenMarkColor() { return {0, 128, 0}; }

    // Same hue and lightness (HSL) at 25 % saturation. A grey has no hue to
    // keep and stays grey.
    static QColor selectedFill(const QColor &fill);
    // The bevel's top and left edge: each channel times 31/20, at most 255.
    static QColor bevelLight(const QColor &fill);
    // The bevel's bottom and right edge: each channel times 20/31.
    static QColor bevelDark(const QColor &fill);

    // In a grid every cell but those of the last column and row is painted one
    // pixel wider and taller, so that neighbouring frames share their lines.
    static QRect gridCellRect(const QRect &cell, bool lastColumn, bool lastRow);

    static void paintPlainCell(QPainter &painter, const QRect &rect, const QColor &fill);
    // The frame only, no fill; in the grid colour or the colour given (the
    // program's own controls frame themselves this way too).
    static void paintFrame(QPainter &painter, const QRect &rect);
    static void paintFrame(QPainter &painter, const QRect &rect, const QColor &color);
    static void paintSelectedCell(QPainter &painter, const QRect &rect, const QColor &fill);
    // A second blue line inside the frame: the one cell of a selected row
    // that the user acts on.
    static void paintFocusFrame(QPainter &painter, const QRect &rect);

    // Centred both ways on a transparent background; the painter's font and
    // pen are left as they were.
    static void drawCentredText(QPainter &painter,
                                const QRect &rect,
                                const QString &text,
                                const QFont &font,
                                const QColor &color);
    // Centred in rect.
    static void drawCentredImage(QPainter &painter, const QRect &rect, const QPixmap &image);
    // At the right edge of rect, margin pixels in, vertically centred.
    static void drawRightImage(QPainter &painter,
                               const QRect &rect,
                               const QPixmap &image,
                               int margin);
    // A cell's content: image (when not null) at the right edge as above,
    // text centred in the room the image leaves.
    static void drawTextAndRightImage(QPainter &painter,
                                      const QRect &rect,
                                      const QString &text,
                                      const QPixmap &image,
                                      int margin,
                                      const QFont &font,
                                      const QColor &color);
    // A check mark centred in rect, as tall as a 12-point glyph of the
    // design font (scaled with rect's height) and never taller than rect.
    static void drawCheckMark(QPainter &painter, const QRect &rect, const QColor &color);
};

} // namespace Rlg
