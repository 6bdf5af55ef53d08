#pragma once

// SchemeTreeDelegate: paints the scheme tree's cells. Each level has its fill
// (rows pink, objects yellow, points cyan) framed in the grid colour; rows
// and objects look like header cells, with a raised bevel. The focused node
// takes the window's selected-cell look, a selected point its blue fill.
// Texts are centred; a picture stands at the cell's right edge, or in its
// middle for a point.

#include <QStyledItemDelegate>

namespace Rlg {

class SchemeTreeDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // For the design font; scaled by the view's font.
    static constexpr int RowHeight = 19;
    static constexpr int ImageMargin = 2;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace Rlg
