#pragma once

// TvxIntSpin: the program's integer spin edit, used for every number the user
// types or steps. It is a numeric edit box on the left, an optional suffix
// right after it ("с") and two arrow buttons stacked at the right edge. The
// value (Position) always lies within minimum()..maximum() and changes by
// typing (taken on Enter or when leaving the box), by the arrow buttons with
// auto-repeat, by the keys of the edit box, by the mouse wheel and by
// dragging the mouse vertically over the control's frame.
//
// Every change of the value, from the user or from setPosition, passes the
// changing handler (which may alter the new value) and ends with changed()
// when the value differs from the one before. The control owns its edit box
// and buttons as Qt children.

#include "ui/controls/tvxcontrolbutton.h"

#include <QColor>
#include <QWidget>

#include <functional>

namespace Rlg {

class TvxIntEdit;

class TvxIntSpin : public QWidget
{
    Q_OBJECT

public:
    using ChangingHandler = std::function<void(int oldValue, int &newValue)>;

    explicit TvxIntSpin(QWidget *parent = nullptr);

    int position() const;
    // Clamps; the changing handler and changed() follow as for the user's
    // changes.
    void setPosition(int position);

    // Assigning a bound does not clamp the current value.
    int minimum() const;
    void setMinimum(int minimum);
    int maximum() const;
    void setMaximum(int maximum);
    void setRange(int minimum, int maximum);
    int increment() const;
    void setIncrement(int increment);
    int digits() const;
    void setDigits(int digits);
    // A read-only spin edit shows its value; the user cannot change it.
    bool isReadOnly() const;
    void setReadOnly(bool readOnly);

    QString suffix() const { return m_suffix; }
    void setSuffix(const QString &suffix);

    // The edit box's colour.
    QColor color() const;
    void setColor(const QColor &color);
    QColor buttonColor() const { return m_buttonColor; }
    void setButtonColor(const QColor &color);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &color);
    // When valid, the frame takes this colour while the edit box has the
    // focus (the settings strip outlines its spin edits in blue).
    QColor focusBorderColor() const { return m_focusBorderColor; }
    void setFocusBorderColor(const QColor &color);
    TvxBorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(TvxBorderStyle style);
    bool isCtrl3D() const { return m_ctrl3D; }
    void setCtrl3D(bool value);

    void setOnChanging(ChangingHandler handler) { m_onChanging = std::move(handler); }

    TvxIntEdit *edit() const { return m_edit; }
    TvxControlButton *upButton() const { return m_up; }
    TvxControlButton *downButton() const { return m_down; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void changed(int position);
    void entered();
    void exited();
    void mouseEntered();
    void mouseLeft();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void step(TvxCBType direction);
    void onEditValueChanged(int value);
    void applyValue(qint64 requested);
    void layoutParts();
    int frameWidth() const;
    int suffixWidth() const;
    void recolourButtons();

    TvxIntEdit *m_edit;
    TvxControlButton *m_up;
    TvxControlButton *m_down;
    bool m_busy = false;
    int m_lastPosition = 0;
    QString m_suffix;
    QColor m_buttonColor;
    QColor m_borderColor = Qt::black;
    QColor m_focusBorderColor;
    TvxBorderStyle m_borderStyle = TvxBorderStyle::Single;
    bool m_ctrl3D = true;
    bool m_dragging = false;
    int m_lastMouseY = 0;
    int m_wheelRemainder = 0;
    ChangingHandler m_onChanging;
};

} // namespace Rlg
