#pragma once

// TLinkedObject and TLinkedObjItem: the two halves of the scheduling chain.
// A linked object (a cycle, a day plan, a week plan) is something entries
// point at; it counts them in UseCount so that the editors can refuse to
// delete an object still in use. A linked object made with an entry factory
// also holds an ordered, owning list of entries (a plan's entries). An entry
// is a small fixed-size data block (start time, weekday, date) plus the
// object it names; creating, re-pointing and destroying entries keeps every
// UseCount equal to the number of live entries naming the object.
//
// A holder keeps its entries in storage of its own: a plan holds up to
// 255 entries and a project tens of thousands, and one heap block each made
// reading a project, and dropping the one it replaced, cost several times
// what the entries' values do. Entries keep their addresses until they are
// deleted.

#include "core/model/tsafeobjlist.h"

#include <QString>

#include <array>
#include <memory>
#include <memory_resource>
#include <vector>

namespace Rlg {

class TLinkedObjItem;
class TLinkedObject;

// Makes an entry of the holder's entry class from data and its target in
// place, storage for a TLinkedObjItem (entry classes add no members); throws
// RlgError "Linked Object not defined" without a (fitting) target, leaving
// place unused.
using TLinkedObjItemFactory = TLinkedObjItem *(*)(void *place,
                                                  const void *data,
                                                  TLinkedObject *target);

class TLinkedObject
{
public:
    // Without a factory the object holds no entries (a cycle).
    explicit TLinkedObject(QString name, TLinkedObjItemFactory itemFactory = nullptr);
    virtual ~TLinkedObject();
    Q_DISABLE_COPY_MOVE(TLinkedObject)

    QString Name;

    int UseCount() const { return m_useCount; }
    void IncUse() { ++m_useCount; }
    void DecUse()
    {
        if (m_useCount > 0) {
            --m_useCount;
        }
    }

    bool hasItems() const { return m_itemFactory != nullptr; }
    int ItemCount() const { return int(m_items.size()); }
    // Throws RlgError for an index out of range.
    TLinkedObjItem *Item(int index) const
    {
        if (index < 0 || index >= ItemCount()) {
            Detail::throwListIndexError(index);
        }
        return m_items[size_t(index)].get();
    }
    int IndexOfItem(const TLinkedObjItem *item) const;

    // Makes room for count entries in all (a reader that knows how many
    // come).
    void reserveItems(int count);

    // Whether a new entry may go after position index (-1: at the front).
    virtual bool CanInsertAfter(int index) const;

    // Creates an entry from data and target and puts it after position index
    // (-1: first; at or beyond the last position: appended). Null when
    // CanInsertAfter(index) refuses; throws when the entry cannot be made.
    TLinkedObjItem *InsertItem(int index, const void *data, TLinkedObject *target);

    // Removes and destroys entry index while more than one entry is left.
    void DeleteItem(int index);

protected:
    // Appends the entry make(place) builds in the storage place, without
    // asking CanInsertAfter or the factory: for a holder's own operation
    // that has already checked the entry's place and target.
    template<typename Make>
    TLinkedObjItem *appendItem(Make make)
    {
        return emplaceItem(ItemCount(), make);
    }

private:
    // Destroys an entry and keeps its storage for the next one.
    struct ItemDeleter
    {
        TLinkedObject *holder;
        void operator()(TLinkedObjItem *item) const noexcept;
    };
    using ItemPointer = std::unique_ptr<TLinkedObjItem, ItemDeleter>;

    void *allocateItem();
    void releaseItemStorage(void *place) noexcept;
    // Puts the entry make(place) builds at position (0 to ItemCount()); the
    // storage goes back when make throws.
    template<typename Make>
    TLinkedObjItem *emplaceItem(int position, Make make);

    int m_useCount = 0;
    TLinkedObjItemFactory m_itemFactory;
    // The entries' storage, handed out in growing blocks and freed all at
    // once when the holder goes; the storage of deleted entries is reused,
    // chained through the places themselves. Declared before the entries: it
    // must outlive them.
    std::pmr::monotonic_buffer_resource m_itemStorage;
    void *m_freeItemStorage = nullptr;
    std::vector<ItemPointer> m_items;
};

template<typename Make>
TLinkedObjItem *TLinkedObject::emplaceItem(int position, Make make)
{
    void *place = allocateItem();
    ItemPointer item;
    try {
        item = ItemPointer(make(place), ItemDeleter{this});
    } catch (...) {
        releaseItemStorage(place);
        throw;
    }
    TLinkedObjItem *emplaced = item.get();
    m_items.insert(m_items.begin() + position, std::move(item));
    return emplaced;
}

class TLinkedObjItem
{
public:
    // The largest data block an entry holds (a time of day or a date).
    static constexpr int MaxDataSize = 8;

    // Copies dataSize bytes (at most MaxDataSize) from data and counts one
    // use of target.
    TLinkedObjItem(const void *data, int dataSize, TLinkedObject *target);
    virtual ~TLinkedObjItem();
    Q_DISABLE_COPY_MOVE(TLinkedObjItem)

    TLinkedObject *Target() const { return m_target; }
    // Re-points the entry; null or the current target is ignored.
    void SetTarget(TLinkedObject *target);

    int DataSize() const { return m_dataSize; }
    void GetData(void *destination) const;
    void SetData(const void *source);

protected:
    // The data block, for an entry class that knows its layout.
    const char *dataBytes() const { return m_data.data(); }

private:
    TLinkedObject *m_target;
    // Kept in the entry itself: a plan holds tens of thousands of entries,
    // and a block of its own for each would double what reading a project
    // and dropping it cost.
    std::array<char, MaxDataSize> m_data{};
    int m_dataSize;
};

} // namespace Rlg
