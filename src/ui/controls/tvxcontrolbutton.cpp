/*
 * Paints an arrow button and turns a held left mouse button into a series of steps. A press emits
 * the first step and starts the timer, repeat emits the following ones, and release ends the
 * series; m_pressed links them and also selects the sunken look.
 */
#include "ui/controls/tvxcontrolbutton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <qdrawutil.h>

namespace Rlg {

TvxControlButton::TvxControlButton(TvxCBType type, QWidget *parent)
    : QWidget(parent)
    , m_type(type)
    , m_color(palette().color(QPalette::Button))
{
    resize(20, 10);
    setFocusPolicy(Qt::NoFocus);
}

void TvxControlButton::setCtrl3D(bool value)
{
    m_ctrl3D = value;
    update();
}

void TvxControlButton::setBorderStyle(TvxBorderStyle style)
{
    m_borderStyle = style;
    update();
}

void TvxControlButton::setBorderColor(const QColor &color)
{
    m_borderColor = color;
    update();
}

void TvxControlButton::setColor(const QColor &color)
{
    m_color = color;
    update();
}

QSize TvxControlButton::sizeHint() const
{
    return {20, 10};
}

void TvxControlButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = rect();
    painter.fillRect(area, m_color);

    // The arrow: a triangle about half the button's height, centred, moved
    // one pixel right and down while pressed.
    const int h = std::max(2, (area.height() * 2 + 2) / 5);
    // The odd width puts the tip over the middle pixel. At the default 20 by 10, h is 22 / 5 = 4
    // and w is 7, so the origin lies at (6.5, 3).
    const int w = 2 * h - 1;
    QPointF origin(area.left() + (area.width() - w) / 2.0, area.top() + (area.height() - h) / 2.0);
    if (m_pressed) {
        origin += QPointF(1, 1);
    }
    QPainterPath arrow;
    if (m_type == TvxCBType::cbNext) {
        arrow.moveTo(origin.x(), origin.y() + h);
        arrow.lineTo(origin.x() + w, origin.y() + h);
        arrow.lineTo(origin.x() + w / 2.0, origin.y());
    } else {
        arrow.moveTo(origin.x(), origin.y());
        arrow.lineTo(origin.x() + w, origin.y());
        arrow.lineTo(origin.x() + w / 2.0, origin.y() + h);
    }
    arrow.closeSubpath();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(arrow,
                     palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                     QPalette::ButtonText));
    painter.setRenderHint(QPainter::Antialiasing, false);

    // The 3D panel takes precedence: border style and colour show only while it is off.
    if (m_ctrl3D) {
        qDrawWinPanel(&painter, area, palette(), m_pressed);
    } else if (m_borderStyle == TvxBorderStyle::Single) {
        painter.setPen(m_borderColor);
        // A one-pixel outline reaches one pixel beyond its rectangle at the right and bottom,
        // hence the smaller one.
        painter.drawRect(area.adjusted(0, 0, -1, -1));
        if (m_pressed) {
            painter.setPen(palette().color(QPalette::Dark));
            painter.drawLine(area.left() + 1, area.top() + 1, area.right() - 1, area.top() + 1);
            painter.drawLine(area.left() + 1, area.top() + 1, area.left() + 1, area.bottom() - 1);
        }
    }
}

void TvxControlButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_pressed) {
        event->ignore();
        return;
    }
    m_pressed = true;
    if (!m_timer) {
        m_timer = new QTimer(this);
        connect(m_timer, &QTimer::timeout, this, &TvxControlButton::repeat);
    }
    // The timer is kept between presses and may still have the short interval from the last
    // repeat, so the long first delay is set again.
    m_timer->setInterval(FirstRepeatDelay);
    m_timer->start();
    update();
    // Emitted last, so that a receiver already finds the button pressed and the timer running.
    emit stepRequested();
}

void TvxControlButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        release();
    }
}

void TvxControlButton::enterEvent(QEnterEvent *)
{
    emit mouseEntered();
}

void TvxControlButton::leaveEvent(QEvent *)
{
    emit mouseLeft();
}

void TvxControlButton::repeat()
{
    // From the first timeout on the short interval holds: steps come at 0, 400, 500 and 600 ms.
    m_timer->setInterval(RepeatInterval);
    // The release normally stops the timer; a hidden or disabled button never
    // sees it, so it stops here.
    if (!m_pressed || !isVisible() || !isEnabled()) {
        release();
        return;
    }
    emit stepRequested();
}

void TvxControlButton::release()
{
    m_pressed = false;
    // No timer exists when a release arrives before the first accepted press.
    if (m_timer) {
        m_timer->stop();
    }
    update();
}

} // namespace Rlg
