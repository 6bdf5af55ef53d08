/*
 * Divides the year 2000 into periods, each stored as a first date linked to a week plan. The
 * limits of a date come from the neighbouring entries, or from the ends of the year for the first
 * and last entry. AddEntryAfter splits a period and relies on CanInsertAfter to find a free day in
 * it.
 */
#include "core/model/tyearplan.h"

#include "core/model/plantime.h"
#include "core/model/tweekplan.h"
#include "core/rlgerror.h"

namespace Rlg {

TYearPlanItem::TYearPlanItem(const void *data, TLinkedObject *target)
    : TLinkedObjItem(data, DataSize, target)
{}

TLinkedObjItem *TYearPlanItem::create(void *place, const void *data, TLinkedObject *target)
{
    // The item is constructed in storage passed in by the caller, so it must stay the size of its
    // base.
    static_assert(sizeof(TYearPlanItem) == sizeof(TLinkedObjItem));
    // WeekPlan() casts without a check and depends on this one, which also rejects null.
    if (!dynamic_cast<TWeekPlan *>(target)) {
        throw RlgError(QStringLiteral("Linked Object not defined"));
    }
    return new (place) TYearPlanItem(data, target);
}

double TYearPlanItem::Date() const
{
    double date = 0;
    GetData(&date);
    return date;
}

void TYearPlanItem::SetDate(double date)
{
    SetData(&date);
}

TWeekPlan *TYearPlanItem::WeekPlan() const
{
    return static_cast<TWeekPlan *>(Target());
}

TYearPlan::TYearPlan(TWeekPlan *weekPlan)
    : TLinkedObject(QString(), &TYearPlanItem::create)
{
    const double first = FirstDate();
    InsertItem(-1, &first, weekPlan);
}

double TYearPlan::FirstDate()
{
    return PlanTime::fromDate(QDate(2000, 1, 1));
}

double TYearPlan::LastDate()
{
    return PlanTime::fromDate(QDate(2000, 12, 31));
}

TYearPlanItem *TYearPlan::Entry(int i) const
{
    return static_cast<TYearPlanItem *>(Item(i));
}

double TYearPlan::EntryDate(int i) const
{
    return Entry(i)->Date();
}

void TYearPlan::SetEntryDate(int i, double date)
{
    Entry(i)->SetDate(date);
}

TWeekPlan *TYearPlan::EntryWeekPlan(int i) const
{
    return Entry(i)->WeekPlan();
}

void TYearPlan::SetEntryWeekPlan(int i, TWeekPlan *plan)
{
    Entry(i)->SetTarget(plan);
}

double TYearPlan::LowerDate(int i) const
{
    // One day is a step of 1, so adding it keeps first dates strictly increasing.
    return i == 0 ? FirstDate() : EntryDate(i - 1) + 1;
}

double TYearPlan::UpperDate(int i) const
{
    // With entries on 1 January and 1 March, the first may move up to 29 February.
    return i == ItemCount() - 1 ? LastDate() : EntryDate(i + 1) - 1;
}

bool TYearPlan::CanInsertAfter(int i) const
{
    if (ItemCount() == 0) {
        return true;
    }
    if (i < 0 || i >= ItemCount()) {
        return false;
    }
    // The dates are doubles, so they are compared as PlanTime::days values. Equal days mean a
    // one-day period, which cannot be split.
    return PlanTime::days(EntryDate(i)) != PlanTime::days(UpperDate(i));
}

TYearPlanItem *TYearPlan::AddEntryAfter(int i)
{
    if (ItemCount() >= MaxEntries || ItemCount() == 0 || !CanInsertAfter(i)) {
        return nullptr;
    }
    const double date = EntryDate(i) + 1;
    return static_cast<TYearPlanItem *>(InsertItem(i, &date, EntryWeekPlan(i)));
}

} // namespace Rlg
