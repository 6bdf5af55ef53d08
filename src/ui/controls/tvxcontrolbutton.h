#pragma once

// TvxControlButton: one arrow button of the spin edit (cbNext points up,
// cbPrev down). Pressing it fires stepRequested at once, again after 400 ms
// and then every 100 ms while it stays pressed; releasing stops the repeat.

#include <QColor>
#include <QWidget>

class QTimer;

namespace Rlg {

enum class TvxCBType { cbPrev = 0, cbNext = 1 };
enum class TvxBorderStyle { None, Single };

class TvxControlButton : public QWidget
{
    Q_OBJECT

public:
    static constexpr int FirstRepeatDelay = 400;
    static constexpr int RepeatInterval = 100;

    explicit TvxControlButton(TvxCBType type, QWidget *parent = nullptr);

    TvxCBType ButtonType() const { return m_type; }

    bool isCtrl3D() const { return m_ctrl3D; }
    void setCtrl3D(bool value);
    TvxBorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(TvxBorderStyle style);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &color);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    bool isPressed() const { return m_pressed; }
    // The auto-repeat timer, null until the button was first pressed.
    QTimer *repeatTimer() const { return m_timer; }

    QSize sizeHint() const override;

signals:
    void stepRequested();
    void mouseEntered();
    void mouseLeft();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void repeat();
    void release();

    TvxCBType m_type;
    bool m_ctrl3D = true;
    TvxBorderStyle m_borderStyle = TvxBorderStyle::Single;
    QColor m_borderColor = Qt::black;
    QColor m_color;
    bool m_pressed = false;
    QTimer *m_timer = nullptr;
};

} // namespace Rlg
