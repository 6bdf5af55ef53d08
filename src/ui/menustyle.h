#pragma once

// MenuStyle: the look of every menu of the main window. An entry is light
// grey, blue when selected; disabled text is grey, a checked entry bold. The
// left part, one entry height wide, holds the entry's image; the caption
// follows in one line and the shortcut stands right-aligned, "WW" wide in
// from the edge. A separator is a line from the caption's start to 5 pixels
// from the right edge. Everything else is the application's style.

#include <QProxyStyle>

class QMenu;

namespace Rlg {

class MenuStyle : public QProxyStyle
{
    Q_OBJECT

public:
    explicit MenuStyle(QObject *parent = nullptr);

    static QColor background() { return {238, 238, 238}; }
    static QColor selectedBackground() { return {56, 110, 244}; }

    // Gives the menu this look (menus do not pass a style on to submenus).
    void apply(QMenu *menu);

    void drawControl(ControlElement element,
                     const QStyleOption *option,
                     QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element,
                       const QStyleOption *option,
                       QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type,
                           const QStyleOption *option,
                           const QSize &size,
                           const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric,
                    const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
};

} // namespace Rlg
