#pragma once

// TSafeObjList: the ordered object list behind every collection of the model.
//
// A list either owns its entries (they are destroyed when they are deleted,
// removed, cleared, or when the list goes) or only refers to objects owned
// elsewhere. The entry class is the template parameter, so an object of
// another class cannot get in; what the list still decides at run time is
// whether it takes null entries (AllowNil) and whether the same object may
// stand in it more than once (AllowDuplicates). Both are on after
// construction. An owning list takes its objects as std::unique_ptr, so the
// same object can never be in it twice.

#include "core/rlgerror.h"

#include <QString>

#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

namespace Rlg {

enum class Ownership { NonOwning, Owning };

namespace Detail {
[[noreturn]] void throwListIndexError(int index);
}

template<typename T, Ownership O = Ownership::NonOwning>
class TSafeObjList
{
public:
    static constexpr bool OwnsObjects = O == Ownership::Owning;
    using Entry = std::conditional_t<OwnsObjects, std::unique_ptr<T>, T *>;

    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T *;
        using difference_type = std::ptrdiff_t;
        using pointer = T *const *;
        using reference = T *;

        const_iterator() = default;
        explicit const_iterator(typename std::vector<Entry>::const_iterator it)
            : m_it(it)
        {}
        T *operator*() const { return raw(*m_it); }
        const_iterator &operator++()
        {
            ++m_it;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator old = *this;
            ++m_it;
            return old;
        }
        bool operator==(const const_iterator &other) const = default;

    private:
        typename std::vector<Entry>::const_iterator m_it;
    };

    TSafeObjList() = default;
    TSafeObjList(const TSafeObjList &) = delete;
    TSafeObjList &operator=(const TSafeObjList &) = delete;
    TSafeObjList(TSafeObjList &&) noexcept = default;
    TSafeObjList &operator=(TSafeObjList &&) noexcept = default;
    ~TSafeObjList() = default;

    bool AllowNil() const { return m_allowNil; }
    void SetAllowNil(bool value) { m_allowNil = value; }
    bool AllowDuplicates() const { return m_allowDuplicates; }

    // Switching duplicates off takes every later repetition of a non-null
    // object out of the list; the object itself stays at its first place.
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
            T *item = Items(i);
            if (!item) {
                continue;
            }
            for (int j = Count() - 1; j > i; --j) {
                if (raw(m_items[j]) == item) {
                    m_items.erase(m_items.begin() + j);
                }
            }
        }
    }

    // True when the list may hold obj at all (the class is checked by the
    // compiler; what is left is the null rule).
    bool CheckItem(const T *obj) const { return obj != nullptr || m_allowNil; }

    int Count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }

    T *Items(int index) const
    {
        checkIndex(index);
        return raw(m_items[size_t(index)]);
    }
    T *first() const { return Items(0); }
    T *last() const { return Items(Count() - 1); }

    int IndexOf(const T *obj) const
    {
        for (int i = 0; i < Count(); ++i) {
            if (raw(m_items[size_t(i)]) == obj) {
                return i;
            }
        }
        return -1;
    }
    bool contains(const T *obj) const { return IndexOf(obj) >= 0; }

    // Appends obj when the list accepts it and returns its index, else -1.
    int Add(T *obj) requires(!OwnsObjects)
    {
        if (!accepts(obj)) {
            return -1;
        }
        m_items.push_back(obj);
        return Count() - 1;
    }

    // Takes obj over when the list accepts it (obj is then empty) and returns
    // its index; a refused obj stays with the caller and the result is -1.
    int Add(std::unique_ptr<T> &&obj) requires OwnsObjects
    {
        if (!accepts(obj.get())) {
            return -1;
        }
        m_items.push_back(std::move(obj));
        return Count() - 1;
    }

    // Inserts obj before position index (0..Count()); a refused obj is ignored.
    void Insert(int index, T *obj) requires(!OwnsObjects)
    {
        checkInsertIndex(index);
        if (accepts(obj)) {
            m_items.insert(m_items.begin() + index, obj);
        }
    }

    void Insert(int index, std::unique_ptr<T> &&obj) requires OwnsObjects
    {
        checkInsertIndex(index);
        if (accepts(obj.get())) {
            m_items.insert(m_items.begin() + index, std::move(obj));
        }
    }

    // Removes the entry at index; an owning list destroys it.
    void Delete(int index)
    {
        checkIndex(index);
        m_items.erase(m_items.begin() + index);
    }

    // Removes the first occurrence of obj (destroying it in an owning list)
    // and returns the index it had, or -1 when obj is not in the list.
    int Remove(const T *obj)
    {
        const int index = IndexOf(obj);
        if (index >= 0) {
            Delete(index);
        }
        return index;
    }

    // Takes the entry at index out of an owning list and hands it over.
    std::unique_ptr<T> Take(int index) requires OwnsObjects
    {
        checkIndex(index);
        std::unique_ptr<T> taken = std::move(m_items[size_t(index)]);
        m_items.erase(m_items.begin() + index);
        return taken;
    }

    void Clear() { m_items.clear(); }

    // Moves the entry at from to position to, keeping the others in order.
    void Move(int from, int to)
    {
        checkIndex(from);
        checkIndex(to);
        if (from == to) {
            return;
        }
        Entry entry = std::move(m_items[size_t(from)]);
        m_items.erase(m_items.begin() + from);
        m_items.insert(m_items.begin() + to, std::move(entry));
    }

    // Orders the entries by less(a, b); equal entries keep their order.
    template<typename Less>
    void Sort(Less less)
    {
        std::stable_sort(m_items.begin(), m_items.end(), [&](const Entry &a, const Entry &b) {
            return less(raw(a), raw(b));
        });
    }

    const_iterator begin() const { return const_iterator(m_items.cbegin()); }
    const_iterator end() const { return const_iterator(m_items.cend()); }

private:
    static T *raw(const Entry &entry)
    {
        if constexpr (OwnsObjects) {
            return entry.get();
        } else {
            return entry;
        }
    }

    bool accepts(const T *obj) const
    {
        if (!CheckItem(obj)) {
            return false;
        }
        return m_allowDuplicates || obj == nullptr || IndexOf(obj) < 0;
    }

    void checkIndex(int index) const
    {
        if (index < 0 || index >= Count()) {
            Detail::throwListIndexError(index);
        }
    }

    void checkInsertIndex(int index) const
    {
        if (index < 0 || index > Count()) {
            Detail::throwListIndexError(index);
        }
    }

    std::vector<Entry> m_items;
    bool m_allowNil = true;
    bool m_allowDuplicates = true;
};

template<typename T>
using TOwningObjList = TSafeObjList<T, Ownership::Owning>;

} // namespace Rlg
