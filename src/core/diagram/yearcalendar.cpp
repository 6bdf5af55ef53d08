#include "core/diagram/yearcalendar.h"

#include "core/model/plantime.h"
#include "core/model/project.h"

#include <vector>

namespace Rlg {

namespace {

// The year plan's dates lie in this year, which stands for every year.
constexpr int PlanYear = 2000;

// The entries of the year plan that decide the dates of a year, asked in
// date order: a date is decided by the last entry before the first one that
// starts after the date's month and day (-1 for none). That first entry
// only moves on as the dates do, so the year takes one pass over the plan.
class YearEntries
{
public:
    explicit YearEntries(const TYearPlan &plan)
    {
        m_starts.reserve(size_t(plan.ItemCount()));
        for (int i = 0; i < plan.ItemCount(); ++i) {
            m_starts.push_back(PlanTime::days(plan.EntryDate(i)));
        }
    }

    // Dates are asked in ascending order.
    int entryOf(QDate date)
    {
        const int day = PlanTime::days(
            PlanTime::fromDate(QDate(PlanYear, date.month(), date.day())));
        while (m_after < m_starts.size() && m_starts[m_after] <= day) {
            ++m_after;
        }
        return int(m_after) - 1;
    }

private:
    std::vector<int> m_starts;
    size_t m_after = 0;
};

// The last entry of the week plan starting on or before weekday (0 Monday),
// or -1.
int weekEntryOf(const TWeekPlan &plan, int weekday)
{
    int found = -1;
    for (int i = 0; i < plan.ItemCount(); ++i) {
        if (plan.EntryDay(i) > weekday) {
            break;
        }
        found = i;
    }
    return found;
}

} // namespace

YearCalendar YearCalendar::build(const Project &project, int year)
{
    YearCalendar calendar;
    calendar.Year = year;
    const TYearPlan &yearPlan = *project.YearPlan();
    const QDate first(year, 1, 1);
    const int dayCount = first.daysInYear();
    calendar.Days.reserve(size_t(dayCount));

    // Whether each day plan runs a working cycle, asked once per plan.
    std::vector<int> runs(size_t(project.DayPlans().Count()), -1);
    YearEntries yearEntries(yearPlan);
    for (int d = 0; d < dayCount; ++d) {
        CalendarDay day;
        day.Date = first.addDays(d);
        day.YearEntry = yearEntries.entryOf(day.Date);
        if (day.YearEntry >= 0) {
            const TWeekPlan *weekPlan = yearPlan.EntryWeekPlan(day.YearEntry);
            day.WeekPlan = project.WeekPlans().IndexOf(weekPlan);
            day.WeekEntry = weekEntryOf(*weekPlan, day.Date.dayOfWeek() - 1);
            day.Cover = day.WeekEntry < 0 ? CalendarDay::Coverage::NoWeekEntry
                                          : CalendarDay::Coverage::Covered;
            if (day.WeekEntry >= 0) {
                const TDayPlan *dayPlan = weekPlan->EntryDayPlan(day.WeekEntry);
                day.DayPlan = project.DayPlans().IndexOf(dayPlan);
                int &known = runs[size_t(day.DayPlan)];
                if (known < 0) {
                    known = runsWorkingCycle(project, *dayPlan) ? 1 : 0;
                }
                day.RunsWorkingCycle = known == 1;
            }
        }
        calendar.Days.push_back(day);
    }
    return calendar;
}

const CalendarDay *YearCalendar::day(QDate date) const
{
    if (!date.isValid() || date.year() != Year) {
        return nullptr;
    }
    return &Days[size_t(date.dayOfYear() - 1)];
}

QStringList YearCalendar::dayPlanNames(const Project &project)
{
    QStringList names;
    for (int i = 0; i < project.DayPlans().Count(); ++i) {
        names << project.DayPlanByIndex(i)->Name;
    }
    return names;
}

std::vector<DaySpan> YearCalendar::daySpans(const Project &project, const TDayPlan &plan)
{
    std::vector<DaySpan> spans;
    const int count = plan.ItemCount();
    for (int i = 0; i < count; ++i) {
        DaySpan span;
        span.Start = PlanTime::minutes(plan.EntryTime(i));
        span.End = i + 1 < count ? PlanTime::minutes(plan.EntryTime(i + 1))
                                 : PlanTime::MinutesPerDay;
        span.Entry = i;
        const TCycle *cycle = plan.EntryCycle(i);
        span.Cycle = project.Cycles().IndexOf(cycle);
        span.CycleName = cycle->Name;
        if (i == 0 && span.Start > 0) {
            spans.push_back(DaySpan{0, span.Start, -1, -1, {}});
        }
        spans.push_back(std::move(span));
    }
    return spans;
}

bool YearCalendar::runsWorkingCycle(const Project &project, const TDayPlan &plan)
{
    for (int i = 0; i < plan.ItemCount(); ++i) {
        if (project.Cycles().IndexOf(plan.EntryCycle(i)) >= 0) {
            return true;
        }
    }
    return false;
}

} // namespace Rlg
