/*
 * Checks where day, week and year plans place new entries, how far an entry may be moved, and how
 * stored times become whole minutes. An entry holds from its start until the next one begins, so
 * its neighbours set its limits. Times are fractions of a day and carry rounding noise, so most
 * are compared as text or minutes. Cycles are used by day plans, those by week plans and those by
 * the year plan, and the used objects are declared first so that they outlive their users.
 */
#include "core/model/plantime.h"
#include "core/model/tcycle.h"
#include "core/model/tdayplan.h"
#include "core/model/tweekplan.h"
#include "core/model/tyearplan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <vector>

namespace Rlg {
namespace {

QString hhmm(double time)
{
    return PlanTime::text(time);
}

double at(int hours, int minutes)
{
    return PlanTime::fromTime(QTime(hours, minutes));
}

class DayPlanTest : public testing::Test
{
protected:
    TCycle os{TCycle::osName()};
    TCycle cycle{QStringLiteral("c")};

    // A plan whose entries start at the given times, all choosing cycle.
    std::unique_ptr<TDayPlan> planAt(const std::vector<QTime> &times)
    {
        // times must not be empty. Entry 0 gets the cycle before the others are added, because a
        // new entry takes over the cycle of the one before it.
        auto plan = std::make_unique<TDayPlan>(TDayPlan::newDayPlanName(), &os);
        plan->SetEntryTime(0, PlanTime::fromTime(times[0]));
        plan->SetEntryCycle(0, &cycle);
        for (size_t i = 1; i < times.size(); ++i) {
            // Added first and moved afterwards: the new entry gets a default time, which the next
            // line replaces. There must be room after the previous entry, or there would be no
            // entry i to set.
            plan->AddEntryAfter(int(i) - 1);
            plan->SetEntryTime(int(i), PlanTime::fromTime(times[i]));
        }
        return plan;
    }
};

TEST_F(DayPlanTest, NewPlanHasMidnightOS)
{
    TDayPlan plan(TDayPlan::newDayPlanName(), &os);
    EXPECT_EQ(plan.Name, QStringLiteral("Новый суточный план"));
    ASSERT_EQ(plan.ItemCount(), 1);
    EXPECT_EQ(plan.EntryTime(0), 0.0);
    EXPECT_EQ(plan.EntryCycle(0), &os);
    EXPECT_EQ(os.UseCount(), 1);
    ASSERT_NE(plan.AddEntryAfter(0), nullptr);
    // With nothing after it, a new entry starts an hour later.
    EXPECT_EQ(hhmm(plan.EntryTime(1)), QStringLiteral("01:00"));
    EXPECT_EQ(plan.EntryCycle(1), &os);
}

TEST_F(DayPlanTest, AddingAfterAnEntry)
{
    struct Case
    {
        std::vector<QTime> times;
        int after;
        const char *expected; // nullptr: nothing can be added
    };
    // The new start is an hour later if that comes before the next entry, or before 23:59 for the
    // last one; otherwise it is a minute later. Before 09:01 the hour fits and gives 09:00, before
    // 09:00 it does not and gives 08:01. After 22:59 the hour would reach 23:59, so it becomes
    // 23:00. If not even a minute is free, nothing is added.
    const Case cases[] = {
        {{QTime(0, 0), QTime(23, 30)}, 1, "23:31"},
        {{QTime(0, 0), QTime(23, 58)}, 1, "23:59"},
        {{QTime(0, 0), QTime(23, 59)}, 1, nullptr},
        {{QTime(8, 0), QTime(8, 1)}, 0, nullptr},
        {{QTime(8, 0), QTime(8, 2)}, 0, "08:01"},
        {{QTime(8, 0), QTime(9, 0)}, 0, "08:01"},
        {{QTime(8, 0), QTime(9, 1)}, 0, "09:00"},
        {{QTime(22, 0)}, 0, "23:00"},
        {{QTime(22, 58)}, 0, "23:58"},
        {{QTime(22, 59)}, 0, "23:00"},
    };
    for (const Case &c : cases) {
        auto plan = planAt(c.times);
        const int count = plan->ItemCount();
        const bool expectAdded = c.expected != nullptr;
        EXPECT_EQ(plan->CanInsertAfter(c.after), expectAdded);
        TDayPlanItem *added = plan->AddEntryAfter(c.after);
        if (!expectAdded) {
            EXPECT_EQ(added, nullptr);
            EXPECT_EQ(plan->ItemCount(), count);
            continue;
        }
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(plan->IndexOfItem(added), c.after + 1);
        EXPECT_EQ(hhmm(added->StartTime()), QString::fromLatin1(c.expected));
        EXPECT_EQ(added->Cycle(), &cycle);
    }
}

TEST_F(DayPlanTest, MinuteArithmeticIgnoresDoubleNoise)
{
    // Six one-hour steps leave 0.24999999999999997, which is 06:00.
    TDayPlan plan(TDayPlan::newDayPlanName(), &os);
    for (int i = 0; i < 6; ++i) {
        plan.AddEntryAfter(i);
    }
    // Makes sure that the noise is really there; otherwise the checks below would prove nothing.
    EXPECT_NE(plan.EntryTime(6), 0.25);
    EXPECT_EQ(hhmm(plan.EntryTime(6)), QStringLiteral("06:00"));
    EXPECT_EQ(PlanTime::minutes(plan.EntryTime(6)), 360);
    // 05:59 and 06:01 around it are one minute away, so nothing fits between.
    plan.SetEntryTime(5, at(5, 59));
    EXPECT_FALSE(plan.CanInsertAfter(5));
    EXPECT_EQ(plan.AddEntryAfter(5), nullptr);
}

// Whole minutes round as std::llround does (a half away from zero) for every
// stored value: halves, a hair either side of them, negative and damaged ones.
TEST(PlanTimeMinutes, RoundLikeTheLibrary)
{
    // The reference result. For 3.0e12 the rounded count does not fit an int, so the narrowing is
    // part of what has to match.
    const auto rounded = [](double time) {
        return int(std::llround(time / PlanTime::Minute));
    };
    // 0.49999999999999994 is the largest double below one half. Adding 0.5 and rounding down would
    // turn it into 1, where llround gives 0.
    std::vector<double> counts = {0.0,
                                  -0.0,
                                  0.5,
                                  -0.5,
                                  1.5,
                                  -1.5,
                                  2.5,
                                  -2.5,
                                  0.49999999999999994,
                                  -0.49999999999999994,
                                  1439.5,
                                  1440.0,
                                  1.0e9 + 0.5,
                                  -1.0e9 - 0.5,
                                  1.99999999e9,
                                  2.0e9,
                                  -2.0e9,
                                  3.0e12,
                                  -3.0e12};
    // Runs over a copy because push_back on counts could move the elements being iterated.
    for (const double count : std::vector<double>(counts)) {
        counts.push_back(std::nextafter(count, 1.0e300));
        counts.push_back(std::nextafter(count, -1.0e300));
    }
    std::vector<double> times;
    for (const double count : counts) {
        times.push_back(count * PlanTime::Minute);
    }
    // Every minute of the day as the editors store it, and a hair off.
    for (int minute = 0; minute <= PlanTime::MinutesPerDay; ++minute) {
        const double time = PlanTime::fromMinutes(minute);
        times.insert(times.end(),
                     {time,
                      std::nextafter(time, 2.0),
                      std::nextafter(time, -1.0),
                      time + PlanTime::Minute / 2,
                      time - PlanTime::Minute / 2});
    }
    for (const double time : times) {
        // Seventeen digits are enough to identify the failing double exactly.
        EXPECT_EQ(PlanTime::minutes(time), rounded(time)) << std::setprecision(17) << time;
    }
    // Not a number and the infinities answer as the library does too.
    for (const double time : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        EXPECT_EQ(PlanTime::minutes(time), rounded(time));
    }
}

TEST_F(DayPlanTest, EditableRange)
{
    auto plan = planAt({QTime(0, 0), QTime(7, 0), QTime(9, 0)});
    // The limits lie one minute inside the neighbours: 00:00 gives 00:01 and 09:00 gives 08:59.
    // The first entry may go down to midnight and the last up to 23:59.
    EXPECT_EQ(hhmm(plan->LowerTime(1)), QStringLiteral("00:01"));
    EXPECT_EQ(hhmm(plan->UpperTime(1)), QStringLiteral("08:59"));
    EXPECT_EQ(plan->LowerTime(0), 0.0);
    EXPECT_EQ(hhmm(plan->UpperTime(2)), QStringLiteral("23:59"));
}

TEST_F(DayPlanTest, OnlyEntryStays)
{
    TDayPlan plan(TDayPlan::newDayPlanName(), &os);
    // Deleting the only entry is ignored, so a plan is never left empty.
    plan.DeleteItem(0);
    EXPECT_EQ(plan.ItemCount(), 1);
}

TEST(WeekPlan, GrowsToOneEntryPerDay)
{
    TCycle os(TCycle::osName());
    TDayPlan day(TDayPlan::newDayPlanName(), &os);
    TWeekPlan week(TWeekPlan::newWeekPlanName(), &day);
    EXPECT_EQ(week.Name, QStringLiteral("Новый недельный план"));
    EXPECT_EQ(week.EntryDay(0), 0);
    EXPECT_EQ(week.EntryDayPlan(0), &day);
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(week.AddEntryAfter(i), nullptr);
        EXPECT_EQ(week.EntryDay(i + 1), i + 1);
        EXPECT_EQ(week.EntryDayPlan(i + 1), &day);
    }
    // One use per entry, from the first entry and the six added ones.
    EXPECT_EQ(day.UseCount(), 7);
    for (int i = 0; i < 7; ++i) {
        // All seven days are taken, so there is no gap after any entry, nor a day after the last.
        EXPECT_FALSE(week.CanInsertAfter(i));
        EXPECT_EQ(week.AddEntryAfter(i), nullptr);
    }
    const QStringList names = {QStringLiteral("Пн"),
                               QStringLiteral("Вт"),
                               QStringLiteral("Ср"),
                               QStringLiteral("Чт"),
                               QStringLiteral("Пт"),
                               QStringLiteral("Сб"),
                               QStringLiteral("Вс")};
    for (int d = 0; d < 7; ++d) {
        EXPECT_EQ(TWeekPlan::dayName(d), names[d]);
    }
}

TEST(WeekPlan, PeriodBounds)
{
    TCycle os(TCycle::osName());
    TDayPlan day(TDayPlan::newDayPlanName(), &os);
    TWeekPlan week(TWeekPlan::newWeekPlanName(), &day);
    week.AddEntryAfter(0);
    week.SetEntryDay(1, 2); // Monday, Wednesday
    // Days count from 0 for Monday. Entry 0 ends the day before Wednesday, so on day 1, and entry
    // 1 could start on day 1 at the earliest. The last entry runs to Sunday, day 6.
    EXPECT_EQ(week.LastDay(0), 1);
    EXPECT_EQ(week.FirstDayMin(1), 1);
    EXPECT_EQ(week.LastDay(1), 6);
    EXPECT_EQ(week.FirstDayMin(0), 0);
    // Entry 0 covers Monday and Tuesday: one more fits after it.
    ASSERT_NE(week.AddEntryAfter(0), nullptr);
    EXPECT_EQ(week.EntryDay(1), 1);
    // Entry 0 now covers Monday alone, as the new entry took Tuesday.
    EXPECT_EQ(week.AddEntryAfter(0), nullptr);
}

class YearPlanTest : public testing::Test
{
protected:
    TCycle os{TCycle::osName()};
    TDayPlan day{TDayPlan::newDayPlanName(), &os};
    TWeekPlan week{TWeekPlan::newWeekPlanName(), &day};
    TYearPlan year{&week};

    static QDate dateOf(double date) { return PlanTime::toDate(date); }
};

TEST_F(YearPlanTest, NewPlanStartsOnFirstJanuary2000)
{
    EXPECT_EQ(year.ItemCount(), 1);
    EXPECT_EQ(dateOf(year.EntryDate(0)), QDate(2000, 1, 1));
    EXPECT_EQ(year.EntryDate(0), 36526.0);
    // 365 days after 1 January is 31 December, because 2000 is a leap year with 366 days.
    EXPECT_EQ(year.LastDate(), 36891.0);
    EXPECT_EQ(year.EntryWeekPlan(0), &week);
    ASSERT_NE(year.AddEntryAfter(0), nullptr);
    EXPECT_EQ(dateOf(year.EntryDate(1)), QDate(2000, 1, 2));
}

TEST_F(YearPlanTest, LeapDayAndLastDay)
{
    year.AddEntryAfter(0);
    // For a moment entry 0 lies after entry 1, which is still on 2 January. The next line restores
    // the ascending order that the checks rely on.
    year.SetEntryDate(0, PlanTime::fromDate(QDate(2000, 2, 28)));
    year.SetEntryDate(1, PlanTime::fromDate(QDate(2000, 3, 1)));
    EXPECT_EQ(dateOf(year.UpperDate(0)), QDate(2000, 2, 29));
    ASSERT_NE(year.AddEntryAfter(0), nullptr);
    EXPECT_EQ(dateOf(year.EntryDate(1)), QDate(2000, 2, 29));
    EXPECT_FALSE(year.CanInsertAfter(1));
    EXPECT_EQ(year.AddEntryAfter(1), nullptr);

    // The former 1 March entry, now at index 2 behind the added leap day, moves to the last day of
    // the year, after which nothing fits.
    year.SetEntryDate(2, PlanTime::fromDate(QDate(2000, 12, 31)));
    EXPECT_FALSE(year.CanInsertAfter(2));
    EXPECT_EQ(year.AddEntryAfter(2), nullptr);
    // The day after entry 1, which starts on 29 February.
    EXPECT_EQ(dateOf(year.LowerDate(2)), QDate(2000, 3, 1));
}

TEST_F(YearPlanTest, AtMost365Entries)
{
    for (int i = 0; i < 364; ++i) {
        ASSERT_NE(year.AddEntryAfter(i), nullptr) << i;
    }
    EXPECT_EQ(year.ItemCount(), 365);
    EXPECT_EQ(dateOf(year.EntryDate(364)), QDate(2000, 12, 30));
    // 31 December is still free, but the plan is full.
    EXPECT_TRUE(year.CanInsertAfter(364));
    EXPECT_EQ(year.AddEntryAfter(364), nullptr);
    EXPECT_EQ(week.UseCount(), 365);
}

} // namespace
} // namespace Rlg
