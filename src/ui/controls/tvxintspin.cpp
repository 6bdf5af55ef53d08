/*
 * Joins a numeric edit box and two arrow buttons into one control and paints the background,
 * suffix and frame around them. The edit box holds the value and its bounds, so the numeric
 * accessors forward to it, while m_lastPosition remembers the value last announced. Arrow buttons
 * go through step() to applyValue(); typing, keys, wheel, drag and setPosition() change the edit
 * box first and reach applyValue() through its valueChanged signal. There the changing handler
 * runs and changed() is emitted, with m_busy keeping the edit box's signal from starting a second
 * round.
 */
#include "ui/controls/tvxintspin.h"

#include "ui/cellpainting.h"
#include "ui/controls/tvxintedit.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <qdrawutil.h>

#include <algorithm>
#include <climits>

namespace Rlg {

namespace {

constexpr int WheelNotch = 120;

// Saturates instead of overflowing: 2147483647 + 10 is added in 64 bits and comes back as
// 2147483647.
int toInt(qint64 value)
{
    return int(std::clamp<qint64>(value, INT_MIN, INT_MAX));
}

} // namespace

TvxIntSpin::TvxIntSpin(QWidget *parent)
    : QWidget(parent)
    , m_edit(new TvxIntEdit(this))
    , m_up(new TvxControlButton(TvxCBType::cbNext, this))
    , m_down(new TvxControlButton(TvxCBType::cbPrev, this))
    , m_buttonColor(palette().color(QPalette::Button))
{
    m_edit->setFrame(false);
    // Focus changes of the edit box reach entered(), exited() and the repaint of the frame through
    // this filter.
    m_edit->installEventFilter(this);
    setFocusProxy(m_edit);
    setFocusPolicy(m_edit->focusPolicy());
    setAttribute(Qt::WA_Hover);

    connect(m_edit, &TvxIntEdit::valueChanged, this, &TvxIntSpin::onEditValueChanged);
    connect(m_up, &TvxControlButton::stepRequested, this, [this] { step(TvxCBType::cbNext); });
    connect(m_down, &TvxControlButton::stepRequested, this, [this] { step(TvxCBType::cbPrev); });

    recolourButtons();
    // The baseline for applyValue(), which emits changed() when the value differs from this one.
    m_lastPosition = m_edit->value();
    resize(sizeHint());
}

int TvxIntSpin::position() const
{
    return m_edit->value();
}

// Assigning the value already held makes the edit box emit nothing, so the changing handler is not
// called either.
void TvxIntSpin::setPosition(int position)
{
    m_edit->setValue(position);
}

int TvxIntSpin::minimum() const
{
    return m_edit->minimum();
}

void TvxIntSpin::setMinimum(int minimum)
{
    m_edit->setMinimum(minimum);
}

int TvxIntSpin::maximum() const
{
    return m_edit->maximum();
}

void TvxIntSpin::setMaximum(int maximum)
{
    m_edit->setMaximum(maximum);
}

void TvxIntSpin::setRange(int minimum, int maximum)
{
    m_edit->setMinimum(minimum);
    m_edit->setMaximum(maximum);
}

int TvxIntSpin::increment() const
{
    return m_edit->increment();
}

void TvxIntSpin::setIncrement(int increment)
{
    m_edit->setIncrement(increment);
}

int TvxIntSpin::digits() const
{
    return m_edit->digits();
}

void TvxIntSpin::setDigits(int digits)
{
    m_edit->setDigits(digits);
}

bool TvxIntSpin::isReadOnly() const
{
    return m_edit->isReadOnly();
}

void TvxIntSpin::setReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
}

void TvxIntSpin::setSuffix(const QString &suffix)
{
    m_suffix = suffix;
    // The suffix takes its room from the edit box and counts in sizeHint(), so both the children
    // and the surrounding layout need an update.
    layoutParts();
    updateGeometry();
    update();
}

QColor TvxIntSpin::color() const
{
    return m_edit->palette().color(QPalette::Base);
}

void TvxIntSpin::setColor(const QColor &color)
{
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Base, color);
    m_edit->setPalette(palette);
    update();
}

// Holds until the next setBorderStyle() or setCtrl3D(): both call recolourButtons(), which
// replaces it.
void TvxIntSpin::setButtonColor(const QColor &color)
{
    m_buttonColor = color;
    m_up->setColor(color);
    m_down->setColor(color);
}

void TvxIntSpin::setBorderColor(const QColor &color)
{
    m_borderColor = color;
    m_up->setBorderColor(color);
    m_down->setBorderColor(color);
    update();
}

void TvxIntSpin::setFocusBorderColor(const QColor &color)
{
    m_focusBorderColor = color;
    update();
}

void TvxIntSpin::setBorderStyle(TvxBorderStyle style)
{
    m_borderStyle = style;
    m_up->setBorderStyle(style);
    m_down->setBorderStyle(style);
    recolourButtons();
    layoutParts();
    update();
}

void TvxIntSpin::setCtrl3D(bool value)
{
    m_ctrl3D = value;
    m_up->setCtrl3D(value);
    m_down->setCtrl3D(value);
    recolourButtons();
    layoutParts();
    update();
}

void TvxIntSpin::recolourButtons()
{
    const QColor face = palette().color(QPalette::Button);
    // The condition is the whole || expression: a 3D or single-line control gets the palette's
    // button face, a flat one without a border takes the edit box's colour.
    m_buttonColor = m_ctrl3D || m_borderStyle == TvxBorderStyle::Single ? face : color();
    m_up->setColor(m_buttonColor);
    m_down->setColor(m_buttonColor);
}

QSize TvxIntSpin::sizeHint() const
{
    // The edit box's height plus the frame, wide enough for five digits.
    const int e = frameWidth();
    const int height = m_edit->sizeHint().height() + 2 * e + 1;
    const int editWidth = m_edit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 6;
    // Adds up what layoutParts() takes off again; the button column is as wide as the control is
    // high. An edit box hint 20 high with a frame of 2 gives a height of 20 + 4 + 1 = 25.
    return {editWidth + suffixWidth() + 2 * e + 2 + height, height};
}

QSize TvxIntSpin::minimumSizeHint() const
{
    return sizeHint();
}

// 3D wins over the border style; its 2 is the thickness of the panel qDrawWinPanel draws.
int TvxIntSpin::frameWidth() const
{
    if (m_ctrl3D) {
        return 2;
    }
    return m_borderStyle == TvxBorderStyle::Single ? 1 : 0;
}

int TvxIntSpin::suffixWidth() const
{
    return m_suffix.isEmpty() ? 0 : m_edit->fontMetrics().horizontalAdvance(m_suffix);
}

void TvxIntSpin::layoutParts()
{
    const int w = width();
    const int h = height();
    const int e = frameWidth();
    // Rounding down leaves a gap between the buttons, one row for an odd height and two for an
    // even one: 25 gives two buttons of 12, 24 gives two of 11.
    const int buttonHeight = (h - 1) / 2;
    m_up->setGeometry(w - h, 0, h, buttonHeight);
    m_down->setGeometry(w - h, h - buttonHeight, h, buttonHeight);
    // One pixel less than the full height, so the frame's bottom line shows.
    m_edit->setGeometry(e,
                        e + 1,
                        std::max(0, w - h - suffixWidth() - 2 * e - 2),
                        std::max(0, h - 2 * e - 1));
}

void TvxIntSpin::resizeEvent(QResizeEvent *)
{
    layoutParts();
}

void TvxIntSpin::changeEvent(QEvent *event)
{
    // The suffix width and the size hint are measured in the edit box's font.
    if (event->type() == QEvent::FontChange) {
        layoutParts();
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

void TvxIntSpin::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect editRect = m_edit->geometry();
    const int buttonsLeft = width() - height();

    // The edit box's colour from its left edge up to the buttons; the button
    // colour under the buttons, where the gap between them shows.
    painter.fillRect(QRect(editRect.left(), 0, buttonsLeft - editRect.left(), height()), color());
    painter.fillRect(QRect(buttonsLeft, 0, height(), height()), m_buttonColor);

    if (!m_suffix.isEmpty()) {
        painter.setFont(m_edit->font());
        painter.setPen(m_edit->palette().color(QPalette::Text));
        // At 100 by 25 with a 3D frame and a suffix 10 wide, the edit box covers columns 2 to 60
        // and the suffix starts at 61, clear of the frame's right side in columns 74 and 75.
        painter.drawText(QRect(editRect.right() + 1,
                               editRect.top(),
                               suffixWidth() + 1,
                               editRect.height()),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         m_suffix);
    }

    // The frame around everything left of the buttons; its right line lies
    // under the buttons' own left edge. Drawn on whole device pixels, so that
    // no scaling loses a side of it.
    const QRect frame(0, 0, buttonsLeft + 1, height());
    if (m_ctrl3D) {
        qDrawWinPanel(&painter, frame, palette(), true);
    } else if (m_borderStyle == TvxBorderStyle::Single) {
        // An invalid focus colour, the default, leaves the frame in m_borderColor with or without
        // the focus.
        const bool focused = m_edit->hasFocus() && m_focusBorderColor.isValid();
        CellPainting::paintFrame(painter, frame, focused ? m_focusBorderColor : m_borderColor);
    }
}

// Runs before the edit box handles the event, so a slot on exited() still sees the old position:
// typed text is taken afterwards, in the edit box's focusOutEvent, and changed() follows then.
bool TvxIntSpin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit) {
        if (event->type() == QEvent::FocusIn) {
            update();
            emit entered();
        } else if (event->type() == QEvent::FocusOut) {
            update();
            emit exited();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TvxIntSpin::step(TvxCBType direction)
{
    if (m_busy || isReadOnly()) {
        return;
    }
    // Held until applyValue() is done, so that onEditValueChanged() ignores the edit box's signal
    // and the step is announced once.
    m_busy = true;
    m_edit->setFocus(Qt::OtherFocusReason);
    const qint64 current = position();
    applyValue(direction == TvxCBType::cbNext ? current + increment() : current - increment());
    m_busy = false;
}

// By now the edit box already holds and shows the value; applyValue() puts it through the changing
// handler afterwards and writes back the result.
void TvxIntSpin::onEditValueChanged(int value)
{
    // A step or a handler's own assignment is already being handled.
    if (m_busy) {
        return;
    }
    m_busy = true;
    applyValue(value);
    m_busy = false;
}

// If 10 is to become 20 and the handler lowers it to 15, changed(15) is emitted; if the handler
// puts 10 back, nothing is. A step against a bound still calls the handler, with both values
// equal.
void TvxIntSpin::applyValue(qint64 requested)
{
    int newValue = m_edit->clamped(toInt(requested));
    if (m_onChanging) {
        m_onChanging(m_lastPosition, newValue);
    }
    m_edit->setValue(newValue);
    // Read back because setValue() clamps the handler's result and the edit box's validate handler
    // may alter it.
    const int now = m_edit->value();
    if (now != m_lastPosition) {
        m_lastPosition = now;
        emit changed(now);
    }
}

void TvxIntSpin::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_dragging = true;
    m_lastMouseY = event->position().toPoint().y();
    event->accept();
}

void TvxIntSpin::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging || !(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const int y = event->position().toPoint().y();
    // y grows downwards, so moving up adds: with an increment of 5, going from 40 to 37 gives +15.
    const qint64 change = qint64(increment()) * (m_lastMouseY - y);
    // Follows the mouse even while the value is stuck at a bound, so turning back takes effect at
    // once.
    m_lastMouseY = y;
    if (change != 0 && !isReadOnly()) {
        setPosition(toInt(position() + change));
    }
    event->accept();
}

void TvxIntSpin::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = false;
    }
    QWidget::mouseReleaseEvent(event);
}

void TvxIntSpin::wheelEvent(QWheelEvent *event)
{
    // The edit box passes the wheel on. Each notch steps by one while the
    // edit box has the focus, else by one increment. A spin edit without the
    // focus leaves the wheel to what lies beneath (the page scrolls): a value
    // never changes because the mouse passed over it.
    if (!hasFocus() && !m_edit->hasFocus()) {
        // A partial notch gathered earlier must not count when the focus returns.
        m_wheelRemainder = 0;
        event->ignore();
        return;
    }
    m_wheelRemainder += event->angleDelta().y();
    // Small deltas add up: three of 50 make 150, which is one notch with 30 kept. Division
    // truncates towards zero, so the other direction mirrors this.
    const int notches = m_wheelRemainder / WheelNotch;
    m_wheelRemainder -= notches * WheelNotch;
    const int stepSize = m_edit->hasFocus() ? 1 : increment();
    if (notches != 0 && !isReadOnly()) {
        setPosition(toInt(position() + qint64(notches) * stepSize));
    }
    event->accept();
}

void TvxIntSpin::enterEvent(QEnterEvent *)
{
    emit mouseEntered();
}

void TvxIntSpin::leaveEvent(QEvent *)
{
    emit mouseLeft();
}

} // namespace Rlg
