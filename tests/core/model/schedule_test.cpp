/*
 * Checks the timetable side of a project: cycles, the day, week and year plans that refer to them,
 * and the durations phases keep per cycle. Plans form a chain, with the year plan naming week
 * plans, those naming day plans, and those naming cycles, and use counts record who refers to
 * whom. Phases keep a list of durations whose index is the cycle's index, so creating or deleting
 * a cycle has to change these lists too. The last test fills a project and checks that a reset
 * brings back the starting state.
 */
#include "core/model/project.h"

#include "core/model/catalogue.h"
#include "core/model/plantime.h"
#include "testsupport.h"

#include <gtest/gtest.h>

namespace Rlg {
namespace {

class ScheduleTest : public testing::Test
{
protected:
    std::unique_ptr<Catalogue> catalogue = smallCatalogue();
    Project project;

    // The call sequence includes its two copies of working phases, so these are checked as well.
    // The all-red sequence is left out and has its own check below.
    std::vector<TPhase *> workAndCallPhases() const
    {
        std::vector<TPhase *> phases;
        for (const auto *sequence : {&project.WorkPhases(), &project.CallPhases()}) {
            phases.insert(phases.end(), sequence->begin(), sequence->end());
        }
        return phases;
    }

    // The all-red sequence's copies of the last and the first working phase
    // carry durations too, and must equal their working phases at once.
    void expectAllRedCopiesFollow() const
    {
        // The order is crosswise: the all-red sequence starts with the last working phase and ends
        // with the first.
        const auto &allRed = project.AllRedPhases();
        EXPECT_EQ(allRed.first()->CycleTimes(), project.WorkPhases().last()->CycleTimes());
        EXPECT_EQ(allRed.last()->CycleTimes(), project.WorkPhases().first()->CycleTimes());
    }
};

TEST_F(ScheduleTest, NewProjectHoldsOneOfEachPlan)
{
    EXPECT_EQ(project.CycleCount(), 0);
    ASSERT_EQ(project.DayPlans().Count(), 1);
    ASSERT_EQ(project.WeekPlans().Count(), 1);
    const TDayPlan *day = project.DayPlanByIndex(0);
    EXPECT_EQ(day->Name, QStringLiteral("Новый суточный план"));
    // The ready-made day plan uses one of the two pseudo-cycles, which exist although the cycle
    // count is 0.
    EXPECT_EQ(day->EntryCycle(0), project.CycleOS());
    const TWeekPlan *week = project.WeekPlanByIndex(0);
    EXPECT_EQ(week->Name, QStringLiteral("Новый недельный план"));
    EXPECT_EQ(week->EntryDayPlan(0), day);
    ASSERT_EQ(project.YearPlan()->ItemCount(), 1);
    EXPECT_EQ(project.YearPlan()->EntryWeekPlan(0), week);
    EXPECT_EQ(project.YearPlan()->Name, QString());
    // One link at each level gives a count of one: the day plan uses the cycle, the week plan the
    // day plan, and the year plan the week plan.
    EXPECT_EQ(project.CycleOS()->UseCount(), 1);
    EXPECT_EQ(day->UseCount(), 1);
    EXPECT_EQ(week->UseCount(), 1);
    EXPECT_EQ(project.CycleZhM()->Name, QStringLiteral("ЖМ"));
    EXPECT_EQ(project.CycleOS()->Name, QStringLiteral("ОС"));
}

TEST_F(ScheduleTest, NewCycleGivesEveryPhaseItsMinimum)
{
    project.AddController(catalogue->Models.Items(0));
    project.AddDirection(0);
    project.AddWorkPhase()->SetMinTime(4);
    project.AddDirection(8);
    project.SetCallPhasesEnabled(true);
    // Changed after the call phases were enabled, so the copies made from this phase must pick up
    // the new minimum before the cycles are created.
    project.WorkPhases().first()->SetMinTime(2);

    TCycle *cycle = project.NewCycle();
    EXPECT_EQ(cycle->Name, QStringLiteral("Новый цикл"));
    // Names need not be unique. This call also creates the second cycle, which is why two
    // durations per phase are expected below.
    EXPECT_EQ(project.NewCycle()->Name, QStringLiteral("Новый цикл"));
    ASSERT_EQ(workAndCallPhases().size(), 5u) << "two working, one call phase, two copies";
    for (const TPhase *phase : workAndCallPhases()) {
        ASSERT_EQ(phase->CycleTimeCount(), 2);
        EXPECT_EQ(phase->CycleTime(0), phase->MinTime());
        EXPECT_EQ(phase->CycleTime(1), phase->MinTime());
    }
    expectAllRedCopiesFollow();
    // The pseudo-cycles are kept outside the list, so they take up no index and phases hold no
    // durations for them.
    EXPECT_FALSE(project.Cycles().contains(project.CycleOS()));
    EXPECT_FALSE(project.Cycles().contains(project.CycleZhM()));

    // A phase added afterwards gets its durations too.
    EXPECT_EQ(project.AddWorkPhase()->CycleTimeCount(), 2);
}

TEST_F(ScheduleTest, DeletingACycleMovesTheLaterDurationsUp)
{
    TPhase *phase = project.WorkPhases().first();
    for (int i = 0; i < 3; ++i) {
        project.NewCycle()->Name = QStringLiteral("c%1").arg(i);
        // Distinct values 10, 11 and 12 show later which duration belonged to which cycle.
        phase->SetCycleTime(i, quint8(10 + i));
    }
    project.DeleteCycle(0);
    ASSERT_EQ(project.CycleCount(), 2);
    EXPECT_EQ(project.CycleByIndex(0)->Name, QStringLiteral("c1"));
    EXPECT_EQ(project.CycleByIndex(1)->Name, QStringLiteral("c2"));
    ASSERT_EQ(phase->CycleTimeCount(), 2);
    // With cycle 0 gone its 10 is gone too, and 11 and 12 now stand at indexes 0 and 1, matching
    // c1 and c2.
    EXPECT_EQ(phase->CycleTime(0), 11);
    EXPECT_EQ(phase->CycleTime(1), 12);
    expectAllRedCopiesFollow();
}

TEST_F(ScheduleTest, PlansKeepAtLeastOneOfEach)
{
    // Deleting the only plan is silently ignored, with no error to catch.
    project.DeleteDayPlan(0);
    project.DeleteWeekPlan(0);
    EXPECT_EQ(project.DayPlans().Count(), 1);
    EXPECT_EQ(project.WeekPlans().Count(), 1);
    TDayPlan *second = project.NewDayPlan();
    EXPECT_EQ(second->Name, QStringLiteral("Новый суточный план"));
    TWeekPlan *week = project.NewWeekPlan();
    // A new week plan starts with the first day plan, not with the one just created.
    EXPECT_EQ(week->EntryDayPlan(0), project.DayPlanByIndex(0));
    project.DeleteDayPlan(1);
    project.DeleteWeekPlan(1);
    EXPECT_EQ(project.DayPlans().Count(), 1);
    EXPECT_EQ(project.WeekPlans().Count(), 1);
}

TEST_F(ScheduleTest, ResetTearsDownAndRebuilds)
{
    project.AddController(catalogue->Models.Items(0));
    project.AddController(catalogue->Models.Items(0));
    project.AddDirection(0);
    project.AddDirection(4);
    project.AddDirection(8);
    project.SetCallPhasesEnabled(true);
    TCycle *cycle = project.NewCycle();
    TDayPlan *day = project.NewDayPlan();
    // Builds a full chain from the year plan's second entry through the new week and day plans to
    // a normal cycle and a pseudo-cycle, so the reset has references to undo at each level.
    day->SetEntryCycle(0, cycle);
    day->AddEntryAfter(0);
    day->SetEntryCycle(1, project.CycleZhM());
    TWeekPlan *week = project.NewWeekPlan();
    week->SetEntryDayPlan(0, day);
    project.YearPlan()->AddEntryAfter(0);
    project.YearPlan()->SetEntryWeekPlan(1, week);
    project.Name = QStringLiteral("x");
    project.SystemID = 9;
    project.QuickCall = true;
    project.AllRedTime = 7;
    project.Modified = true;
    EXPECT_EQ(project.CycleZhM()->UseCount(), 1);
    TCycle *zhm = project.CycleZhM();

    project.NewProjectReset();

    EXPECT_EQ(project.ControllerCount(), 0);
    EXPECT_EQ(project.DirectionCount(), 0);
    EXPECT_EQ(project.CycleCount(), 0);
    EXPECT_EQ(project.WorkPhases().Count(), 1);
    EXPECT_FALSE(project.CallPhasesEnabled());
    // Durations go with their cycles, so none remain once the cycle list is empty.
    EXPECT_EQ(project.WorkPhases().first()->CycleTimeCount(), 0);
    // The all-red phase is back at the default of 3 seconds, as is AllRedTime, which was set to 7
    // above.
    EXPECT_EQ(project.AllRedPhase()->MinTime(), 3);
    EXPECT_EQ(project.DayPlans().Count(), 1);
    EXPECT_EQ(project.WeekPlans().Count(), 1);
    EXPECT_EQ(project.YearPlan()->ItemCount(), 1);
    EXPECT_EQ(project.CycleZhM(), zhm) << "the pseudo-cycles live as long as the project";
    EXPECT_EQ(project.CycleZhM()->UseCount(), 0);
    // The rebuilt day plan is again the only user. A higher count would mean that a deleted plan
    // had not given up its reference.
    EXPECT_EQ(project.CycleOS()->UseCount(), 1);
    EXPECT_EQ(project.DayPlanByIndex(0)->UseCount(), 1);
    EXPECT_EQ(project.WeekPlanByIndex(0)->UseCount(), 1);
    EXPECT_EQ(project.Name, QStringLiteral("Новый перекресток"));
    EXPECT_EQ(project.SystemID, 1);
    EXPECT_FALSE(project.QuickCall);
    EXPECT_EQ(project.AllRedTime, 3);
    EXPECT_FALSE(project.Modified);
}

} // namespace
} // namespace Rlg
