/*
 * Paints a grid cell from the data roles of its index, layer over layer: fill, focus frame,
 * stretched image, decoration, text and check mark. A decoration with a margin also narrows the
 * rectangle the text is centred in. Laid-out texts stay in m_texts between paints, keyed by font
 * and text, so a cell painted again usually needs no new text layout.
 */
#include "ui/grid/griddelegate.h"

#include "ui/cellpainting.h"
#include "ui/grid/gridroles.h"
#include "ui/layoutmetrics.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace Rlg {

namespace {

// Of a brush only the colour counts, not its pattern. The fallback serves a missing value only: a
// valid one that does not convert to QColor gives an invalid colour.
QColor colorOf(const QVariant &value, const QColor &fallback)
{
    if (value.userType() == QMetaType::QBrush) {
        return value.value<QBrush>().color();
    }
    return value.isValid() ? value.value<QColor>() : fallback;
}

// Device pixels per pixel of the painter. The painter's device transform
// holds the device pixel ratio already; asking the device (a widget) for it
// looks its screen up, once per cell.
qreal pixelRatio(const QPainter &painter)
{
    const qreal ratio = painter.deviceTransform().m11();
    // m11 is 0 under a quarter turn and negative when mirrored; neither can serve as a pixmap's
    // ratio.
    return ratio > 0 ? ratio : 1.0;
}

// Draws a QIcon or QPixmap into rect: centred at its own size, or stretched.
void drawImage(QPainter &painter, const QVariant &image, const QRect &rect, bool stretched)
{
    if (image.userType() == QMetaType::QIcon) {
        const QIcon icon = image.value<QIcon>();
        if (stretched) {
            // For a rect of 30 x 20 at ratio 2 the icon is asked for 60 x 40 device pixels, which
            // keeps it sharp. It may return a smaller pixmap, which drawing into rect then
            // stretches.
            painter.drawPixmap(rect, icon.pixmap(rect.size(), pixelRatio(painter)));
        } else {
            icon.paint(&painter, rect, Qt::AlignCenter);
        }
    } else if (image.userType() == QMetaType::QPixmap) {
        const QPixmap pixmap = image.value<QPixmap>();
        if (stretched) {
            painter.drawPixmap(rect, pixmap);
        } else {
            CellPainting::drawCentredImage(painter, rect, pixmap);
        }
    }
}

} // namespace

void GridDelegate::paint(QPainter *painter,
                         const QStyleOptionViewItem &option,
                         const QModelIndex &index) const
{
    const QRect &rect = option.rect;
    const QColor fill = colorOf(index.data(Qt::BackgroundRole),
                                option.palette.color(QPalette::Base));
    if (option.state & QStyle::State_Selected) {
        CellPainting::paintSelectedCell(*painter, rect, fill);
    } else {
        CellPainting::paintPlainCell(*painter, rect, fill);
    }
    if (option.state & QStyle::State_HasFocus) {
        CellPainting::paintFocusFrame(*painter, rect);
    }

    const QVariant stretched = index.data(GridRole::StretchedImageRole);
    if (stretched.isValid()) {
        // One pixel in on each side, so the cell's outermost pixels stay as painted above.
        drawImage(*painter, stretched, rect.adjusted(1, 1, -1, -1), true);
    }

    // Text beside an image at the right edge is centred in what is left.
    QRect textRect = rect;
    const QVariant decoration = index.data(Qt::DecorationRole);
    if (decoration.isValid()) {
        const QVariant margin = index.data(GridRole::ImageMarginRole);
        if (margin.isValid()) {
            // An image of its own size at the right edge.
            const int inset = LayoutMetrics(option.font).scaled(margin.toInt());
            QRect box = rect;
            if (decoration.userType() == QMetaType::QIcon) {
                const QSize size = decoration.value<QIcon>().actualSize(rect.size());
                // QRect::right() is the last pixel inside, hence the + 1. In a cell from 0 to 99
                // with an inset of 4, a 16 pixel icon gets the box 80 to 95, and the text keeps 0
                // to 79.
                box.setLeft(rect.right() + 1 - inset - size.width());
                box.setWidth(size.width());
            } else {
                const QPixmap pixmap = decoration.value<QPixmap>();
                // The device-independent width is in the units of rect: a pixmap 32 pixels wide at
                // ratio 2 takes 16.
                box.setLeft(rect.right() + 1 - inset - int(pixmap.deviceIndependentSize().width()));
            }
            drawImage(*painter, decoration, box, false);
            textRect.setRight(box.left() - 1);
        } else {
            // Without a margin the image is centred in the whole cell and the text is drawn over
            // it.
            drawImage(*painter, decoration, rect, false);
        }
    }

    const QString text = index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty()) {
        // A role font that sets only bold keeps the family and size of the option's font.
        const QVariant font = index.data(Qt::FontRole);
        drawText(*painter,
                 textRect,
                 text,
                 font.isValid() ? font.value<QFont>().resolve(option.font) : option.font,
                 colorOf(index.data(Qt::ForegroundRole), Qt::black));
    }

    const QVariant mark = index.data(GridRole::CheckMarkRole);
    if (mark.isValid()) {
        CellPainting::drawCheckMark(*painter, rect, mark.value<QColor>());
    }
}

void GridDelegate::drawText(QPainter &painter,
                            const QRect &rect,
                            const QString &text,
                            const QFont &font,
                            const QColor &color) const
{
    // More texts than a grid holds are not kept.
    constexpr qsizetype MostTexts = 8192;
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    painter.setBackgroundMode(Qt::TransparentMode);
    // The font is read back from the painter, so the key holds the same font that prepare() gets
    // below.
    const std::pair key(painter.font(), text);
    auto laidOut = m_texts.constFind(key);
    if (laidOut == m_texts.constEnd()) {
        if (m_texts.size() >= MostTexts) {
            // A full cache is emptied whole; the texts still in view are laid out again as their
            // cells are next painted.
            m_texts.clear();
        }
        QStaticText staticText(text);
        // Otherwise QStaticText would guess the format, and a text that looks like HTML would lose
        // its tags.
        staticText.setTextFormat(Qt::PlainText);
        staticText.setPerformanceHint(QStaticText::AggressiveCaching);
        // Lays the text out in the painter's font now, since size() is read for the centring
        // before anything is drawn.
        staticText.prepare(painter.deviceTransform(), painter.font());
        laidOut = m_texts.insert(key, staticText);
    }
    const QSizeF size = laidOut->size();
    // A text 120 wide in a rect 100 wide starts 10 pixels left of it and overhangs both sides
    // alike.
    painter.drawStaticText(QPointF(rect.left() + (rect.width() - size.width()) / 2,
                                   rect.top() + (rect.height() - size.height()) / 2),
                           *laidOut);
    painter.restore();
}

} // namespace Rlg
