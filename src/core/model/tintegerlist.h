#pragma once

// TNumericList: an ordered list of plain values with an ordering function,
// optionally kept sorted and optionally refusing duplicates. TIntegerList is
// its integer form, used for a phase's step boundaries and cycle durations
// and for the catalogue's output code lists.

#include "core/model/tsafeobjlist.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace Rlg {

template<typename V>
class TNumericList
{
public:
    // Two values in, -1, 0 or 1 out.
    using CompareFunction = std::function<int(const V &, const V &)>;

    explicit TNumericList(CompareFunction compare = defaultCompare)
        : m_compare(std::move(compare))
    {}

    static int defaultCompare(const V &a, const V &b) { return a < b ? -1 : (b < a ? 1 : 0); }

    int Count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }

    V Items(int index) const
    {
        checkIndex(index);
        return m_items[size_t(index)];
    }
    V first() const { return Items(0); }
    V last() const { return Items(Count() - 1); }

    int IndexOf(const V &value) const
    {
        for (int i = 0; i < Count(); ++i) {
            if (m_compare(value, m_items[size_t(i)]) == 0) {
                return i;
            }
        }
        return -1;
    }
    bool contains(const V &value) const { return IndexOf(value) >= 0; }

    // Appends value, or inserts it in order when the list is sorted. Nothing
    // happens when duplicates are refused and value is already present.
    // Returns the index of the new entry or -1.
    int Add(const V &value)
    {
        if (!m_allowDuplicates && contains(value)) {
            return -1;
        }
        if (!m_sorted) {
            m_items.push_back(value);
            return Count() - 1;
        }
        int index = 0;
        while (index < Count() && m_compare(m_items[size_t(index)], value) < 0) {
            ++index;
        }
        m_items.insert(m_items.begin() + index, value);
        return index;
    }

    // Replaces the entry at index, unless duplicates are refused and value is
    // already present.
    void Put(int index, const V &value)
    {
        checkIndex(index);
        if (!m_allowDuplicates && contains(value)) {
            return;
        }
        m_items[size_t(index)] = value;
    }

    void Delete(int index)
    {
        checkIndex(index);
        m_items.erase(m_items.begin() + index);
    }

    void Clear() { m_items.clear(); }

    void Sort()
    {
        std::stable_sort(m_items.begin(), m_items.end(), [this](const V &a, const V &b) {
            return m_compare(a, b) < 0;
        });
    }

    bool Sorted() const { return m_sorted; }
    void SetSorted(bool value)
    {
        m_sorted = value;
        if (value) {
            Sort();
        }
    }

    bool AllowDuplicates() const { return m_allowDuplicates; }

    // Switching duplicates off deletes every later entry equal to an earlier one.
    void SetAllowDuplicates(bool value)
    {
        if (value == m_allowDuplicates) {
            return;
        }
        m_allowDuplicates = value;
        if (value) {
            return;
        }
        for (int i = 0; i < Count(); ++i) {
            for (int j = Count() - 1; j > i; --j) {
                if (m_compare(m_items[size_t(j)], m_items[size_t(i)]) == 0) {
                    m_items.erase(m_items.begin() + j);
                }
            }
        }
    }

    const std::vector<V> &values() const { return m_items; }
    auto begin() const { return m_items.cbegin(); }
    auto end() const { return m_items.cend(); }

    bool operator==(const TNumericList &other) const { return m_items == other.m_items; }

private:
    void checkIndex(int index) const
    {
        if (index < 0 || index >= Count()) {
            Detail::throwListIndexError(index);
        }
    }

    CompareFunction m_compare;
    std::vector<V> m_items;
    bool m_allowDuplicates = true;
    bool m_sorted = false;
};

using TIntegerList = TNumericList<int>;

} // namespace Rlg
