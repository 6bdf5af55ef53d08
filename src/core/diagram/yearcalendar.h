#pragma once

// YearCalendar: which plans decide each date of one calendar year, from the
// year plan (dates of the year 2000, which stands for any year) and the week
// plans. A date of the year is looked up by its month and day, so in a year
// without 29 February the period of an entry on 29 February starts on
// 1 March; the weekday is the date's own in that year. A value: it holds
// indexes, no pointer into the project.
//
// A date is uncovered when it lies before the year plan's first entry, or
// when its weekday lies before the first entry of its week plan; a day plan
// that chooses no working cycle at any time (only "ЖМ" or "ОС") is marked as
// running none. DaySpans lays a day plan out over the 24 hours.

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace Rlg {

class Project;
class TDayPlan;

struct CalendarDay
{
    enum class Coverage {
        Covered,
        // No year plan entry starts on or before the date.
        NoYearEntry,
        // The week plan has no entry on or before the date's weekday.
        NoWeekEntry,
    };

    QDate Date;
    Coverage Cover = Coverage::NoYearEntry;
    // Indexes into the year plan's entries, the week plans, the week plan's
    // entries and the day plans; -1 where the date is not covered that far.
    int YearEntry = -1;
    int WeekPlan = -1;
    int WeekEntry = -1;
    int DayPlan = -1;
    // The day plan chooses a working cycle at some time of the day.
    bool RunsWorkingCycle = false;

    bool isCovered() const { return Cover == Coverage::Covered; }
    friend bool operator==(const CalendarDay &, const CalendarDay &) = default;
};

// One stretch of a day during which one entry of a day plan holds.
struct DaySpan
{
    // Minutes from 00:00; End is 1440 for the last span.
    int Start = 0;
    int End = 0;
    // The day plan's entry, or -1 for the time before its first entry.
    int Entry = -1;
    // Index into the cycles list; -1 for "ЖМ", "ОС" and the uncovered time.
    int Cycle = -1;
    // The cycle's name ("ЖМ" and "ОС" included); empty when uncovered.
    QString CycleName;
};

class YearCalendar
{
public:
    static YearCalendar build(const Project &project, int year);

    int Year = 2000;
    // Every date of the year, 1 January first.
    std::vector<CalendarDay> Days;

    // The day of date, or null for a date of another year.
    const CalendarDay *day(QDate date) const;

    // The names of the project's day plans by index, as CalendarPainter
    // takes them.
    static QStringList dayPlanNames(const Project &project);
    static std::vector<DaySpan> daySpans(const Project &project, const TDayPlan &plan);
    // Whether plan chooses a working cycle at some time of the day.
    static bool runsWorkingCycle(const Project &project, const TDayPlan &plan);

    friend bool operator==(const YearCalendar &, const YearCalendar &) = default;
};

} // namespace Rlg
