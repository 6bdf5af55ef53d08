/*
 * Pure rounding and distance functions for the scheme geometry. Toward uses Nearest to see whether
 * two points share an axis, and nearestPoint uses it to return to pixels. MulDiv works in integers
 * throughout.
 */
#include "core/scheme/schemenumerics.h"

#include <cmath>
#include <limits>

namespace Rlg {

qint64 Nearest(double v)
{
    constexpr double limit = 4611686018427387904.0; // 2^62
    if (std::isnan(v)) {
        return 0;
    }
    if (v >= limit) {
        return qint64(limit);
    }
    if (v <= -limit) {
        return -qint64(limit);
    }
    const double below = std::floor(v);
    const double fraction = v - below;
    qint64 result = qint64(below);
    // The parity of the floor settles ties: 2.5 stays at 2, 3.5 goes to 4, and -2.5 has floor -3
    // and goes to -2.
    if (fraction > 0.5 || (fraction == 0.5 && (result & 1) != 0)) {
        ++result;
    }
    return result;
}

int MulDiv(int a, int b, int c)
{
    if (c == 0) {
        return -1;
    }
    const qint64 product = qint64(a) * qint64(b);
    qint64 quotient = product / c;
    const qint64 remainder = product % c;
    // Doubling the remainder finds halves without fractions: 7 * 1 / 2 leaves 3 remainder 1 and
    // becomes 4. The sign comes from the operands because a quotient of 0 has none: -1 * 1 / 2
    // becomes -1.
    if (2 * (remainder < 0 ? -remainder : remainder) >= (c < 0 ? -qint64(c) : qint64(c))) {
        quotient += ((product < 0) != (c < 0)) ? -1 : 1;
    }
    if (quotient > std::numeric_limits<int>::max() || quotient < std::numeric_limits<int>::min()) {
        return -1;
    }
    return int(quotient);
}

double Distance(QPointF a, QPointF b)
{
    const double dx = a.x() - b.x();
    const double dy = a.y() - b.y();
    return std::sqrt(dx * dx + dy * dy);
}

QPointF Toward(QPointF p, QPointF n, double d)
{
    // If p equals n, this branch moves the point up by d, so the division below never meets a zero
    // length.
    if (Nearest(n.x() - p.x()) == 0) {
        return {p.x(), p.y() >= n.y() ? p.y() - d : p.y() + d};
    }
    if (Nearest(n.y() - p.y()) == 0) {
        return {p.x() >= n.x() ? p.x() - d : p.x() + d, p.y()};
    }
    // Both differences round to non-zero values, so the distance exceeds 0.5.
    const double length = Distance(p, n);
    return p + d * (n - p) / length;
}

QPoint nearestPoint(QPointF p)
{
    return QPoint(wrap32(Nearest(p.x())), wrap32(Nearest(p.y())));
}

} // namespace Rlg
