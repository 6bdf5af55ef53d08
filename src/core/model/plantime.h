#pragma once

// Plan times and dates as the project file stores them: a time of day as a
// fraction of a day, a date as whole days since 30 December 1899. Times are
// compared as whole minutes and dates by their whole-day part, never as raw
// doubles, so that values that mean the same minute compare equal.

#include <QDate>
#include <QTime>

#include <cmath>

namespace Rlg::PlanTime {

// One minute and one hour as fractions of a day.
constexpr double Minute = 0.0006944444444444445;
constexpr double Hour = 0.041666666666666664;
constexpr int MinutesPerDay = 24 * 60;

// The whole minute a stored time stands for, rounded to the nearest (a half
// away from zero, as std::llround). Inline and without the library's call:
// the largest day plans compare tens of thousands of times by it whenever a
// project is read.
inline int minutes(double time)
{
    const double count = time / Minute;
    // Within int's range the remainder after truncation is exact, so
    // correcting by it rounds as std::llround does. Beyond it (a damaged
    // value, not a number included) the library answers as it always did.
    if (std::abs(count) < 2.0e9) {
        int whole = int(count);
        const double rest = count - whole;
        if (rest >= 0.5) {
            ++whole;
        } else if (rest <= -0.5) {
            --whole;
        }
        return whole;
    }
    return int(std::llround(count));
}
// The minute of the day a controller is given and the program shows: the
// time of day (toTime) with its seconds dropped. The same as minutes() for a
// time that is a whole minute, as every time the editors make is.
int clockMinutes(double time);
double fromMinutes(int minutes);
double fromTime(QTime time);
// The time of day, rounded to whole milliseconds first as date-time values are.
QTime toTime(double time);
// "hh:mm".
QString text(double time);

// Whole days since 30 December 1899.
int days(double date);
double fromDate(QDate date);
QDate toDate(double date);
// The calendar date of a stored date rounded to whole milliseconds first, as
// date-time values are, so that a date a hair below midnight is the next day.
QDate toRoundedDate(double date);

} // namespace Rlg::PlanTime
