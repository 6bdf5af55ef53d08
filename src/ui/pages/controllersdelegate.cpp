/*
 * Paints a tree cell in layers, the fill and frame first and the text and image over them, from
 * what the model gives for the background, display and decoration roles. The row height depends on
 * the font alone and is static, so a caller can work out the height of the tree without a delegate
 * object.
 */
#include "ui/pages/controllersdelegate.h"

#include "ui/cellpainting.h"
#include "ui/layoutmetrics.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace Rlg {

void ControllersDelegate::paint(QPainter *painter,
                                const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    const bool lastColumn = index.column() == index.model()->columnCount(index.parent()) - 1;
    const QRect cell = CellPainting::gridCellRect(option.rect, lastColumn, false);
    const QVariant background = index.data(Qt::BackgroundRole);
    const bool selected = option.state & QStyle::State_Selected;

    painter->save();
    // Selection is tested first. A selected cell without a fill of its own takes the palette's
    // base colour, while an unselected one gets just the frame.
    if (selected) {
        const QColor fill = background.isValid() ? background.value<QColor>()
                                                 : option.palette.color(QPalette::Base);
        CellPainting::paintSelectedCell(*painter, cell, fill);
    } else if (background.isValid()) {
        CellPainting::paintPlainCell(*painter, cell, background.value<QColor>());
    } else {
        CellPainting::paintFrame(*painter, cell);
    }

    CellPainting::drawTextAndRightImage(*painter,
                                        option.rect,
                                        index.data(Qt::DisplayRole).toString(),
                                        index.data(Qt::DecorationRole).value<QPixmap>(),
                                        ImageMargin,
                                        option.font,
                                        option.palette.color(QPalette::Text));
    painter->restore();
}

QSize ControllersDelegate::sizeHint(const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // The base class's width is kept, but its height would vary with the cell's content; the tree
    // is set to uniform row heights and needs them equal.
    size.setHeight(rowHeight(option.font));
    return size;
}

int ControllersDelegate::rowHeight(const QFont &font)
{
    // The drawn height, scaled with the font, and never less than a line of
    // text with a pixel of air and the frame above and below.
    return std::max(LayoutMetrics(font).scaled(RowHeight), QFontMetrics(font).height() + 4);
}

} // namespace Rlg
