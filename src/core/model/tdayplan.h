#pragma once

// TDayPlan: which cycle runs at each time of day. Its entries (TDayPlanItem)
// hold a start time (a fraction of a day, whole minutes) and a cycle; each
// cycle runs from its entry's start until the next entry's, the last until
// the end of the day. Invariants kept by the operations and the editor: at
// least one entry, start times strictly increasing at least a minute apart,
// all between 00:00 and 23:59. A day plan's UseCount is the number of week
// plan entries choosing it.

#include "core/model/tcycle.h"
#include "core/model/tlinkedobject.h"

#include <cstring>

namespace Rlg {

class TDayPlanItem : public TLinkedObjItem
{
public:
    static constexpr int DataSize = 8;

    TDayPlanItem(const void *data, TLinkedObject *target);
    static TLinkedObjItem *create(void *place, const void *data, TLinkedObject *target);

    double StartTime() const
    {
        double time;
        std::memcpy(&time, dataBytes(), sizeof time);
        return time;
    }
    void SetStartTime(double time);
    TCycle *Cycle() const { return static_cast<TCycle *>(Target()); }
};

class TDayPlan : public TLinkedObject
{
public:
    // One entry: 00:00, cycle os (the pseudo-cycle "ОС").
    TDayPlan(QString name, TCycle *os);

    static QString newDayPlanName() { return QStringLiteral("Новый суточный план"); }

    TDayPlanItem *Entry(int i) const { return static_cast<TDayPlanItem *>(Item(i)); }
    double EntryTime(int i) const { return Entry(i)->StartTime(); }
    void SetEntryTime(int i, double time);
    TCycle *EntryCycle(int i) const { return Entry(i)->Cycle(); }
    void SetEntryCycle(int i, TCycle *cycle);

    // The editable range of entry i's start time.
    double LowerTime(int i) const;
    double UpperTime(int i) const;

    bool CanInsertAfter(int i) const override;
    // A new entry after entry i with entry i's cycle, an hour later when more
    // than an hour of room is left, else a minute later; null when there is
    // no room.
    TDayPlanItem *AddEntryAfter(int i);
    static double SuggestTime(double limit, double start);

    // Appends an entry at time with cycle, for a reader adding entries in
    // order; null unless time falls at least a minute after the last entry,
    // by 23:59. Throws RlgError "Linked Object not defined" without a cycle.
    TDayPlanItem *AppendEntry(double time, TCycle *cycle);

private:
    TCycle *m_os;
};

} // namespace Rlg
