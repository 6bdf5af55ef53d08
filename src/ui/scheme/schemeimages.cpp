/*
 * Draws the scheme editor's pictures in code: command icons, preset shape icons, and the tree's
 * pictures for objects and points. The public functions follow one path: blank() makes a
 * transparent pixmap for the screen's pixel ratio, a painter with antialiasing is opened on it,
 * and the helpers draw in logical units. drawTurn and drawHead are shared, so trajectories look
 * alike in the tree and on the commands. The helpers leave their pen and brush set unless they
 * save the painter, so a step that needs its own pen sets it first.
 */
#include "ui/scheme/schemeimages.h"

#include "ui/scheme/schemeshapes.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace Rlg {

namespace {

// drawCommand places its strokes at fixed coordinates within this side, so changing the number
// alone would crop the icons or leave a gap. shapeIcon scales to ShapeSize instead.
constexpr int CommandSize = 24;
constexpr int ShapeSize = 32;

const QColor ActiveColor(0, 170, 0);
const QColor InactiveColor(150, 150, 150);
const QColor SelectedColor(0, 0, 255);
const QColor OutlineColor(40, 40, 40);
const QColor LabelFill(255, 255, 225);

// A transparent picture of side logical pixels at the screen's pixel ratio.
QPixmap blank(int side)
{
    // At a ratio of 1.5, a side of 24 gives 36 device pixels, still addressed as 0 to 24 by the
    // painter. Without an application object the ratio is 1.
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap's content is undefined until it is filled.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A head at tip pointing along the direction (dx, dy).
void drawHead(QPainter &p, QPointF tip, QPointF direction, double length, const QColor &color)
{
    // A zero direction has no heading and would divide by zero below, so no head is drawn.
    const double norm = std::hypot(direction.x(), direction.y());
    if (norm <= 0) {
        return;
    }
    const QPointF d = direction / norm;
    const QPointF n(-d.y(), d.x());
    const QPointF base = tip - d * length;
    QPolygonF head;
    // A triangle with its base 1.2 lengths wide. For tip (15, 4), direction (1, 0) and length 5,
    // the base centre is (10, 4) and the corners are (10, 7) and (10, 1).
    head << tip << base + n * length * 0.6 << base - n * length * 0.6;
    // Saved so that the caller's pen and brush survive the head.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(head);
    p.restore();
}

QColor stateColor(SchemeImages::PointState state)
{
    switch (state) {
    case SchemeImages::PointState::OfSelectedObject:
        return OutlineColor;
    case SchemeImages::PointState::Selected:
        return SelectedColor;
    case SchemeImages::PointState::Active:
        return ActiveColor;
    case SchemeImages::PointState::Inactive:
        return InactiveColor;
    }
    // Reached just for a value outside the enumeration; it gives the function a result on every
    // path.
    return OutlineColor;
}

// A trajectory turning right with its end head.
void drawTurn(QPainter &p, const QColor &color, double width)
{
    // Runs up from (4, 14), rounds the corner and stops at x = 10, exactly where the head's base
    // lies (tip 15 less length 5). The flat cap keeps the stroke from reaching into the head. The
    // drawing stays in the upper left, which leaves a command icon room for its sign at the lower
    // right.
    QPainterPath path;
    path.moveTo(4, 14);
    path.lineTo(4, 8);
    path.quadTo(4, 4, 8, 4);
    path.lineTo(10, 4);
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    drawHead(p, QPointF(15, 4), QPointF(1, 0), 5, color);
}

void drawPlanFrame(QPainter &p)
{
    // With a pen one unit wide, edges at half coordinates cover whole pixels at ratio 1 and stay
    // sharp: 3.5 fills 3 to 4.
    p.setPen(QPen(OutlineColor, 1));
    p.setBrush(QColor(230, 240, 250));
    p.drawRect(QRectF(3.5, 3.5, 17, 17));
    p.setPen(QPen(QColor(120, 120, 120), 3));
    p.drawLine(QPointF(12, 4), QPointF(12, 20));
    p.drawLine(QPointF(4, 12), QPointF(20, 12));
}

void drawCross(QPainter &p, QRectF r, const QColor &color)
{
    p.setPen(QPen(color, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
}

// The lower right square is drawn second and covers the overlap. Blue marks the object the command
// is about: the covering square for front, the covered one for back.
void drawLayers(QPainter &p, bool front)
{
    const QRectF back(3.5, 3.5, 11, 11);
    const QRectF fore(9.5, 9.5, 11, 11);
    p.setPen(QPen(OutlineColor, 1));
    p.setBrush(front ? QColor(200, 200, 200) : QColor(60, 140, 230));
    p.drawRect(back);
    p.setBrush(front ? QColor(60, 140, 230) : QColor(200, 200, 200));
    p.drawRect(fore);
}

// Painter changes, such as the shift for InsertCopy, may stay behind at the end, because
// commandIcon opens a new painter for each icon.
void drawCommand(QPainter &p, SchemeImages::Command command)
{
    using C = SchemeImages::Command;
    switch (command) {
    case C::HideEditor:
    case C::ShowEditor: {
        p.setPen(QPen(OutlineColor, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 4.5, 19, 15));
        p.setBrush(QColor(200, 215, 235));
        p.drawRect(QRectF(2.5, 4.5, 8, 15));
        // An arrow folding the editor away or unfolding it.
        QPolygonF arrow;
        // The tip is the first point: at x = 4 it points left to fold the editor away, at x = 9
        // right to unfold it.
        if (command == C::HideEditor) {
            arrow << QPointF(4, 12) << QPointF(8, 9) << QPointF(8, 15);
        } else {
            arrow << QPointF(9, 12) << QPointF(5, 9) << QPointF(5, 15);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(OutlineColor);
        p.drawPolygon(arrow);
        break;
    }
    case C::LoadPlan:
        drawPlanFrame(p);
        drawHead(p, QPointF(18, 22), QPointF(0, 1), 6, ActiveColor);
        p.setPen(QPen(ActiveColor, 2.5));
        // The head's base is at y = 16 (tip 22 less length 6), so a shaft down to 17 overlaps it
        // and leaves no gap.
        p.drawLine(QPointF(18, 13), QPointF(18, 17));
        break;
    case C::ClearPlan:
        drawPlanFrame(p);
        drawCross(p, QRectF(13, 13, 8, 8), QColor(210, 30, 30));
        break;
    case C::NewTrajectory:
        drawTurn(p, ActiveColor, 2.5);
        p.setPen(QPen(QColor(20, 110, 30), 2.5));
        // Two strokes of 9 units crossing at (17, 17.5) make a plus; the delete icon keeps the
        // horizontal one as a minus.
        p.drawLine(QPointF(17, 13), QPointF(17, 22));
        p.drawLine(QPointF(12.5, 17.5), QPointF(21.5, 17.5));
        break;
    case C::DeleteTrajectory:
        drawTurn(p, ActiveColor, 2.5);
        p.setPen(QPen(QColor(200, 30, 30), 2.5));
        p.drawLine(QPointF(12.5, 17.5), QPointF(21.5, 17.5));
        break;
    case C::Close:
        drawCross(p, QRectF(6, 6, 12, 12), QColor(180, 30, 30));
        break;
    case C::InsertPoint:
    case C::DeletePoint:
        p.setPen(QPen(ActiveColor, 2.5));
        p.drawLine(QPointF(3, 18), QPointF(21, 18));
        p.setPen(QPen(OutlineColor, 1));
        // Inserting shows a filled point under a plus, deleting a hollow one under a minus.
        p.setBrush(command == C::InsertPoint ? SelectedColor : Qt::white);
        p.drawEllipse(QPointF(12, 18), 3, 3);
        p.setPen(QPen(command == C::InsertPoint ? QColor(20, 110, 30) : QColor(200, 30, 30), 2.5));
        p.drawLine(QPointF(7, 7), QPointF(17, 7));
        if (command == C::InsertPoint) {
            p.drawLine(QPointF(12, 2), QPointF(12, 12));
        }
        break;
    case C::ToFront:
        drawLayers(p, true);
        break;
    case C::ToBack:
        drawLayers(p, false);
        break;
    case C::DeleteObject:
        drawTurn(p, ActiveColor, 2.5);
        drawCross(p, QRectF(12, 12, 9, 9), QColor(200, 30, 30));
        break;
    case C::InsertCopy:
        p.save();
        p.translate(-1, 1);
        drawTurn(p, InactiveColor, 2.5);
        // Takes back the first shift, so the second counts from the origin. Without it the green
        // copy would land at (4, 7) instead of (5, 6). The grey one is drawn first and lies
        // beneath.
        p.restore();
        p.translate(5, 6);
        drawTurn(p, ActiveColor, 2.5);
        break;
    case C::Reverse: {
        p.setPen(QPen(ActiveColor, 2.5));
        p.drawLine(QPointF(6, 8), QPointF(18, 8));
        p.drawLine(QPointF(6, 16), QPointF(18, 16));
        // The line ends at 18 and the head's base lies at 17, so they overlap by one unit; the
        // lower arrow mirrors this at 6 and 7.
        drawHead(p, QPointF(22, 8), QPointF(1, 0), 5, ActiveColor);
        drawHead(p, QPointF(2, 16), QPointF(-1, 0), 5, ActiveColor);
        break;
    }
    case C::FlipVertical:
    case C::FlipHorizontal: {
        const bool vertical = command == C::FlipVertical;
        p.setPen(QPen(OutlineColor, 1, Qt::DashLine));
        if (vertical) {
            p.drawLine(QPointF(2, 12), QPointF(22, 12));
        } else {
            p.drawLine(QPointF(12, 2), QPointF(12, 22));
        }
        p.setPen(Qt::NoPen);
        QPolygonF a;
        QPolygonF b;
        if (vertical) {
            // The two triangles mirror each other about 12: bases at 10 and 14, tips at 3 and 21.
            // The horizontal case swaps x and y.
            a << QPointF(6, 10) << QPointF(18, 10) << QPointF(12, 3);
            b << QPointF(6, 14) << QPointF(18, 14) << QPointF(12, 21);
        } else {
            a << QPointF(10, 6) << QPointF(10, 18) << QPointF(3, 12);
            b << QPointF(14, 6) << QPointF(14, 18) << QPointF(21, 12);
        }
        p.setBrush(ActiveColor);
        p.drawPolygon(a);
        p.setBrush(InactiveColor);
        p.drawPolygon(b);
        break;
    }
    case C::Label:
        p.setPen(QPen(OutlineColor, 1));
        p.setBrush(LabelFill);
        p.drawRect(QRectF(3.5, 6.5, 17, 11));
        p.setPen(OutlineColor);
        p.drawText(QRectF(3.5, 6.5, 17, 11), Qt::AlignCenter, QStringLiteral("1"));
        break;
    }
}

} // namespace

QPixmap SchemeImages::objectPicture(ObjectPicture picture)
{
    QPixmap pixmap = blank(TreeImageSize);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (picture) {
    case ObjectPicture::ActiveTrajectory:
        drawTurn(p, ActiveColor, 2);
        break;
    case ObjectPicture::SelectedTrajectory:
        drawTurn(p, ActiveColor, 2);
        p.setPen(QPen(OutlineColor, 1));
        p.setBrush(SelectedColor);
        // The selected dot sits near the start of the turn, the end without a head.
        p.drawEllipse(QPointF(4, 13), 2, 2);
        break;
    case ObjectPicture::InactiveTrajectory:
        drawTurn(p, InactiveColor, 2);
        break;
    case ObjectPicture::Label: {
        const QRectF box(1.5, 4.5, 13, 8);
        p.setPen(QPen(OutlineColor, 1));
        p.setBrush(LabelFill);
        p.drawRect(box);
        p.setPen(QPen(OutlineColor, 1));
        p.drawLine(QPointF(4, 8.5), QPointF(12, 8.5));
        break;
    }
    }
    return pixmap;
}

// The line leaves through the bottom edge for a start, the top edge for an end and both for an
// inner point, so pictures stacked in point order read as one continuous trajectory.
QPixmap SchemeImages::pointPicture(PointShape shape, PointState state)
{
    QPixmap pixmap = blank(TreeImageSize);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor color = stateColor(state);
    const double middle = TreeImageSize / 2.0;
    p.setPen(QPen(color, 2));
    switch (shape) {
    case PointShape::StartWithHead:
    case PointShape::StartPlain:
        p.drawLine(QPointF(middle, middle), QPointF(middle, TreeImageSize));
        break;
    case PointShape::EndWithHead:
    case PointShape::EndPlain:
        p.drawLine(QPointF(middle, 0), QPointF(middle, middle));
        break;
    case PointShape::Inner:
        p.drawLine(QPointF(middle, 0), QPointF(middle, TreeImageSize));
        break;
    }
    if (shape == PointShape::StartWithHead) {
        drawHead(p, QPointF(middle, 1), QPointF(0, -1), 7, color);
    } else if (shape == PointShape::EndWithHead) {
        drawHead(p, QPointF(middle, TreeImageSize - 1), QPointF(0, 1), 7, color);
        p.setPen(QPen(color, 2));
        // The head's base is 8 units above the bottom edge (1 for the tip, 7 for the length), so a
        // line ending 6 above it runs into the head.
        p.drawLine(QPointF(middle, middle), QPointF(middle, TreeImageSize - 6));
    } else {
        // Points without a head get a round mark. Its outline is the same in all states; the state
        // shows in the line's colour and, for Selected, in the fill.
        p.setPen(QPen(OutlineColor, 1));
        p.setBrush(state == PointState::Selected ? SelectedColor : Qt::white);
        p.drawEllipse(QPointF(middle, middle), 3, 3);
    }
    return pixmap;
}

QIcon SchemeImages::commandIcon(Command command)
{
    QPixmap pixmap = blank(CommandSize);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    drawCommand(p, command);
    // Painting ends before the icon takes its copy, so the copy holds the finished picture.
    p.end();
    return QIcon(pixmap);
}

// Needs a shape of at least two points, since the heads take their direction from the end points
// and their neighbours.
QIcon SchemeImages::shapeIcon(const TrajectoryShape &shape)
{
    QPixmap pixmap = blank(ShapeSize);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The shape's points fitted into the picture with a margin, keeping
    // their proportions.
    int left = shape.points[0].x;
    int top = shape.points[0].y;
    int right = left;
    int bottom = top;
    for (int i = 1; i < shape.pointCount; ++i) {
        left = std::min(left, shape.points[size_t(i)].x);
        top = std::min(top, shape.points[size_t(i)].y);
        right = std::max(right, shape.points[size_t(i)].x);
        bottom = std::max(bottom, shape.points[size_t(i)].y);
    }
    const double margin = 6;
    // One scale for both axes keeps the proportions, and the inner max avoids dividing by zero
    // when the points coincide. For an extent of 40 by 20 the scale is 20 / 40 = 0.5, and the
    // offsets are (32 - 20) / 2 = 6 and (32 - 10) / 2 = 11, which centres the shape.
    const double scale = (ShapeSize - 2 * margin)
                         / std::max(1, std::max(right - left, bottom - top));
    const double offsetX = (ShapeSize - (right - left) * scale) / 2;
    const double offsetY = (ShapeSize - (bottom - top) * scale) / 2;
    auto at = [&](int i) {
        const ShapePoint &sp = shape.points[size_t(i)];
        return QPointF(offsetX + (sp.x - left) * scale, offsetY + (sp.y - top) * scale);
    };
    QPainterPath path;
    path.moveTo(at(0));
    for (int i = 1; i < shape.pointCount; ++i) {
        const ShapePoint &sp = shape.points[size_t(i)];
        // A radius counts here as a yes or no, whatever its size, and the last point has no next
        // segment to round into. For a corner at (6, 6) between (6, 24) and (24, 6), the curve
        // runs from (6, 12) to (12, 6).
        if (sp.radius > 0 && i + 1 < shape.pointCount) {
            // The corner rounded over a third of each segment.
            const QPointF corner = at(i);
            const QPointF before = corner + (at(i - 1) - corner) / 3;
            const QPointF after = corner + (at(i + 1) - corner) / 3;
            path.lineTo(before);
            path.quadTo(corner, after);
        } else {
            path.lineTo(at(i));
        }
    }
    const QPointF end = at(shape.pointCount - 1);
    const QPointF beforeEnd = at(shape.pointCount - 2);
    const double head = 7;
    p.setPen(QPen(ActiveColor, 3, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(path);
    // The tip goes 3 units past the end along the last segment, inside the margin of 6. With a
    // length of 7 the base falls 4 units before the end, so the head covers the line's flat end.
    // For an end at (26, 11) reached from (6, 11), the tip is (29, 11).
    drawHead(p,
             end
                 + (end - beforeEnd) / std::hypot(end.x() - beforeEnd.x(), end.y() - beforeEnd.y())
                       * 3,
             end - beforeEnd,
             head,
             ActiveColor);
    // The same construction turned round: the direction runs from the second point to the first,
    // so this head points away from the trajectory.
    if (shape.startHead) {
        const QPointF start = at(0);
        const QPointF next = at(1);
        drawHead(p,
                 start + (start - next) / std::hypot(start.x() - next.x(), start.y() - next.y()) * 3,
                 start - next,
                 head,
                 ActiveColor);
    }
    p.end();
    return QIcon(pixmap);
}

} // namespace Rlg
