#include "ui/controls/tvxintedit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QValidator>

#include <algorithm>
#include <climits>

namespace Rlg {

namespace {

// Refuses, with the beep, any text holding a character the edit box does not
// take, so a paste is refused as a whole and a typed character is dropped.
class CharValidator : public QValidator
{
public:
    explicit CharValidator(TvxIntEdit *edit)
        : QValidator(edit)
        , m_edit(edit)
    {}

    State validate(QString &input, int &) const override
    {
        for (const QChar c : std::as_const(input)) {
            if (c.unicode() < 32 || !m_edit->isValidChar(c)) {
                m_edit->beep();
                return Invalid;
            }
        }
        return Acceptable;
    }

private:
    TvxIntEdit *m_edit;
};

} // namespace

TvxIntEdit::TvxIntEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new CharValidator(this));
    UpdateText();
}

void TvxIntEdit::setValue(int value)
{
    int newValue = clamped(value);
    if (newValue != m_value && m_validate) {
        m_validate(m_value, newValue);
    }
    const bool changed = newValue != m_value;
    m_value = newValue;
    UpdateText();
    if (changed) {
        emit valueChanged(m_value);
    }
}

void TvxIntEdit::setDigits(int digits)
{
    m_digits = digits;
    UpdateText();
}

int TvxIntEdit::clamped(int value) const
{
    // Written out rather than std::clamp: the bounds may cross, and then the
    // upper one wins, as it always has for this control.
    if (value < m_minimum) {
        value = m_minimum;
    }
    if (value > m_maximum) {
        value = m_maximum;
    }
    return value;
}

bool TvxIntEdit::isValidChar(QChar c) const
{
    if (c == u'+' || c == u'-' || (c >= u'0' && c <= u'9')) {
        return true;
    }
    return c.unicode() < 32 && c != u'\r';
}

void TvxIntEdit::UpdateText()
{
    QString shown = QString::number(m_value);
    if (shown.size() < m_digits) {
        shown.prepend(QString(m_digits - shown.size(), u'0'));
    }
    if (text() != shown) {
        setText(shown);
    }
}

std::optional<int> TvxIntEdit::TextValue() const
{
    bool ok = false;
    const int parsed = text().toInt(&ok, 10);
    if (!ok) {
        return std::nullopt;
    }
    return parsed;
}

void TvxIntEdit::convertText()
{
    if (const std::optional<int> parsed = TextValue()) {
        // setValue shows the value in its own form even when it stays ("+5"
        // as 5, 300 as the maximum).
        setValue(*parsed);
        return;
    }
    beep();
    UpdateText();
}

void TvxIntEdit::beep()
{
    QApplication::beep();
    emit beeped();
}

void TvxIntEdit::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool plain = modifiers == Qt::NoModifier;
    const bool ctrl = modifiers == Qt::ControlModifier;
    std::optional<qint64> target;
    switch (event->key()) {
    case Qt::Key_PageUp:
        if (ctrl) {
            target = m_maximum;
        } else if (plain) {
            target = qint64(m_value) + m_increment;
        }
        break;
    case Qt::Key_PageDown:
        if (ctrl) {
            target = m_minimum;
        } else if (plain) {
            target = qint64(m_value) - m_increment;
        }
        break;
    case Qt::Key_Up:
        if (plain) {
            target = qint64(m_value) + 1;
        }
        break;
    case Qt::Key_Down:
        if (plain) {
            target = qint64(m_value) - 1;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (plain) {
            convertText();
            event->accept();
            return;
        }
        break;
    case Qt::Key_Escape:
        if (plain) {
            UpdateText();
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    if (target) {
        // A read-only box shows its value but never takes one from the user.
        if (!isReadOnly()) {
            setValue(int(std::clamp<qint64>(*target, INT_MIN, INT_MAX)));
        }
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TvxIntEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    selectAll();
    // The click that brings the focus would put the cursor where it fell;
    // the text stays selected instead, so typing replaces the value.
    m_keepSelection = event->reason() == Qt::MouseFocusReason;
}

void TvxIntEdit::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    if (m_keepSelection) {
        selectAll();
    }
}

void TvxIntEdit::mouseMoveEvent(QMouseEvent *event)
{
    // A hand's tremble while the focusing click is held does not undo it.
    if (!m_keepSelection) {
        QLineEdit::mouseMoveEvent(event);
    }
}

void TvxIntEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    m_keepSelection = false;
}

void TvxIntEdit::focusOutEvent(QFocusEvent *event)
{
    // Switching to another window or opening a menu is not leaving the box.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        convertText();
    }
    QLineEdit::focusOutEvent(event);
}

} // namespace Rlg
