#pragma once

// GridDelegate: paints one cell of a GridView by the painting conventions of
// the window, from the roles of gridroles.h: the fill framed in the grid
// colour (the selected style for a selected cell, a second blue frame for
// the framed current cell), then a stretched picture, the decoration, the
// text and the check mark. Editing goes through CellEditor, not through the
// delegate.

#include <QStyledItemDelegate>

namespace Rlg {

class GridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

} // namespace Rlg
