/*
 * Manages the lifetime of entries inside their holder and the use counts of the objects they point
 * at. An inserted entry is built in a place taken from the holder's free chain or, when that is
 * empty, from its buffer. Its constructor counts one use of the target and its destructor gives it
 * back, so a target has to outlive the entries naming it. Deleting an entry puts its place back on
 * the chain.
 */
#include "core/model/tlinkedobject.h"

#include "core/model/tsafeobjlist.h"
#include "core/rlgerror.h"

#include <algorithm>
#include <cstring>

namespace Rlg {

TLinkedObject::TLinkedObject(QString name, TLinkedObjItemFactory itemFactory)
    : Name(std::move(name))
    , m_itemFactory(itemFactory)
{}

TLinkedObject::~TLinkedObject()
{
    // The storage goes with the holder: each entry only has to be destroyed.
    for (ItemPointer &item : m_items) {
        // Releasing the pointer first keeps ItemDeleter from destroying the entry a second time
        // when m_items itself goes.
        item.release()->~TLinkedObjItem();
    }
}

void TLinkedObject::ItemDeleter::operator()(TLinkedObjItem *item) const noexcept
{
    // The destructor has to run first, because releaseItemStorage overwrites the start of the
    // place with the chain link.
    item->~TLinkedObjItem();
    holder->releaseItemStorage(item);
}

void *TLinkedObject::allocateItem()
{
    if (!m_freeItemStorage) {
        return m_itemStorage.allocate(sizeof(TLinkedObjItem), alignof(TLinkedObjItem));
    }
    void *place = m_freeItemStorage;
    m_freeItemStorage = *static_cast<void **>(place);
    return place;
}

void TLinkedObject::releaseItemStorage(void *place) noexcept
{
    // The freed place holds the link to the next one: giving storage back
    // never allocates, so deleting an entry cannot fail.
    static_assert(sizeof(TLinkedObjItem) >= sizeof(void *)
                  && alignof(TLinkedObjItem) >= alignof(void *));
    *static_cast<void **>(place) = m_freeItemStorage;
    m_freeItemStorage = place;
}

int TLinkedObject::IndexOfItem(const TLinkedObjItem *item) const
{
    const auto found = std::find_if(m_items.begin(), m_items.end(), [item](const ItemPointer &p) {
        return p.get() == item;
    });
    return found == m_items.end() ? -1 : int(found - m_items.begin());
}

void TLinkedObject::reserveItems(int count)
{
    // A negative count becomes 0; cast to size_t it would turn into a huge size and make reserve
    // throw.
    m_items.reserve(size_t(std::max(count, 0)));
}

bool TLinkedObject::CanInsertAfter(int) const
{
    return true;
}

TLinkedObjItem *TLinkedObject::InsertItem(int index, const void *data, TLinkedObject *target)
{
    Q_ASSERT(m_itemFactory);
    if (!m_itemFactory || !CanInsertAfter(index)) {
        return nullptr;
    }
    // With three entries, index -1 gives position 0, index 0 gives 1, and 2 or more gives 3, the
    // end. Anything below -1 also means the front.
    const int position = index < ItemCount() - 1 ? std::max(index, -1) + 1 : ItemCount();
    return emplaceItem(position, [&](void *place) { return m_itemFactory(place, data, target); });
}

void TLinkedObject::DeleteItem(int index)
{
    // A holder's last entry is never removed, and with one entry or none even a bad index is
    // ignored instead of throwing.
    if (ItemCount() > 1) {
        if (index < 0 || index >= ItemCount()) {
            Detail::throwListIndexError(index);
        }
        m_items.erase(m_items.begin() + index);
    }
}

TLinkedObjItem::TLinkedObjItem(const void *data, int dataSize, TLinkedObject *target)
    : m_target(target)
    , m_dataSize(dataSize)
{
    Q_ASSERT(dataSize >= 0 && dataSize <= MaxDataSize);
    // Throwing before IncUse leaves no count to undo, as the destructor does not run for an entry
    // whose constructor failed.
    if (!target) {
        throw RlgError(QStringLiteral("Linked Object not defined"));
    }
    std::memcpy(m_data.data(), data, size_t(dataSize));
    m_target->IncUse();
}

TLinkedObjItem::~TLinkedObjItem()
{
    if (m_target) {
        m_target->DecUse();
    }
}

void TLinkedObjItem::SetTarget(TLinkedObject *target)
{
    if (!target || target == m_target) {
        return;
    }
    if (m_target) {
        m_target->DecUse();
    }
    target->IncUse();
    m_target = target;
}

void TLinkedObjItem::GetData(void *destination) const
{
    std::memcpy(destination, m_data.data(), size_t(m_dataSize));
}

void TLinkedObjItem::SetData(const void *source)
{
    std::memcpy(m_data.data(), source, size_t(m_dataSize));
}

} // namespace Rlg
