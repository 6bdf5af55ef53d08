/*
 * Prepares a copy of the cell's style option and leaves the painting itself to the grid delegate.
 */
#include "ui/pages/plantreedelegate.h"

#include "ui/cellpainting.h"
#include "ui/layoutmetrics.h"

namespace Rlg {

void PlanTreeDelegate::paint(QPainter *painter,
                             const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    // The column count is asked of the cell's own parent, so plan and entry rows each find their
    // last column.
    const bool lastColumn = index.column() == index.model()->columnCount(index.parent()) - 1;
    cell.rect = CellPainting::gridCellRect(option.rect, lastColumn, false);
    cell.state &= ~QStyle::State_HasFocus;
    GridDelegate::paint(painter, cell, index);
}

QSize PlanTreeDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = GridDelegate::sizeHint(option, index);
    // Only the height is replaced; the width stays what the grid delegate computed.
    size.setHeight(LayoutMetrics(option.font).scaled(RowHeight));
    return size;
}

} // namespace Rlg
