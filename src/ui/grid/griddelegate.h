#pragma once

// GridDelegate: paints one cell of a GridView by the painting conventions of
// the window, from the roles of gridroles.h: the fill framed in the grid
// colour (the selected style for a selected cell, a second blue frame for
// the framed current cell), then a stretched picture, the decoration, the
// text and the check mark. Texts are laid out once and kept, by font. Editing
// goes through CellEditor, not through the delegate.

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

#include <utility>

namespace Rlg {

class GridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    // Centred both ways, as CellPainting::drawCentredText.
    void drawText(QPainter &painter,
                  const QRect &rect,
                  const QString &text,
                  const QFont &font,
                  const QColor &color) const;

    // The texts laid out, by font and text: a grid shows a few hundred
    // short texts over and over, and laying each out anew is most of what
    // painting it costs.
    mutable QHash<std::pair<QFont, QString>, QStaticText> m_texts;
};

} // namespace Rlg
