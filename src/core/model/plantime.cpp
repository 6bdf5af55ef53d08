/*
 * Converts stored day counts to and from Qt times and dates; clockMinutes and text both go through
 * toTime, so they share its millisecond rounding.
 */
#include "core/model/plantime.h"

#include <cmath>

namespace Rlg::PlanTime {

namespace {
const QDate Epoch(1899, 12, 30);
constexpr qint64 MsPerDay = 24LL * 60 * 60 * 1000;
} // namespace

int clockMinutes(double time)
{
    const QTime clock = toTime(time);
    return clock.hour() * 60 + clock.minute();
}

double fromMinutes(int minutes)
{
    return minutes * Minute;
}

double fromTime(QTime time)
{
    return double(time.msecsSinceStartOfDay()) / double(MsPerDay);
}

QTime toTime(double time)
{
    // Using floor keeps the fraction non-negative: -0.25 becomes 0.75, which is 18:00.
    const double fraction = time - std::floor(time);
    qint64 ms = std::llround(fraction * double(MsPerDay));
    // 0.999999999 rounds up to a full 86400000 ms, which QTime rejects, so it wraps to midnight.
    if (ms >= MsPerDay) {
        ms = 0;
    }
    return QTime::fromMSecsSinceStartOfDay(int(ms));
}

QString text(double time)
{
    return toTime(time).toString(QStringLiteral("hh:mm"));
}

int days(double date)
{
    return int(std::trunc(date));
}

double fromDate(QDate date)
{
    return double(Epoch.daysTo(date));
}

QDate toDate(double date)
{
    return Epoch.addDays(days(date));
}

QDate toRoundedDate(double date)
{
    // 45000.999999999 becomes day 45001 here, while toDate truncates it to 45000.
    const double ms = std::round(date * double(MsPerDay));
    return Epoch.addDays(qint64(std::floor(ms / double(MsPerDay))));
}

} // namespace Rlg::PlanTime
