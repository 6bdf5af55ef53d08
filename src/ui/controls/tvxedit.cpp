/*
 * A line edit that replaces the style's frame with a one-pixel border of its own, whose colour
 * depends on the keyboard focus.
 */
#include "ui/controls/tvxedit.h"

#include "ui/cellpainting.h"

#include <QPainter>

namespace Rlg {

TvxEdit::TvxEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setFrame(false);
    // The border's pixel and one of air on each side; two more at the sides.
    setTextMargins(3, 2, 3, 2);
}

void TvxEdit::setBorderColor(const QColor &color)
{
    m_borderColor = color;
    update();
}

void TvxEdit::setFocusBorderColor(const QColor &color)
{
    m_focusBorderColor = color;
    update();
}

QColor TvxEdit::currentBorderColor() const
{
    return hasFocus() ? m_focusBorderColor : m_borderColor;
}

void TvxEdit::paintEvent(QPaintEvent *event)
{
    // The base class paints first, so that its background does not cover the border.
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    CellPainting::paintFrame(painter, rect(), currentBorderColor());
}

void TvxEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // The border colour is chosen while painting, so a focus change needs a repaint to show.
    update();
}

void TvxEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    update();
}

} // namespace Rlg
