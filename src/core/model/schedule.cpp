/*
 * Builds and frees a project's cycles and plans, and keeps the phases' duration lists matched to
 * the cycles list by index. rebuild() goes bottom-up, because a new week plan takes the first day
 * plan and the year plan takes the first week plan; clear() goes the other way. Rebuilding later
 * needs clear() first.
 */
#include "core/model/schedule.h"

#include "core/model/project.h"
#include "core/model/tphase.h"

namespace Rlg {

Schedule::Schedule(Project &project)
    : m_project(project)
    , m_cycleZhM(std::make_unique<TCycle>(TCycle::zhmName()))
    , m_cycleOS(std::make_unique<TCycle>(TCycle::osName()))
{
    rebuild();
}

Schedule::~Schedule()
{
    // Frees the plans while the pseudo-cycles that their entries may point at still exist.
    clear();
}

TCycle *Schedule::NewCycle()
{
    auto cycle = std::make_unique<TCycle>(TCycle::newCycleName());
    TCycle *added = cycle.get();
    m_cycles.Add(std::move(cycle));
    for (const auto *phases : {&m_project.WorkPhases(), &m_project.CallPhases()}) {
        for (TPhase *phase : *phases) {
            phase->AddCycleTime();
        }
    }
    // The all-red sequence's copies of the first and last working phases
    // carry the durations too.
    m_project.refreshBorderCopies();
    return added;
}

void Schedule::DeleteCycle(int index)
{
    Q_ASSERT(CycleByIndex(index)->UseCount() == 0);
    // The phases drop the same index, so later cycles and durations shift down together: deleting
    // 1 makes the old 2 the new 1 in both.
    m_cycles.Delete(index);
    for (const auto *phases : {&m_project.WorkPhases(), &m_project.CallPhases()}) {
        for (TPhase *phase : *phases) {
            phase->DeleteCycleTime(index);
        }
    }
    m_project.refreshBorderCopies();
}

void Schedule::ClearCycles()
{
    m_cycles.Clear();
}

TDayPlan *Schedule::NewDayPlan()
{
    auto plan = std::make_unique<TDayPlan>(TDayPlan::newDayPlanName(), m_cycleOS.get());
    TDayPlan *added = plan.get();
    m_dayPlans.Add(std::move(plan));
    return added;
}

void Schedule::DeleteDayPlan(int index)
{
    // With one plan left the call does nothing, which keeps m_dayPlans.first() valid for
    // NewWeekPlan().
    if (m_dayPlans.Count() > 1) {
        Q_ASSERT(DayPlanByIndex(index)->UseCount() == 0);
        m_dayPlans.Delete(index);
    }
}

void Schedule::ResetDayPlans()
{
    // Week plan entries point at day plans: those go first.
    Q_ASSERT(m_weekPlans.isEmpty());
    m_dayPlans.Clear();
    NewDayPlan();
}

TWeekPlan *Schedule::NewWeekPlan()
{
    auto plan = std::make_unique<TWeekPlan>(TWeekPlan::newWeekPlanName(), m_dayPlans.first());
    TWeekPlan *added = plan.get();
    m_weekPlans.Add(std::move(plan));
    return added;
}

void Schedule::DeleteWeekPlan(int index)
{
    if (m_weekPlans.Count() > 1) {
        Q_ASSERT(WeekPlanByIndex(index)->UseCount() == 0);
        m_weekPlans.Delete(index);
    }
}

void Schedule::ResetWeekPlans()
{
    Q_ASSERT(!m_yearPlan);
    m_weekPlans.Clear();
    NewWeekPlan();
}

void Schedule::NewYearPlan()
{
    // The new plan is built before the assignment frees a previous one.
    m_yearPlan = std::make_unique<TYearPlan>(m_weekPlans.first());
}

void Schedule::clear()
{
    m_yearPlan.reset();
    m_weekPlans.Clear();
    m_dayPlans.Clear();
    ClearCycles();
}

void Schedule::rebuild()
{
    ResetDayPlans();
    ResetWeekPlans();
    NewYearPlan();
}

} // namespace Rlg
