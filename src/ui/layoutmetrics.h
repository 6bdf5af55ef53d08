#pragma once

// LayoutMetrics: the window's sizes (row heights, column widths, buttons)
// were drawn for an 8-point font at 96 dpi, whose line is 13 pixels high.
// LayoutMetrics scales such a size by the line height of the font a widget
// actually uses, so that a larger desktop font widens cells and buttons
// instead of clipping their text. A size never shrinks below the one drawn.
// Screen scaling (the device pixel ratio) needs nothing here: Qt lays out in
// device-independent pixels, and painting honours the ratio.

class QFont;
class QWidget;

namespace Rlg {

class LayoutMetrics
{
public:
    static constexpr int DesignLineHeight = 13;

    explicit LayoutMetrics(const QFont &font);
    explicit LayoutMetrics(const QWidget *widget);

    // size, drawn for the design font, for this font.
    int scaled(int size) const;
    double factor() const { return m_factor; }

private:
    double m_factor = 1.0;
};

} // namespace Rlg
