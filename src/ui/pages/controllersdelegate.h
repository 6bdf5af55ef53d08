#pragma once

// ControllersDelegate: paints the cells of the controllers tree the way all
// grids and trees of the window are painted: the row's fill framed in the
// grid colour (a frame only where the model gives no fill), the selected
// style for the selected row, text centred, an image at the cell's right
// edge. Rows are 19 pixels high in the font the layout was drawn for and grow
// with the font.

#include <QStyledItemDelegate>

namespace Rlg {

class ControllersDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int RowHeight = 19;
    static constexpr int ImageMargin = 2;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    static int rowHeight(const QFont &font);
};

} // namespace Rlg
