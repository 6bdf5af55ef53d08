#pragma once

// TvxEdit: the program's plain edit box: a one-pixel border in the outline
// colour that turns to the focus colour while the box has the focus, with a
// little room between the border and the text. Drawn by the box itself, so
// it looks the same under every style and costs no style sheet.

#include <QColor>
#include <QLineEdit>

namespace Rlg {

class TvxEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TvxEdit(QWidget *parent = nullptr);

    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &color);
    QColor focusBorderColor() const { return m_focusBorderColor; }
    void setFocusBorderColor(const QColor &color);

    // The colour the border has now.
    QColor currentBorderColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QColor m_borderColor = Qt::black;
    QColor m_focusBorderColor = Qt::blue;
};

} // namespace Rlg
