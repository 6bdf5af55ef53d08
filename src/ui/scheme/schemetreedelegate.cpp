/*
 * Paints a tree cell in two layers: first the fill with its frame, then the text and picture over
 * it. The node's level, taken from its index, decides whether the cell gets a bevel and how its
 * content is placed. Colours, text and pictures come from the model's roles, so the delegate holds
 * no state of its own.
 */
#include "ui/scheme/schemetreedelegate.h"

#include "ui/cellpainting.h"
#include "ui/layoutmetrics.h"
#include "ui/scheme/schemetreemodel.h"

#include <QPainter>
#include <QPixmap>

namespace Rlg {

void SchemeTreeDelegate::paint(QPainter *painter,
                               const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    const SchemeTreeModel::Level level = SchemeTreeModel::level(index);
    const QVariant background = index.data(Qt::BackgroundRole);
    // A background supplied by the model wins; the level's own fill is only the fallback.
    const QColor fill = background.isValid() ? background.value<QColor>()
                                             : SchemeTreeModel::levelFill(level);
    const QRect cell = option.rect;
    painter->save();
    if (option.state & QStyle::State_Selected) {
        CellPainting::paintSelectedCell(*painter, cell, fill);
    } else {
        CellPainting::paintPlainCell(*painter, cell, fill);
        if (level == SchemeTreeModel::Level::Row || level == SchemeTreeModel::Level::Object) {
            // A header cell: raised inside its frame.
            const QRect inner = cell.adjusted(1, 1, -2, -2);
            // A cell of 100 by 19 leaves an inner area of 97 by 16. A side of 3 pixels or less
            // leaves nothing to bevel.
            if (inner.width() > 0 && inner.height() > 0) {
                painter->setPen(CellPainting::bevelLight(fill));
                painter->drawLine(inner.topLeft(), inner.topRight());
                painter->drawLine(inner.topLeft(), inner.bottomLeft());
                // Drawn after the light edges, so the two corners they share, bottom left and top
                // right, end up dark.
                painter->setPen(CellPainting::bevelDark(fill));
                painter->drawLine(inner.bottomLeft(), inner.bottomRight());
                painter->drawLine(inner.topRight(), inner.bottomRight());
            }
        }
    }

    const QString text = index.data(Qt::DisplayRole).toString();
    const QPixmap image = index.data(Qt::DecorationRole).value<QPixmap>();
    // A point shows its picture alone; its display text is not painted.
    if (level == SchemeTreeModel::Level::Point) {
        if (!image.isNull()) {
            CellPainting::drawCentredImage(*painter, cell, image);
        }
    } else {
        CellPainting::drawTextAndRightImage(*painter,
                                            cell,
                                            text,
                                            image,
                                            ImageMargin,
                                            option.font,
                                            option.palette.color(QPalette::Text));
    }
    painter->restore();
}

QSize SchemeTreeDelegate::sizeHint(const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // The width stays that of the base class; only the height is replaced, giving rows of equal
    // height whatever they contain.
    size.setHeight(LayoutMetrics(option.font).scaled(RowHeight));
    return size;
}

} // namespace Rlg
