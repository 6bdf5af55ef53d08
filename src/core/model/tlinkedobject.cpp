#include "core/model/tlinkedobject.h"

#include "core/rlgerror.h"

#include <cstring>

namespace Rlg {

TLinkedObject::TLinkedObject(QString name, TLinkedObjItemFactory itemFactory)
    : Name(std::move(name))
    , m_itemFactory(itemFactory)
{}

TLinkedObject::~TLinkedObject() = default;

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
    std::unique_ptr<TLinkedObjItem> item = m_itemFactory(data, target);
    TLinkedObjItem *inserted = item.get();
    if (index < ItemCount() - 1) {
        m_items.Insert(std::max(index, -1) + 1, std::move(item));
    } else {
        m_items.Add(std::move(item));
    }
    return inserted;
}

void TLinkedObject::DeleteItem(int index)
{
    if (ItemCount() > 1) {
        m_items.Delete(index);
    }
}

TLinkedObjItem::TLinkedObjItem(const void *data, int dataSize, TLinkedObject *target)
    : m_target(target)
    , m_dataSize(dataSize)
{
    Q_ASSERT(dataSize >= 0 && dataSize <= MaxDataSize);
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
