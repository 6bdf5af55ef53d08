#pragma once

// Schedule: the cycles and plans of a project. It owns the working cycles,
// the two pseudo-cycles "ЖМ" and "ОС" (which live as long as the project and
// never enter the cycles list), the day plans, the week plans and the year
// plan. Plan entries point at cycles, day plans and week plans; teardown goes
// top-down (year plan, week plans, day plans, cycles) so that every entry
// releases its reference before its target goes. There is always at least
// one day plan, one week plan and the year plan.
//
// The phase durations of a cycle are kept by the phases (one entry per cycle
// index); NewCycle and DeleteCycle keep them in step through the project.

#include "core/model/tcycle.h"
#include "core/model/tdayplan.h"
#include "core/model/tsafeobjlist.h"
#include "core/model/tweekplan.h"
#include "core/model/tyearplan.h"

#include <memory>

namespace Rlg {

class Project;

class Schedule
{
public:
    // One day plan (00:00 "ОС"), one week plan (Monday, day plan 0) and the
    // year plan (1 January, week plan 0); no cycles.
    explicit Schedule(Project &project);
    ~Schedule();
    Q_DISABLE_COPY_MOVE(Schedule)

    TCycle *CycleZhM() const { return m_cycleZhM.get(); }
    TCycle *CycleOS() const { return m_cycleOS.get(); }

    const TOwningObjList<TCycle> &Cycles() const { return m_cycles; }
    int CycleCount() const { return m_cycles.Count(); }
    TCycle *CycleByIndex(int index) const { return m_cycles.Items(index); }
    // A cycle named "Новый цикл", appended; every working and call phase gets
    // a duration for it equal to its MinTime.
    TCycle *NewCycle();
    // Removes cycle index and every phase's duration for it. Callers check
    // that no day plan entry chooses it (UseCount 0).
    void DeleteCycle(int index);
    // Empties the cycles list; the phases are reset right after by the caller.
    void ClearCycles();

    const TOwningObjList<TDayPlan> &DayPlans() const { return m_dayPlans; }
    TDayPlan *DayPlanByIndex(int index) const { return m_dayPlans.Items(index); }
    TDayPlan *NewDayPlan();
    // Only while more than one day plan exists; callers check UseCount 0.
    void DeleteDayPlan(int index);
    // One new day plan; only while no week plan exists (after clear()).
    void ResetDayPlans();

    const TOwningObjList<TWeekPlan> &WeekPlans() const { return m_weekPlans; }
    TWeekPlan *WeekPlanByIndex(int index) const { return m_weekPlans.Items(index); }
    // A week plan choosing the first day plan on Monday.
    TWeekPlan *NewWeekPlan();
    // Only while more than one week plan exists; callers check UseCount 0.
    void DeleteWeekPlan(int index);
    // One new week plan; only while there is no year plan (after clear()).
    void ResetWeekPlans();

    TYearPlan *YearPlan() const { return m_yearPlan.get(); }
    // A new year plan: 1 January, the first week plan.
    void NewYearPlan();

    // Frees the year plan, the week plans, the day plans and the cycles, in
    // that order.
    void clear();
    // Builds the first day plan, week plan and year plan entry.
    void rebuild();

private:
    Project &m_project;
    std::unique_ptr<TCycle> m_cycleZhM;
    std::unique_ptr<TCycle> m_cycleOS;
    // Destroyed bottom-up: the plans before what they point at.
    TOwningObjList<TCycle> m_cycles;
    TOwningObjList<TDayPlan> m_dayPlans;
    TOwningObjList<TWeekPlan> m_weekPlans;
    std::unique_ptr<TYearPlan> m_yearPlan;
};

} // namespace Rlg
