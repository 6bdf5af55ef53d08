#pragma once

// TWeekPlan: which day plan holds on each day of the week. Its entries
// (TWeekPlanItem) hold the first weekday of a period (0 Monday to 6 Sunday)
// and a day plan; a period runs until the day before the next entry's, the
// last until Sunday. Invariants: 1 to 7 entries, first weekdays strictly
// increasing. A week plan's UseCount is the number of year plan entries
// choosing it.

#include "core/model/tlinkedobject.h"

namespace Rlg {

class TDayPlan;

class TWeekPlanItem : public TLinkedObjItem
{
public:
    static constexpr int DataSize = 1;

    TWeekPlanItem(const void *data, TLinkedObject *target);
    static TLinkedObjItem *create(void *place, const void *data, TLinkedObject *target);

    int Day() const;
    void SetDay(int day);
    TDayPlan *DayPlan() const;
};

class TWeekPlan : public TLinkedObject
{
public:
    static constexpr int MaxEntries = 7;

    // One entry: Monday, the given day plan.
    TWeekPlan(QString name, TDayPlan *dayPlan);

    static QString newWeekPlanName() { return QStringLiteral("Новый недельный план"); }
    // "Пн" … "Вс" for weekdays 0 to 6.
    static QString dayName(int day);

    TWeekPlanItem *Entry(int i) const;
    int EntryDay(int i) const;
    void SetEntryDay(int i, int day);
    TDayPlan *EntryDayPlan(int i) const;
    void SetEntryDayPlan(int i, TDayPlan *plan);

    // The last day of entry i's period, and the earliest first day it may take.
    int LastDay(int i) const;
    int FirstDayMin(int i) const;

    bool CanInsertAfter(int i) const override;
    // A new entry on the day after entry i's first day, with its day plan;
    // null when the plan is full or entry i's period is a single day.
    TWeekPlanItem *AddEntryAfter(int i);
};

} // namespace Rlg
