#pragma once

// The data roles a grid model answers for GridDelegate, besides Qt's own:
//
// - Qt::DisplayRole: the text, centred both ways.
// - Qt::FontRole: the text's font; what it does not set (its size, say)
//   comes from the view's font, which is used whole when the role is absent.
// - Qt::ForegroundRole: the text's colour (black when absent).
// - Qt::BackgroundRole: the cell's fill; absent means the grid's own
//   background colour (the palette's base colour).
// - Qt::DecorationRole: a QIcon (or QPixmap) at its own size, centred, or at
//   the right edge when ImageMarginRole is given.
// - Qt::ToolTipRole: the cell's hint.
//
// A grid's selection (which cells are painted as selected, which one is
// framed) is the view's selection model, never a role.

#include <Qt>

namespace Rlg {

namespace GridRole {

enum : int {
    // QColor: a check mark of that colour, centred (drawn over the text).
    CheckMarkRole = Qt::UserRole + 100,
    // int: the decoration stands at the cell's right edge that many
    // (design) pixels in, vertically centred.
    ImageMarginRole,
    // QIcon: a picture stretched over the cell less a one-pixel margin,
    // drawn under the decoration and the text.
    StretchedImageRole,
};

} // namespace GridRole

} // namespace Rlg
