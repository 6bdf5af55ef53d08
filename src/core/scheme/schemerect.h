#pragma once

// SchemeRect: a rectangle of the scheme in pixels, kept as its four edges.
// A point lies inside when it is on or right of the left edge, on or below
// the top edge, and strictly left of the right and above the bottom edge; the
// scheme's hit tests, handles and markers all use this rule. Unlike QRect,
// right and bottom are the exclusive edges, so width() is right - left.

#include "core/scheme/schemenumerics.h"

#include <QPoint>
#include <QRect>

#include <algorithm>
#include <limits>

namespace Rlg {

struct SchemeRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // Edges read from a file may lie anywhere in the 32-bit range; a
    // rectangle beyond this limit is never drawn.
    static constexpr int DrawableLimit = 1 << 24;

    int width() const { return clampToInt(qint64(right) - left); }
    int height() const { return clampToInt(qint64(bottom) - top); }

    bool isDrawable() const
    {
        auto within = [](int v) {
            return v > -DrawableLimit && v < DrawableLimit;
        };
        return within(left) && within(top) && within(right) && within(bottom);
    }

    bool contains(QPoint p) const
    {
        return p.x() >= left && p.x() < right && p.y() >= top && p.y() < bottom;
    }

    SchemeRect translated(int dx, int dy) const
    {
        return {wrap32(qint64(left) + dx),
                wrap32(qint64(top) + dy),
                wrap32(qint64(right) + dx),
                wrap32(qint64(bottom) + dy)};
    }

    // The same pixels as a QRect (empty when right <= left or bottom <= top,
    // or when the rectangle is not drawable).
    QRect toQRect() const
    {
        if (!isDrawable() || right <= left || bottom <= top) {
            return {};
        }
        return QRect(left, top, right - left, bottom - top);
    }

    static SchemeRect fromQRect(const QRect &r)
    {
        return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    }

    bool operator==(const SchemeRect &other) const = default;

private:
    static int clampToInt(qint64 v)
    {
        return int(
            std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
};

} // namespace Rlg
