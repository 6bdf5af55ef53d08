#pragma once

// The colours and fills of the timing diagram and the calendar, shared by the
// pictures and the window: a head's state as its lamps show it, a plan or a
// cycle by its index, and the hatching that marks green flashing and what
// needs the engineer's attention.

#include <QColor>

class QPainter;
class QRectF;

namespace Rlg::DiagramColors {

// The lamp colour of a state code; red with yellow (7) gives red, and
// fillState paints its yellow half.
QColor stateColor(int state);
// Fills rect as the state's lamps show: green flashing hatched green on
// white, red with yellow half red and half yellow, the others plain.
void fillState(QPainter &painter, const QRectF &rect, int state);
// Diagonal lines of color across rect over background (none when invalid),
// spaced by step pixels.
void fillHatched(QPainter &painter,
                 const QRectF &rect,
                 const QColor &color,
                 const QColor &background,
                 qreal step);
// Marks a bar in which the head is permissive together with a head it
// conflicts with: a conflict-coloured frame and lower third, so the state
// stays visible above.
void markConflict(QPainter &painter, const QRectF &rect);
// A light colour of its own for index (a day plan, a cycle), stable for an
// index whatever the other plans are.
QColor indexColor(int index);

QColor conflictColor();
QColor uncoveredColor();
QColor gridColor();

} // namespace Rlg::DiagramColors
