/*
 * Checks the integer list's order, sorting and duplicate handling by filling a fresh list and
 * comparing its whole content, so a misplaced value fails as surely as a missing one.
 */
#include "core/model/tintegerlist.h"

#include <gtest/gtest.h>

#include <vector>

namespace Rlg {
namespace {

std::vector<int> values(const TIntegerList &list)
{
    return list.values();
}

TEST(TIntegerList, FreshListKeepsOrderAndDuplicates)
{
    TIntegerList list;
    for (int v : {5, 2, 5}) {
        list.Add(v);
    }
    EXPECT_EQ(values(list), (std::vector<int>{5, 2, 5}));
    EXPECT_EQ(list.IndexOf(5), 0);
    EXPECT_EQ(list.IndexOf(7), -1);
}

TEST(TIntegerList, SortedWithoutDuplicates)
{
    TIntegerList list;
    list.SetAllowDuplicates(false);
    list.SetSorted(true);
    // Both switches are set before the first Add, so the second 5 and the second 2 are dropped on
    // arrival.
    for (int v : {5, 2, 5, 9, 2}) {
        list.Add(v);
    }
    EXPECT_EQ(values(list), (std::vector<int>{2, 5, 9}));
}

TEST(TIntegerList, SwitchingSortedOnSortsAtOnce)
{
    TIntegerList list;
    for (int v : {3, -1, 2}) {
        list.Add(v);
    }
    list.SetSorted(true);
    EXPECT_EQ(values(list), (std::vector<int>{-1, 2, 3}));
    // Sorting stays in force after the switch: 0 goes between -1 and 2, not to the end.
    list.Add(0);
    EXPECT_EQ(values(list), (std::vector<int>{-1, 0, 2, 3}));
}

TEST(TIntegerList, SwitchingDuplicatesOffDeletesLaterEqualEntries)
{
    TIntegerList list;
    for (int v : {4, 1, 4, 4, 1, 7}) {
        list.Add(v);
    }
    // Existing content is cleaned at once, and the survivors keep their order.
    list.SetAllowDuplicates(false);
    EXPECT_EQ(values(list), (std::vector<int>{4, 1, 7}));
}

TEST(TIntegerList, PutRefusesDuplicateWhenDuplicatesAreOff)
{
    TIntegerList list;
    list.Add(1);
    list.Add(2);
    list.SetAllowDuplicates(false);
    // Index 1 already holds 2, so this write is dropped without an error.
    list.Put(0, 2);
    EXPECT_EQ(values(list), (std::vector<int>{1, 2}));
    list.Put(0, 3);
    EXPECT_EQ(values(list), (std::vector<int>{3, 2}));
    // Index 2 equals the count, one past the last entry.
    EXPECT_THROW(list.Put(2, 5), RlgError);
}

} // namespace
} // namespace Rlg
