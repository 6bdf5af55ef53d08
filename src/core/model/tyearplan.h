#pragma once

// TYearPlan: which week plan holds in each period of the year. Its entries
// (TYearPlanItem) hold the first date of a period and a week plan. Dates lie
// in the year 2000, which stands for any year (a leap year, so 29 February is
// a valid first date), stored as whole days since 30 December 1899.
// Invariants: at least one entry, first dates strictly increasing.

#include "core/model/tlinkedobject.h"

#include <QDate>

namespace Rlg {

class TWeekPlan;

class TYearPlanItem : public TLinkedObjItem
{
public:
    static constexpr int DataSize = 8;

    TYearPlanItem(const void *data, TLinkedObject *target);
    static TLinkedObjItem *create(void *place, const void *data, TLinkedObject *target);

    double Date() const;
    void SetDate(double date);
    TWeekPlan *WeekPlan() const;
};

class TYearPlan : public TLinkedObject
{
public:
    // One entry less than the days of the year 2000 (LastDate - FirstDate).
    static constexpr int MaxEntries = 365;

    // One entry: 1 January, the given week plan.
    explicit TYearPlan(TWeekPlan *weekPlan);

    static double FirstDate();
    static double LastDate();

    TYearPlanItem *Entry(int i) const;
    double EntryDate(int i) const;
    void SetEntryDate(int i, double date);
    TWeekPlan *EntryWeekPlan(int i) const;
    void SetEntryWeekPlan(int i, TWeekPlan *plan);

    double LowerDate(int i) const;
    double UpperDate(int i) const;

    bool CanInsertAfter(int i) const override;
    // A new entry on the day after entry i's first date, with its week plan;
    // null when the plan is full or entry i's period is a single day.
    TYearPlanItem *AddEntryAfter(int i);
};

} // namespace Rlg
