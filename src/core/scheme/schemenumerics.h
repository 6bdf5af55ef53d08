#pragma once

// The integer arithmetic of the scheme geometry. Corner and head geometry is
// computed in double precision and brought back to pixels with Nearest (ties
// to even); rescaling uses MulDiv (halves away from zero); a vertex coordinate
// or radius is a 16-bit field and wraps as one when a result does not fit.

#include <QPointF>
#include <QtGlobal>

namespace Rlg {

// v rounded to the nearest integer, ties to the even neighbour. Values beyond
// +-2^62 are clamped and NaN gives 0, so no conversion is ever undefined.
qint64 Nearest(double v);

// a * b / c computed in 64 bits and rounded halves away from zero; -1 when c
// is 0 or the result does not fit into 32 bits.
int MulDiv(int a, int b, int c);

// The low 16 or 32 bits of v as a signed value.
constexpr qint16 wrap16(qint64 v)
{
    return qint16(quint16(quint64(v)));
}
constexpr qint32 wrap32(qint64 v)
{
    return qint32(quint32(quint64(v)));
}

double Distance(QPointF a, QPointF b);

// The point at signed distance d from p on the line from p towards n. When n
// lies straight above, below, left or right of p (the difference rounds to 0
// on one axis) the point moves along that axis only.
QPointF Toward(QPointF p, QPointF n, double d);

// Nearest of both coordinates, each wrapped to 32 bits.
QPoint nearestPoint(QPointF p);

} // namespace Rlg
