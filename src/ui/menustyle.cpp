/*
 * Measures and paints menu entries itself and passes other elements, primitives and metrics on to
 * the base style. sizeFromContents gives an entry its size and drawControl fills the rectangle
 * that comes of it, so both use the same font, caption and shortcut split and gaps; a change to
 * one needs the other to follow. The panel's fill and border are drawn apart from the entries, in
 * drawPrimitive. No state is kept between calls, so one object can serve several menus.
 */
#include "ui/menustyle.h"

#include <QMenu>
#include <QPainter>
#include <QStyleOptionMenuItem>

namespace Rlg {

namespace {

constexpr int TextGap = 4;
constexpr int SeparatorRightMargin = 5;
constexpr int SubmenuArrowWidth = 12;

// Caption and shortcut arrive in one string parted by a tab: "Open\tCtrl+O" gives "Open" here and
// "Ctrl+O" in shortcutOf. Without a tab the whole text is the caption and the shortcut is empty.
QString captionOf(const QStyleOptionMenuItem &item)
{
    const qsizetype tab = item.text.indexOf(u'\t');
    return tab < 0 ? item.text : item.text.left(tab);
}

QString shortcutOf(const QStyleOptionMenuItem &item)
{
    const qsizetype tab = item.text.indexOf(u'\t');
    return tab < 0 ? QString() : item.text.mid(tab + 1);
}

// Used for measuring as well as painting: a bold caption is usually wider, and measured in the
// plain font it could run out of its room.
QFont entryFont(const QStyleOptionMenuItem &item)
{
    QFont font = item.font;
    if (item.checked) {
        font.setBold(true);
    }
    return font;
}

} // namespace

MenuStyle::MenuStyle(QObject *parent)
    : QProxyStyle()
{
    // QProxyStyle's constructor takes a base style, not a parent, so the parent is set afterwards.
    setParent(parent);
}

void MenuStyle::apply(QMenu *menu)
{
    // A widget does not take ownership of its style, so this object must outlive the menus it is
    // given to.
    menu->setStyle(this);
}

void MenuStyle::drawControl(ControlElement element,
                            const QStyleOption *option,
                            QPainter *painter,
                            const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (element != CE_MenuItem || !item) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const QRect r = item->rect;
    const bool enabled = item->state & State_Enabled;
    const bool selected = item->state & State_Selected;
    // The image column is square: in an entry 24 pixels high it is 24 wide, and the caption starts
    // 24 + 4 = 28 pixels from the left edge.
    const int imageWidth = r.height();

    painter->save();
    // A disabled entry keeps the plain background even while it is selected.
    painter->fillRect(r, selected && enabled ? selectedBackground() : background());

    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        const int y = r.top() + r.height() / 2;
        painter->setPen(QColor(160, 160, 160));
        painter->drawLine(r.left() + imageWidth + TextGap, y, r.right() - SeparatorRightMargin, y);
        painter->restore();
        return;
    }

    // Disabled is tested before selected, to match the fill above. The colour also serves the dot
    // and the submenu arrow.
    QColor text = Qt::black;
    if (!enabled) {
        text = Qt::gray;
    } else if (selected) {
        text = item->palette.color(QPalette::HighlightedText);
    }

    const QRect imageRect(r.left(), r.top(), imageWidth, r.height());
    if (!item->icon.isNull()) {
        const int extent = pixelMetric(PM_SmallIconSize, option, widget);
        const QPixmap pixmap = item->icon.pixmap(QSize(extent, extent),
                                                 painter->device()->devicePixelRatio(),
                                                 enabled ? QIcon::Normal : QIcon::Disabled);
        // The pixmap may be smaller than asked for and is counted in device pixels, so it is
        // centred by its logical size: at a ratio of 2, 32 device pixels take up 16.
        const QSize size = pixmap.deviceIndependentSize().toSize();
        painter->drawPixmap(imageRect.left() + (imageRect.width() - size.width()) / 2,
                            imageRect.top() + (imageRect.height() - size.height()) / 2,
                            pixmap);
    } else if (item->checked) {
        // Entries of a choice group have no image of their own: a dot marks
        // the chosen one.
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(text);
        const int d = std::max(4, imageWidth / 4);
        // QRect::center names a whole pixel; the added half reaches its middle. In a column 23
        // wide from 0 the centre is 11 and d is 5, so the dot runs from 9 to 14 with 9 pixels free
        // on either side.
        painter->drawEllipse(QRectF(imageRect.center().x() - d / 2.0 + 0.5,
                                    imageRect.center().y() - d / 2.0 + 0.5,
                                    d,
                                    d));
    }

    const QFont font = entryFont(*item);
    painter->setFont(font);
    painter->setPen(text);
    const QRect textRect = r.adjusted(imageWidth + TextGap, 0, 0, 0);
    painter->drawText(textRect,
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
                      captionOf(*item));
    const QString shortcut = shortcutOf(*item);
    if (!shortcut.isEmpty()) {
        const int margin = QFontMetrics(font).horizontalAdvance(QStringLiteral("WW"));
        painter->drawText(r.adjusted(0, 0, -margin, 0),
                          Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                          shortcut);
    }
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
        QStyleOptionMenuItem arrow = *item;
        arrow.rect = QRect(r.right() - SubmenuArrowWidth, r.top(), SubmenuArrowWidth, r.height());
        // Both roles are set so that the arrow matches the caption whichever of the two the base
        // style draws with.
        arrow.palette.setColor(QPalette::ButtonText, text);
        arrow.palette.setColor(QPalette::WindowText, text);
        QProxyStyle::drawPrimitive(PE_IndicatorArrowRight, &arrow, painter, widget);
    }
    painter->restore();
}

void MenuStyle::drawPrimitive(PrimitiveElement element,
                              const QStyleOption *option,
                              QPainter *painter,
                              const QWidget *widget) const
{
    if (element == PE_PanelMenu) {
        painter->fillRect(option->rect, background());
        painter->save();
        painter->setPen(QColor(160, 160, 160));
        // A one-pixel pen draws the right and bottom lines just past the rectangle, so it is cut
        // by one to keep the border inside.
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
        return;
    }
    if (element == PE_FrameMenu) {
        // The border was drawn with the panel; the base style would add a second one.
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

QSize MenuStyle::sizeFromContents(ContentsType type,
                                  const QStyleOption *option,
                                  const QSize &size,
                                  const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (type != CT_MenuItem || !item) {
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        // An odd height leaves three pixels above and three below the line.
        return {size.width(), 7};
    }
    const QFontMetrics metrics(entryFont(*item));
    // With text 17 pixels high and 16-pixel icons this is max(23, 20) = 23. The width below starts
    // with the height because the image column is as wide as the entry is high.
    const int height = std::max(metrics.height() + 6, pixelMetric(PM_SmallIconSize) + 4);
    int width = height + TextGap + metrics.horizontalAdvance(captionOf(*item)) + 2 * TextGap;
    const QString shortcut = shortcutOf(*item);
    if (!shortcut.isEmpty()) {
        // One "WW" is the margin right of the shortcut; the other keeps the shortcut apart from
        // the caption.
        width += metrics.horizontalAdvance(shortcut)
                 + 2 * metrics.horizontalAdvance(QStringLiteral("WW"));
    }
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
        width += SubmenuArrowWidth + TextGap;
    }
    return {width, height};
}

int MenuStyle::pixelMetric(PixelMetric metric,
                           const QStyleOption *option,
                           const QWidget *widget) const
{
    switch (metric) {
    case PM_MenuPanelWidth:
        // Leaves room for the one-pixel border that drawPrimitive paints.
        return 1;
    case PM_MenuHMargin:
    case PM_MenuVMargin:
        return 1;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

} // namespace Rlg
