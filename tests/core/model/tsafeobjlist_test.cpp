/*
 * Covers the object list in its two forms, one that merely refers to objects and one that owns
 * them. The tests go through the two switches that restrict content, for duplicates and for null,
 * then through positions, range errors, sorting and moving. Ownership is observed with Item, whose
 * destructor counts into a variable outliving the list, so the number of destroyed objects can be
 * checked after each step.
 */
#include "core/model/tsafeobjlist.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Rlg {
namespace {

struct Item
{
    // The counter is optional; with null the object is destroyed unobserved.
    explicit Item(int *destroyed = nullptr)
        : destroyed(destroyed)
    {}
    ~Item()
    {
        if (destroyed) {
            ++*destroyed;
        }
    }
    int *destroyed;
};

// Copies the pointers, not the objects, so a comparison checks identity and order.
template<typename List>
std::vector<Item *> entries(const List &list)
{
    return std::vector<Item *>(list.begin(), list.end());
}

TEST(TSafeObjList, FreshListAcceptsDuplicatesAndNull)
{
    Item a;
    TSafeObjList<Item> list;
    EXPECT_EQ(list.Add(&a), 0);
    EXPECT_EQ(list.Add(&a), 1);
    EXPECT_EQ(list.Add(nullptr), 2);
    EXPECT_EQ(list.Count(), 3);
}

TEST(TSafeObjList, DuplicatesOffRefusesKnownObjectButNotNull)
{
    Item a, b;
    TSafeObjList<Item> list;
    list.SetAllowDuplicates(false);
    EXPECT_EQ(list.Add(&a), 0);
    EXPECT_EQ(list.Add(&a), -1);
    // Insert returns nothing, so the refusal shows only in the unchanged count.
    list.Insert(0, &a);
    EXPECT_EQ(list.Count(), 1);
    // Null is exempt from the duplicate rule and may be stored repeatedly; a separate switch
    // governs it.
    EXPECT_EQ(list.Add(nullptr), 1);
    EXPECT_EQ(list.Add(nullptr), 2);
    list.Insert(0, &b);
    EXPECT_EQ(entries(list), (std::vector<Item *>{&b, &a, nullptr, nullptr}));
}

TEST(TSafeObjList, NilOffRefusesNull)
{
    TSafeObjList<Item> list;
    list.SetAllowNil(false);
    EXPECT_FALSE(list.CheckItem(nullptr));
    EXPECT_EQ(list.Add(nullptr), -1);
    list.Insert(0, nullptr);
    EXPECT_EQ(list.Count(), 0);
}

TEST(TSafeObjList, SwitchingDuplicatesOffKeepsFirstOccurrences)
{
    Item a, b;
    TSafeObjList<Item> list;
    // The casts give every element the type Item *. A bare nullptr has a type of its own, and the
    // braced list would not compile with two types.
    for (Item *item : {&a, &b, &a, static_cast<Item *>(nullptr), static_cast<Item *>(nullptr), &b}) {
        list.Add(item);
    }
    list.SetAllowDuplicates(false);
    EXPECT_EQ(entries(list), (std::vector<Item *>{&a, &b, nullptr, nullptr}));
    // Switching back on changes nothing but the switch.
    list.SetAllowDuplicates(true);
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Add(&a), 4);
}

TEST(TSafeObjList, RemoveAndIndexOf)
{
    Item a, b;
    TSafeObjList<Item> list;
    list.Add(&a);
    list.Add(&b);
    list.Add(&a);
    EXPECT_EQ(list.IndexOf(&b), 1);
    // Only the first match goes, and its former index is returned: a, b, a becomes b, a.
    EXPECT_EQ(list.Remove(&a), 0);
    EXPECT_EQ(entries(list), (std::vector<Item *>{&b, &a}));
    Item c;
    EXPECT_EQ(list.Remove(&c), -1);
}

TEST(TSafeObjList, IndexOutOfRangeIsAnError)
{
    TSafeObjList<Item> list;
    EXPECT_THROW(list.Items(0), RlgError);
    EXPECT_THROW(list.Delete(-1), RlgError);
    // In an empty list, 0 would be the only position to insert at; 1 lies past the end.
    EXPECT_THROW(list.Insert(1, nullptr), RlgError);
    try {
        list.Items(3);
    } catch (const RlgError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("List index out of bounds (3)"));
    }
}

TEST(TSafeObjList, OwningListDestroysWhatItLoses)
{
    int destroyed = 0;
    {
        TOwningObjList<Item> list;
        for (int i = 0; i < 5; ++i) {
            list.Add(std::make_unique<Item>(&destroyed));
        }
        list.Delete(0);
        EXPECT_EQ(destroyed, 1);
        // Remove finds the object by its pointer, and in an owning list this destroys it just as
        // Delete does.
        list.Remove(list.Items(0));
        EXPECT_EQ(destroyed, 2);
        // Take hands ownership to the caller, so the counter stays at 2 until the pointer is
        // reset.
        std::unique_ptr<Item> taken = list.Take(0);
        EXPECT_EQ(destroyed, 2);
        EXPECT_EQ(list.Count(), 2);
        taken.reset();
        EXPECT_EQ(destroyed, 3);
    }
    // Three were destroyed before, and the list took its remaining two with it.
    EXPECT_EQ(destroyed, 5);
}

TEST(TSafeObjList, OwningListKeepsRefusedObjectWithCaller)
{
    TOwningObjList<Item> list;
    list.SetAllowNil(false);
    std::unique_ptr<Item> none;
    // A refused object is reported by -1, as in the plain list.
    EXPECT_EQ(list.Add(std::move(none)), -1);
    auto item = std::make_unique<Item>();
    EXPECT_EQ(list.Add(std::move(item)), 0);
    // An accepted object has moved into the list, which leaves the caller's pointer empty.
    EXPECT_EQ(item, nullptr);
}

TEST(TSafeObjList, NonOwningListLeavesObjectsAlive)
{
    int destroyed = 0;
    // Declared outside the block so that both outlive the list and the counter is read before
    // their own destructors run.
    Item a(&destroyed), b(&destroyed);
    {
        TSafeObjList<Item> list;
        list.Add(&a);
        list.Add(&b);
        list.Delete(0);
        list.Clear();
    }
    EXPECT_EQ(destroyed, 0);
}

TEST(TSafeObjList, MoveAndSort)
{
    TOwningObjList<int> list;
    for (int v : {3, 1, 2}) {
        list.Add(std::make_unique<int>(v));
    }
    // The comparison receives pointers and has to dereference them; comparing the pointers would
    // order by address.
    list.Sort([](const int *a, const int *b) { return *a < *b; });
    EXPECT_EQ(*list.Items(0), 1);
    EXPECT_EQ(*list.Items(2), 3);
    // Move takes the entry out and puts it back at the new index: 1, 2, 3 becomes 2, 3, 1.
    list.Move(0, 2);
    EXPECT_EQ(*list.Items(0), 2);
    EXPECT_EQ(*list.Items(2), 1);
}

} // namespace
} // namespace Rlg
