/*
 * Exercises the list of entries that each carry a fixed-size data block and point at a use-counted
 * target. RawItem and Holder are a minimal entry class and owner, which let the tests read back
 * stored numbers; the last two tests go through a real day plan instead. What ties the tests
 * together is the target's use count: it has to follow insertion, retargeting, deletion and
 * destruction of the entries exactly.
 */
#include "core/model/tlinkedobject.h"

#include "core/model/plantime.h"
#include "core/model/tcycle.h"
#include "core/model/tdayplan.h"
#include "core/rlgerror.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace Rlg {
namespace {

// An entry class with an eight-byte block and no meaning of its own.
class RawItem : public TLinkedObjItem
{
public:
    // The block size is fixed at 8, so data has to point at eight readable bytes or more, as a
    // qint64 does.
    RawItem(const void *data, TLinkedObject *target)
        : TLinkedObjItem(data, 8, target)
    {}
    // Builds the entry in storage the caller supplies, using placement new. It allocates nothing
    // itself, so place has to be large enough and suitably aligned for a RawItem.
    static TLinkedObjItem *create(void *place, const void *data, TLinkedObject *target)
    {
        return new (place) RawItem(data, target);
    }
    qint64 value() const
    {
        qint64 v = 0;
        GetData(&v);
        return v;
    }
};

class Holder : public TLinkedObject
{
public:
    Holder()
        : TLinkedObject(QStringLiteral("holder"), &RawItem::create)
    {}
    // The downcast holds because the factory handed to the base constructor makes nothing but
    // RawItem objects.
    qint64 valueAt(int i) const { return static_cast<RawItem *>(Item(i))->value(); }
    // Passing the current count as the index puts the new entry last.
    void add(qint64 value, TLinkedObject *target) { InsertItem(ItemCount(), &value, target); }
};

TEST(TLinkedObject, UseCountFollowsEntries)
{
    TCycle a(QStringLiteral("a")), b(QStringLiteral("b"));
    {
        Holder holder;
        for (int i = 0; i < 3; ++i) {
            holder.add(i, &a);
        }
        EXPECT_EQ(a.UseCount(), 3);
        holder.Item(1)->SetTarget(&b);
        EXPECT_EQ(a.UseCount(), 2);
        EXPECT_EQ(b.UseCount(), 1);
        // Neither setting the same target again nor passing null may change anything: b stays at
        // one use and remains the target.
        holder.Item(1)->SetTarget(&b);
        holder.Item(1)->SetTarget(nullptr);
        EXPECT_EQ(b.UseCount(), 1);
        EXPECT_EQ(holder.Item(1)->Target(), &b);
        holder.DeleteItem(0);
        EXPECT_EQ(a.UseCount(), 1);
    }
    // Leaving the block destroyed the holder, which released the two entries left, one on each
    // target.
    EXPECT_EQ(a.UseCount(), 0);
    EXPECT_EQ(b.UseCount(), 0);
    // A count already at zero stays there and does not go negative.
    a.DecUse();
    EXPECT_EQ(a.UseCount(), 0);
}

TEST(TLinkedObject, InsertItemPositions)
{
    TCycle target(QStringLiteral("t"));
    struct Case
    {
        int index;
        std::array<qint64, 3> order;
    };
    // A valid index names the entry to insert after, so 0 turns {0, 1} into {0, 9, 1}. The value
    // -1 means the front, and 7, past the end, appends.
    const Case cases[] = {{-1, {9, 0, 1}}, {0, {0, 9, 1}}, {1, {0, 1, 9}}, {7, {0, 1, 9}}};
    for (const Case &c : cases) {
        Holder holder;
        holder.add(0, &target);
        holder.add(1, &target);
        const qint64 value = 9;
        ASSERT_NE(holder.InsertItem(c.index, &value, &target), nullptr);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(holder.valueAt(i), c.order[size_t(i)]) << "index " << c.index;
        }
    }
}

TEST(TLinkedObject, EntriesMadeInTheStorageOfDeletedOnesKeepTheirValues)
{
    TCycle a(QStringLiteral("a")), b(QStringLiteral("b"));
    Holder holder;
    for (int i = 0; i < 40; ++i) {
        holder.add(i, i % 2 ? &a : &b);
    }
    // Remembers the entry's address: after twenty deletions at the front it has to be the same
    // object, now at index 19.
    const TLinkedObjItem *kept = holder.Item(39);
    for (int i = 0; i < 20; ++i) {
        holder.DeleteItem(0);
    }
    for (int i = 0; i < 30; ++i) {
        holder.add(100 + i, &a);
    }
    ASSERT_EQ(holder.ItemCount(), 50);
    EXPECT_EQ(holder.Item(19), kept);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(holder.valueAt(i), 20 + i);
    }
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(holder.valueAt(20 + i), 100 + i);
    }
    // Odd numbers went to a and even ones to b, 20 each. Deleting 0 to 19 took 10 from each, and
    // the 30 new entries all point at a.
    EXPECT_EQ(a.UseCount(), 10 + 30);
    EXPECT_EQ(b.UseCount(), 10);
}

TEST(TLinkedObject, LastEntryStays)
{
    TCycle target(QStringLiteral("t"));
    Holder holder;
    holder.add(1, &target);
    // Deleting the only entry is ignored, so its use of the target remains too.
    holder.DeleteItem(0);
    EXPECT_EQ(holder.ItemCount(), 1);
    EXPECT_EQ(target.UseCount(), 1);
}

TEST(TLinkedObject, EntryNeedsATarget)
{
    Holder holder;
    const qint64 value = 1;
    try {
        holder.InsertItem(-1, &value, nullptr);
        ADD_FAILURE() << "an entry without target was made";
    } catch (const RlgError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Linked Object not defined"));
    }
    EXPECT_EQ(holder.ItemCount(), 0);
}

TEST(TLinkedObject, DataBlockKeepsItsBytes)
{
    TCycle target(QStringLiteral("t"));
    const unsigned char bytes[8] = {1, 2, 3, 4, 0xFD, 0xFE, 0xFF, 0};
    RawItem item(bytes, &target);
    EXPECT_EQ(item.DataSize(), 8);
    const unsigned char other[8] = {8, 7, 6, 5, 4, 3, 2, 1};
    item.SetData(other);
    // Zeroed first, so the comparison can pass only if GetData really fills it.
    unsigned char out[8] = {};
    item.GetData(out);
    EXPECT_EQ(std::memcmp(out, other, 8), 0);
}

TEST(TLinkedObject, DestroyingAPlanReleasesEveryEntry)
{
    TCycle os(QStringLiteral("ОС")), cycle(QStringLiteral("c"));
    auto plan = std::make_unique<TDayPlan>(QStringLiteral("p"), &os);
    plan->SetEntryCycle(0, &cycle);
    // The added entry also points at cycle, hence two uses. The plan's first entry had already
    // moved from os to cycle, which leaves os at zero.
    plan->AddEntryAfter(0);
    EXPECT_EQ(cycle.UseCount(), 2);
    EXPECT_EQ(os.UseCount(), 0);
    plan.reset();
    EXPECT_EQ(cycle.UseCount(), 0);
}

TEST(TLinkedObject, PlanEntriesRefuseTargetsOfAnotherKind)
{
    TCycle os(QStringLiteral("ОС"));
    TDayPlan plan(QStringLiteral("p"), &os);
    TDayPlan notACycle(QStringLiteral("q"), &os);
    const double time = PlanTime::Hour;
    EXPECT_THROW(plan.InsertItem(0, &time, &notACycle), RlgError);
    // The plan still has just the entry it started with, and the refused target gained no use.
    EXPECT_EQ(plan.ItemCount(), 1);
    EXPECT_EQ(notACycle.UseCount(), 0);
}

} // namespace
} // namespace Rlg
