/*
 * Computes the scale factor from the font's line height: a 26-pixel line gives 2.0, making 40 into
 * 80; shorter lines keep 1.0.
 */
#include "ui/layoutmetrics.h"

#include <QFontMetricsF>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace Rlg {

LayoutMetrics::LayoutMetrics(const QFont &font)
    : m_factor(std::max(1.0, QFontMetricsF(font).height() / DesignLineHeight))
{}

LayoutMetrics::LayoutMetrics(const QWidget *widget)
    : LayoutMetrics(widget->font())
{}

int LayoutMetrics::scaled(int size) const
{
    return int(std::lround(size * m_factor));
}

} // namespace Rlg
