#pragma once

// TvxIntEdit: the numeric edit box inside the spin edit. It holds an integer
// Value within Min..Max and shows it right-justified, padded with zeros to
// Digits characters. Only "+", "-" and the digits can be typed or pasted (a
// refused character or paste beeps); the typed text becomes the value on
// Enter and when the box loses the focus, and Escape shows the value again.
// However the box gets the focus (a click too), its whole text is selected.
// The stepping keys (Page Up/Down, with Ctrl the bounds, Up/Down by one)
// assign their clamped result at once.

#include <QLineEdit>

#include <functional>
#include <optional>

namespace Rlg {

class TvxIntEdit : public QLineEdit
{
    Q_OBJECT

public:
    // Called when an assignment would change the value; may change newValue.
    using ValidateHandler = std::function<void(int oldValue, int &newValue)>;

    explicit TvxIntEdit(QWidget *parent = nullptr);

    int value() const { return m_value; }
    // Clamps value to minimum()..maximum(), lets the validate handler change
    // the result when it differs from the current value, stores it, shows it
    // and emits valueChanged when the value changed.
    void setValue(int value);

    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    // The bounds are only stored: the current value is not clamped again.
    void setMinimum(int minimum) { m_minimum = minimum; }
    void setMaximum(int maximum) { m_maximum = maximum; }

    int increment() const { return m_increment; }
    void setIncrement(int increment) { m_increment = increment; }

    // The minimum number of characters shown; zeros are put in front.
    int digits() const { return m_digits; }
    void setDigits(int digits);

    void setValidateHandler(ValidateHandler handler) { m_validate = std::move(handler); }

    int clamped(int value) const;

    // Whether the character may be typed: "+", "-", the digits and the
    // control characters other than carriage return.
    virtual bool isValidChar(QChar c) const;
    // Shows the value; the text is replaced only when it differs.
    virtual void UpdateText();
    // The whole text as a decimal integer, or nothing when it is not one.
    virtual std::optional<int> TextValue() const;

    // Takes the typed text as the value; text that is not a number beeps and
    // shows the value again.
    void convertText();

    // The short refusal sound (also reported through beeped()).
    void beep();

signals:
    void valueChanged(int value);
    void beeped();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_value = 0;
    int m_minimum = 0;
    int m_maximum = 100;
    int m_increment = 1;
    int m_digits = 0;
    ValidateHandler m_validate;
    // From a focusing click until its release: the whole text stays selected.
    bool m_keepSelection = false;
};

} // namespace Rlg
