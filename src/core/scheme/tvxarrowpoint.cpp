/*
 * Keeps the data of one vertex and reports each real change to the owning list, which computes the
 * corner.
 */
#include "core/scheme/tvxarrowpoint.h"

#include "core/scheme/schemenumerics.h"
#include "core/scheme/tvxarrowpoints.h"

namespace Rlg {

TvxArrowPoint::TvxArrowPoint(TvxArrowPoints *collection, QPoint vertex, qint16 radius)
    : m_collection(collection)
    , m_x(wrap16(vertex.x()))
    , m_y(wrap16(vertex.y()))
    , m_radius(radius)
{
    Reset();
}

TvxArrowPoint *TvxArrowPoint::Prev() const
{
    // Relies on m_index matching the place in the list, which the list restores after every
    // insertion and removal.
    return m_index > 0 ? m_collection->Items(m_index - 1) : nullptr;
}

TvxArrowPoint *TvxArrowPoint::Next() const
{
    return m_index + 1 < m_collection->Count() ? m_collection->Items(m_index + 1) : nullptr;
}

void TvxArrowPoint::SetCoord(int axis, int value)
{
    // The wrapped value is compared, since that is what would be stored.
    const qint16 v = wrap16(value);
    qint16 &field = axis == 0 ? m_x : m_y;
    if (field == v) {
        return;
    }
    field = v;
    m_collection->Recompute(this, true);
}

void TvxArrowPoint::SetRadius(int value)
{
    const qint16 v = wrap16(value);
    if (v == m_radius) {
        return;
    }
    // 40000 wraps to -25536 and is stored as 0.
    m_radius = qMax<qint16>(v, 0);
    m_collection->Recompute(this, true);
}

void TvxArrowPoint::Reset()
{
    m_entry = m_exit = m_centre = Vertex();
    m_effectiveRadius = 0;
    m_clockwise = false;
}

} // namespace Rlg
