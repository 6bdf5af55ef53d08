/*
 * Pins the rounding, bit-cutting and point-stepping helpers by their edge cases. The two rounding
 * rules differ on halves: Nearest takes 2.5 to 2, while MulDiv takes it to 3, so neither can stand
 * in for the other.
 */
#include "core/scheme/schemenumerics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Rlg {
namespace {

TEST(SchemeNumerics, NearestRoundsHalvesToEven)
{
    const struct
    {
        double v;
        qint64 expected;
    } cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {0.49, 0},
        {0.51, 1},
        {-0.51, -1},
        {7.0, 7},
        {-7.0, -7},
        {1e30, qint64(1) << 62},
        {-1e30, -(qint64(1) << 62)},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Nearest(c.v), c.expected) << c.v;
    }
    // NaN gives 0 and infinity stops at 2^62 as 1e30 does; a plain C++ cast of these values to
    // qint64 would be undefined.
    EXPECT_EQ(Nearest(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(Nearest(std::numeric_limits<double>::infinity()), qint64(1) << 62);
}

TEST(SchemeNumerics, MulDivRoundsHalvesAwayFromZero)
{
    // The result -1 also reports failure: 0x40000000 * 8 / 4 is 2^31, one more than an int holds.
    const struct
    {
        int a, b, c, expected;
    } cases[] = {
        {1, 2, 4, 1}, // 0.5
        {3, 2, 4, 2}, // 1.5
        {5, 1, 2, 3}, // 2.5, not 2
        {-5, 1, 2, -3},
        {5, -1, 2, -3},
        {-5, -1, 2, 3},
        {5, 1, -2, -3},
        {1, 1, 3, 0},
        {2, 1, 3, 1},
        {40, 80, 40, 80},
        {1, 1, 0, -1},          // division by zero
        {0x40000000, 8, 1, -1}, // does not fit
        {0x40000000, 8, 4, -1},
        {0x40000000, 4, 4, 0x40000000},
        {100000, 100000, 100000, 100000}, // the product needs 64 bits
    };
    for (const auto &c : cases) {
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
    }
}

TEST(SchemeNumerics, WrapKeepsTheLowBits)
{
    EXPECT_EQ(wrap16(32767), 32767);
    EXPECT_EQ(wrap16(32768), -32768);
    EXPECT_EQ(wrap16(70000), 70000 - 65536);
    EXPECT_EQ(wrap16(-32769), 32767);
    EXPECT_EQ(wrap32(qint64(1) << 32), 0);
    EXPECT_EQ(wrap32((qint64(1) << 31)), std::numeric_limits<qint32>::min());
}

TEST(SchemeNumerics, TowardMovesAlongAnAxisWhenTheOtherDifferenceRoundsToZero)
{
    // Straight up and down, also with a difference of one half on x.
    EXPECT_EQ(Toward({10, 10}, {10, 50}, 20), QPointF(10, 30));
    // The x difference of 0.5 rounds to 0, so the step is purely vertical from the first point: 50
    // - 20 = 30.
    EXPECT_EQ(Toward({10, 50}, {10.5, 10}, 20), QPointF(10, 30));
    // Equal points have no direction; the step then goes up, 10 - 5 = 5.
    EXPECT_EQ(Toward({10, 10}, {10, 10}, 5), QPointF(10, 5));
    // Left and right.
    EXPECT_EQ(Toward({50, 10}, {10, 10}, 15), QPointF(35, 10));
    // A negative distance steps away from the target.
    EXPECT_EQ(Toward({10, 10}, {50, 10}, -5), QPointF(5, 10));
    // Any other direction.
    const QPointF p = Toward({0, 0}, {30, 40}, 10);
    // The distance is 50, so a step of 10 covers a fifth of (30, 40).
    EXPECT_DOUBLE_EQ(p.x(), 6);
    EXPECT_DOUBLE_EQ(p.y(), 8);
}

} // namespace
} // namespace Rlg
