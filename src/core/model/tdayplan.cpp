/*
 * Keeps a day plan's start times in order by working out how much room lies between neighbouring
 * entries. Times are fractions of a day, but room is compared in whole minutes through
 * PlanTime::minutes. New entries normally pass through InsertItem, which asks CanInsertAfter and
 * then calls the create factory; AppendEntry makes its own checks and skips both. SetEntryTime
 * checks nothing, so its caller has to stay between LowerTime and UpperTime.
 */
#include "core/model/tdayplan.h"

#include "core/model/plantime.h"
#include "core/model/tcycle.h"
#include "core/rlgerror.h"

namespace Rlg {

namespace {

constexpr int LastMinute = PlanTime::MinutesPerDay - 1; // 23:59

} // namespace

TDayPlanItem::TDayPlanItem(const void *data, TLinkedObject *target)
    : TLinkedObjItem(data, DataSize, target)
{}

TLinkedObjItem *TDayPlanItem::create(void *place, const void *data, TLinkedObject *target)
{
    // The holder hands out places sized for the base class, so an entry class with a member of its
    // own would write past its place.
    static_assert(sizeof(TDayPlanItem) == sizeof(TLinkedObjItem));
    // The cast gives null for a missing target as well as for one that is not a cycle, so one test
    // covers both. Cycle() relies on it for its static_cast.
    if (!dynamic_cast<TCycle *>(target)) {
        throw RlgError(QStringLiteral("Linked Object not defined"));
    }
    return new (place) TDayPlanItem(data, target);
}

void TDayPlanItem::SetStartTime(double time)
{
    SetData(&time);
}

TDayPlan::TDayPlan(QString name, TCycle *os)
    : TLinkedObject(std::move(name), &TDayPlanItem::create)
    , m_os(os)
{
    const double midnight = 0;
    InsertItem(-1, &midnight, os);
}

void TDayPlan::SetEntryTime(int i, double time)
{
    Entry(i)->SetStartTime(time);
}

void TDayPlan::SetEntryCycle(int i, TCycle *cycle)
{
    Entry(i)->SetTarget(cycle);
}

double TDayPlan::LowerTime(int i) const
{
    // With the previous entry at 08:00, entry i may start at 08:01 at the earliest.
    return i == 0 ? 0.0 : EntryTime(i - 1) + PlanTime::Minute;
}

double TDayPlan::UpperTime(int i) const
{
    return i == ItemCount() - 1 ? 1.0 - PlanTime::Minute : EntryTime(i + 1) - PlanTime::Minute;
}

bool TDayPlan::CanInsertAfter(int i) const
{
    if (ItemCount() == 0) {
        return true;
    }
    if (i < 0 || i >= ItemCount()) {
        return false;
    }
    const int start = PlanTime::minutes(EntryTime(i));
    if (i == ItemCount() - 1) {
        return start < LastMinute;
    }
    // A free minute must lie strictly between the two: 08:00 and 08:01 differ by 1 and leave none,
    // 08:00 and 08:02 leave 08:01.
    return PlanTime::minutes(EntryTime(i + 1)) - start > 1;
}

double TDayPlan::SuggestTime(double limit, double start)
{
    // Exactly an hour of room counts as too little: from 08:00 a limit of 09:00 gives 08:01, since
    // 09:00 itself is taken, while 09:01 gives 09:00.
    return PlanTime::minutes(limit) - PlanTime::minutes(start) > 60 ? start + PlanTime::Hour
                                                                    : start + PlanTime::Minute;
}

TDayPlanItem *TDayPlan::AddEntryAfter(int i)
{
    if (ItemCount() == 0) {
        const double midnight = 0;
        return static_cast<TDayPlanItem *>(InsertItem(-1, &midnight, m_os));
    }
    if (i < 0 || i >= ItemCount()) {
        return nullptr;
    }
    const double start = EntryTime(i);
    double time = 0;
    if (i == ItemCount() - 1) {
        if (PlanTime::minutes(start) > LastMinute - 1) {
            return nullptr;
        }
        time = SuggestTime(1.0 - PlanTime::Minute, start);
    } else {
        const double next = EntryTime(i + 1);
        if (PlanTime::minutes(next) - PlanTime::minutes(start) < 2) {
            return nullptr;
        }
        time = SuggestTime(next, start);
    }
    return static_cast<TDayPlanItem *>(InsertItem(i, &time, EntryCycle(i)));
}

TDayPlanItem *TDayPlan::AppendEntry(double time, TCycle *cycle)
{
    const int minute = PlanTime::minutes(time);
    // With -1 for an empty plan, midnight (minute 0) passes the test below as a first entry.
    const int after = ItemCount() == 0 ? -1 : PlanTime::minutes(EntryTime(ItemCount() - 1));
    if (minute <= after || minute > LastMinute) {
        return nullptr;
    }
    // The cycle's type is known here: the factory's check of the target is
    // not needed (a project's largest file appends tens of thousands).
    return static_cast<TDayPlanItem *>(
        appendItem([&](void *place) { return new (place) TDayPlanItem(&time, cycle); }));
}

} // namespace Rlg
