/*
 * Stores a week as entries of a one-byte first weekday linked to a day plan, and works out the end
 * of a period from the entry that follows it. The item class only puts types on the bytes and the
 * link held by its base class. Adding an entry splits a period, so AddEntryAfter first asks
 * CanInsertAfter for room.
 */
#include "core/model/tweekplan.h"

#include "core/model/tdayplan.h"
#include "core/rlgerror.h"

namespace Rlg {

TWeekPlanItem::TWeekPlanItem(const void *data, TLinkedObject *target)
    : TLinkedObjItem(data, DataSize, target)
{}

TLinkedObjItem *TWeekPlanItem::create(void *place, const void *data, TLinkedObject *target)
{
    // Items are built by placement new in storage passed in, so this class may add no fields to
    // its base.
    static_assert(sizeof(TWeekPlanItem) == sizeof(TLinkedObjItem));
    // A null target fails here too; DayPlan() relies on this check for its static_cast.
    if (!dynamic_cast<TDayPlan *>(target)) {
        throw RlgError(QStringLiteral("Linked Object not defined"));
    }
    return new (place) TWeekPlanItem(data, target);
}

int TWeekPlanItem::Day() const
{
    quint8 day = 0;
    GetData(&day);
    return day;
}

void TWeekPlanItem::SetDay(int day)
{
    const quint8 value = quint8(day);
    SetData(&value);
}

TDayPlan *TWeekPlanItem::DayPlan() const
{
    return static_cast<TDayPlan *>(Target());
}

TWeekPlan::TWeekPlan(QString name, TDayPlan *dayPlan)
    : TLinkedObject(std::move(name), &TWeekPlanItem::create)
{
    const quint8 monday = 0;
    InsertItem(-1, &monday, dayPlan);
}

QString TWeekPlan::dayName(int day)
{
    static const char16_t *const Names[] = {u"Пн", u"Вт", u"Ср", u"Чт", u"Пт", u"Сб", u"Вс"};
    return day >= 0 && day < 7 ? QString::fromUtf16(Names[day]) : QString();
}

TWeekPlanItem *TWeekPlan::Entry(int i) const
{
    return static_cast<TWeekPlanItem *>(Item(i));
}

int TWeekPlan::EntryDay(int i) const
{
    return Entry(i)->Day();
}

void TWeekPlan::SetEntryDay(int i, int day)
{
    Entry(i)->SetDay(day);
}

TDayPlan *TWeekPlan::EntryDayPlan(int i) const
{
    return Entry(i)->DayPlan();
}

void TWeekPlan::SetEntryDayPlan(int i, TDayPlan *plan)
{
    Entry(i)->SetTarget(plan);
}

int TWeekPlan::LastDay(int i) const
{
    // With first days 0, 3 and 5, the last days are 2, 4 and 6.
    return i == ItemCount() - 1 ? 6 : EntryDay(i + 1) - 1;
}

int TWeekPlan::FirstDayMin(int i) const
{
    return i == 0 ? 0 : EntryDay(i - 1) + 1;
}

bool TWeekPlan::CanInsertAfter(int i) const
{
    if (ItemCount() == 0) {
        return true;
    }
    if (i < 0 || i >= ItemCount()) {
        return false;
    }
    return EntryDay(i) != LastDay(i);
}

TWeekPlanItem *TWeekPlan::AddEntryAfter(int i)
{
    // An empty plan passes CanInsertAfter but is refused here, as there is no entry to copy from.
    if (ItemCount() >= MaxEntries || !CanInsertAfter(i) || ItemCount() == 0) {
        return nullptr;
    }
    // Splitting a period of days 0 to 4 leaves day 0 to entry i and gives days 1 to 4 to the new
    // one.
    const quint8 day = quint8(EntryDay(i) + 1);
    return static_cast<TWeekPlanItem *>(InsertItem(i, &day, EntryDayPlan(i)));
}

} // namespace Rlg
