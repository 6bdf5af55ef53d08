/*
 * Checks how a calendar built from a project's year, week and day plans resolves dates, how one
 * day plan divides into time spans, and how the painter maps between dates, positions and tooltip
 * text. A shared fixture sets up the plans, and the tests then only read them. The expected values
 * are plan and entry indexes that follow the order in which the fixture creates things, so
 * changing that order shifts the expected numbers.
 */
#include "core/diagram/yearcalendar.h"

#include "core/diagram/calendarpainter.h"
#include "core/model/plantime.h"
#include "core/model/project.h"

#include <gtest/gtest.h>

namespace Rlg {
namespace {

using Coverage = CalendarDay::Coverage;

// Year plan: 15 January week plan A, 29 February week plan B, 1 April week
// plan A again. A: Monday day plan 0 (a working cycle), Saturday day plan 1
// ("ЖМ" only). B: from Wednesday day plan 2 (a working cycle), so Monday and
// Tuesday have no day plan.
class YearCalendarTest : public testing::Test
{
protected:
    // Declared first because members are initialised in declaration order and the ones below call
    // it. The order of the NewDayPlan calls matters too: the tests expect flashing to be day plan
    // 1 and other to be day plan 2.
    Project project;
    TCycle *cycle = project.NewCycle();
    TDayPlan *working = project.DayPlanByIndex(0);
    TDayPlan *flashing = project.NewDayPlan();
    TDayPlan *other = project.NewDayPlan();
    TWeekPlan *weekA = project.WeekPlanByIndex(0);
    TWeekPlan *weekB = project.NewWeekPlan();
    TYearPlan *year = project.YearPlan();

    void SetUp() override
    {
        working->SetEntryCycle(0, cycle);
        working->SetEntryTime(0, PlanTime::fromMinutes(6 * 60));
        working->AddEntryAfter(0);
        working->SetEntryTime(1, PlanTime::fromMinutes(22 * 60));
        working->SetEntryCycle(1, project.CycleZhM());
        flashing->SetEntryCycle(0, project.CycleZhM());
        other->SetEntryCycle(0, cycle);

        weekA->AddEntryAfter(0);
        // Weekdays count from Monday as 0, so 5 is Saturday and the 2 given to weekB is Wednesday.
        weekA->SetEntryDay(1, 5);
        weekA->SetEntryDayPlan(1, flashing);
        weekB->SetEntryDay(0, 2);
        weekB->SetEntryDayPlan(0, other);

        year->AddEntryAfter(0);
        year->AddEntryAfter(1);
        // Dates are set from the last entry back, so when entry 1 or 0 gets its date, the entry
        // after it already has a later one. The year 2000 is a leap year, which makes 29 February
        // a valid QDate.
        year->SetEntryDate(2, PlanTime::fromDate(QDate(2000, 4, 1)));
        year->SetEntryDate(1, PlanTime::fromDate(QDate(2000, 2, 29)));
        year->SetEntryWeekPlan(1, weekB);
        year->SetEntryDate(0, PlanTime::fromDate(QDate(2000, 1, 15)));
    }
};

// An index of -1 means the search stopped before that level: NoYearEntry leaves all three at -1,
// while NoWeekEntry still has a year entry and a week plan.
struct DayCase
{
    QDate date;
    Coverage cover;
    int yearEntry;
    int weekPlan;
    int dayPlan;
    bool runsWorkingCycle;
};

TEST_F(YearCalendarTest, DatesOfALeapYearAndACommonYear)
{
    // Early January does not fall back to the year's last entry, nor Monday to the previous
    // Sunday. Only the weekday counts within a period, so Thursday 29 February 2024 uses week plan
    // B's Wednesday entry on the period's very first day.
    const std::vector<DayCase> cases = {
        {QDate(2024, 1, 1), Coverage::NoYearEntry, -1, -1, -1, false},
        {QDate(2024, 1, 14), Coverage::NoYearEntry, -1, -1, -1, false},
        {QDate(2024, 1, 15), Coverage::Covered, 0, 0, 0, true},      // Monday
        {QDate(2024, 1, 20), Coverage::Covered, 0, 0, 1, false},     // Saturday
        {QDate(2024, 2, 28), Coverage::Covered, 0, 0, 0, true},      // Wednesday
        {QDate(2024, 2, 29), Coverage::Covered, 1, 1, 2, true},      // Thursday
        {QDate(2024, 3, 4), Coverage::NoWeekEntry, 1, 1, -1, false}, // Monday
        {QDate(2024, 3, 31), Coverage::Covered, 1, 1, 2, true},      // Sunday
        {QDate(2024, 4, 6), Coverage::Covered, 2, 0, 1, false},      // Saturday
        {QDate(2024, 12, 31), Coverage::Covered, 2, 0, 0, true},     // Tuesday
        {QDate(2027, 2, 28), Coverage::Covered, 0, 0, 1, false},     // Sunday
        // No 29 February: its entry's period starts on 1 March, a Monday.
        {QDate(2027, 3, 1), Coverage::NoWeekEntry, 1, 1, -1, false},
        {QDate(2027, 3, 3), Coverage::Covered, 1, 1, 2, true}, // Wednesday
    };
    for (int y : {2024, 2027}) {
        const YearCalendar calendar = YearCalendar::build(project, y);
        // Fatal, because front() and back() need a non-empty list. The size is 366 for 2024 and
        // 365 for 2027.
        ASSERT_EQ(calendar.Days.size(), size_t(QDate(y, 1, 1).daysInYear()));
        EXPECT_EQ(calendar.Days.front().Date, QDate(y, 1, 1));
        EXPECT_EQ(calendar.Days.back().Date, QDate(y, 12, 31));
        EXPECT_EQ(calendar.day(QDate(y + 1, 1, 1)), nullptr);
        for (const DayCase &c : cases) {
            if (c.date.year() != y) {
                continue;
            }
            SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
            const CalendarDay *day = calendar.day(c.date);
            ASSERT_NE(day, nullptr);
            EXPECT_EQ(day->Date, c.date);
            EXPECT_EQ(day->Cover, c.cover);
            EXPECT_EQ(day->YearEntry, c.yearEntry);
            EXPECT_EQ(day->WeekPlan, c.weekPlan);
            EXPECT_EQ(day->DayPlan, c.dayPlan);
            EXPECT_EQ(day->RunsWorkingCycle, c.runsWorkingCycle);
        }
    }
}

// Spans are in minutes from midnight, each starting where the previous one ends: 06:00 is 360,
// 22:00 is 1320 and the day ends at 1440. ЖМ has cycle index -1 but still a name, whereas the
// stretch before the first entry has neither entry, cycle nor name.
TEST_F(YearCalendarTest, DaySpans)
{
    struct Span
    {
        int start;
        int end;
        int entry;
        int cycle;
        QString name;
    };
    // A failed ASSERT returns only from this lambda: a size mismatch skips the element loop, which
    // could index past the end, but a later call of check still runs.
    const auto check = [&](const TDayPlan &plan, const std::vector<Span> &expected) {
        const std::vector<DaySpan> spans = YearCalendar::daySpans(project, plan);
        ASSERT_EQ(spans.size(), expected.size());
        for (size_t i = 0; i < spans.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(spans[i].Start, expected[i].start);
            EXPECT_EQ(spans[i].End, expected[i].end);
            EXPECT_EQ(spans[i].Entry, expected[i].entry);
            EXPECT_EQ(spans[i].Cycle, expected[i].cycle);
            EXPECT_EQ(spans[i].CycleName, expected[i].name);
        }
    };
    // Before its first entry at 06:00 the plan says nothing.
    check(*working,
          {{0, 360, -1, -1, {}},
           {360, 1320, 0, 0, cycle->Name},
           {1320, 1440, 1, -1, QStringLiteral("ЖМ")}});
    check(*flashing, {{0, 1440, 0, -1, QStringLiteral("ЖМ")}});
}

TEST_F(YearCalendarTest, PainterFindsTheDatesItDraws)
{
    const YearCalendar calendar = YearCalendar::build(project, 2024);
    // The names are listed in day plan index order.
    const CalendarPainter painter(calendar, {working->Name, flashing->Name, other->Name}, QFont());
    for (const CalendarDay &day : calendar.Days) {
        ASSERT_EQ(painter.dateAt(painter.dayRect(day.Date).center()), day.Date);
    }
    EXPECT_FALSE(painter.dateAt(QPointF(0, 0)).isValid());
    // The text counts from 1 where the calendar counts from 0, so WeekPlan 1 on 4 March appears as
    // plan 2.
    EXPECT_EQ(painter.toolTip(QDate(2024, 3, 4)),
              QStringLiteral(
                  "Пн 04.03.2024: недельный план 2 не выбирает суточный план на этот день недели"));
    EXPECT_EQ(painter.toolTip(QDate(2024, 1, 20)),
              QStringLiteral(
                  "Сб 20.01.2024: суточный план 2 «%1» (недельный план 1, запись 1 годового "
                  "плана); рабочий цикл не выбран")
                  .arg(flashing->Name));
}

} // namespace
} // namespace Rlg
