#pragma once

// TvxArrowPoint: one vertex of a trajectory with the corner computed for it.
// The vertex and the requested radius are the point's own data; Centre,
// Entry, Exit, EffectiveRadius, Clockwise and MaxRadius are results of the
// last Recompute of its list and change only through the list. A point
// belongs to exactly one TvxArrowPoints, which owns it.

#include "core/scheme/schemecolors.h"

#include <QColor>
#include <QPoint>
#include <QtGlobal>

namespace Rlg {

class TvxArrowPoints;

class TvxArrowPoint
{
public:
    static constexpr int DefaultMarkerSize = 6;

    Q_DISABLE_COPY_MOVE(TvxArrowPoint)

    TvxArrowPoints *Collection() const { return m_collection; }
    int Index() const { return m_index; }
    // The neighbours in the list, or null.
    TvxArrowPoint *Prev() const;
    TvxArrowPoint *Next() const;

    qint16 X() const { return m_x; }
    qint16 Y() const { return m_y; }
    QPoint Vertex() const { return QPoint(m_x, m_y); }
    // Centre of the corner arc; the vertex when the corner is sharp.
    QPoint Centre() const { return m_centre; }
    // Tangent points on the incoming and outgoing segments; the vertex when sharp.
    QPoint Entry() const { return m_entry; }
    QPoint Exit() const { return m_exit; }
    // The radius asked for (never negative, 0 = sharp) and the one drawn.
    qint16 Radius() const { return m_radius; }
    qint16 EffectiveRadius() const { return m_effectiveRadius; }
    // The corner turns clockwise on the screen.
    bool Clockwise() const { return m_clockwise; }
    // Largest radius the corner could take at the last computation.
    qint16 MaxRadius() const { return m_maxRadius; }

    // Sets X (axis 0) or Y (axis 1), wrapped to 16 bits, and recomputes the
    // point with its neighbours unless the value is unchanged.
    void SetCoord(int axis, int value);
    // Stores max(value, 0) (value taken as a 16-bit number) and recomputes
    // when value differs from Radius.
    void SetRadius(int value);

    // The editor's tree node of this point; never dereferenced here.
    void *Node = nullptr;

    QColor MarkerColor() const { return m_markerColor; }
    int MarkerSize() const { return m_markerSize; }

private:
    friend class TvxArrowPoints;

    TvxArrowPoint(TvxArrowPoints *collection, QPoint vertex, qint16 radius);

    // Entry, Exit and Centre on the vertex, no arc, counter-clockwise.
    void Reset();

    TvxArrowPoints *m_collection;
    int m_index = 0;
    qint16 m_x = 0;
    qint16 m_y = 0;
    QPoint m_centre;
    QPoint m_entry;
    QPoint m_exit;
    qint16 m_radius = 0;
    qint16 m_effectiveRadius = 0;
    bool m_clockwise = false;
    qint16 m_maxRadius = 0;
    QColor m_markerColor = QColor(SchemeColor::White);
    int m_markerSize = DefaultMarkerSize;
};

} // namespace Rlg
