/*
 * Connects a list of points to the object protocol: drawing, streaming, hit testing and the edits
 * made by key and mouse. Geometry questions and changes go to the point list, which recomputes
 * corners, heads and bounds itself. Edits come in two kinds. Inserting, deleting, flipping and
 * reversing change the list and then call fireChange, while moving a point or changing its radius
 * runs as a drag step: erase the old outline, change the point, draw the new outline. Point edits
 * act on the selected point of the list and need one to have any effect.
 */
#include "core/scheme/tvxarrow.h"

#include "core/bytes/binaryreader.h"
#include "core/bytes/binarywriter.h"
#include "core/scheme/schemekeys.h"
#include "core/scheme/schemenumerics.h"
#include "core/scheme/schemepainting.h"
#include "core/scheme/tvxarrowpoint.h"

#include <QPainter>

namespace Rlg {

TvxArrow::TvxArrow() = default;

TvxArrow::~TvxArrow() = default;

std::unique_ptr<TvxSchemeObject> TvxArrow::NewInstance() const
{
    return std::make_unique<TvxArrow>();
}

void TvxArrow::Assign(const TvxSchemeObject &source)
{
    // Between two trajectories the point list alone is copied; the flags of this object, such as
    // its selection, stay. Any other source is left to the base class.
    const auto *arrow = dynamic_cast<const TvxArrow *>(&source);
    if (!arrow) {
        TvxSchemeObject::Assign(source);
        return;
    }
    m_points.Assign(arrow->m_points);
}

// The rectangle spans the vertices alone, so line width, heads and markers can reach beyond it.
SchemeRect TvxArrow::GetBounds() const
{
    return m_points.Bounds();
}

void TvxArrow::SetBounds(const SchemeRect &rect)
{
    m_points.ScaleTo(rect);
}

void TvxArrow::SetSelected(bool selected)
{
    TvxSchemeObject::SetSelected(selected);
    if (!selected) {
        m_points.SelectPoint(nullptr);
    }
}

int TvxArrow::ClassCode() const
{
    return ArrowClassCode;
}

void TvxArrow::Draw(QPainter &painter)
{
    if (!Shown()) {
        return;
    }
    // The shadow only when the painter copies; a drawing in an inverting or
    // combining mode would not leave it grey.
    const QPainter::CompositionMode mode = painter.compositionMode();
    if (mode == QPainter::CompositionMode_SourceOver || mode == QPainter::CompositionMode_Source) {
        m_points.DrawShadow(painter);
    }
    m_points.DrawLine(painter);
    if (Selected()) {
        m_points.DrawMarkers(painter);
    }
}

// Doesn't test Shown, unlike Draw; the hit map gets its objects from paintOrder, which has already
// dropped the hidden ones.
void TvxArrow::DrawInColor(QPainter &painter, const QColor &color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Source mode replaces pixels outright, so a hit map pixel holds exactly color whatever lay
    // there before.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // DrawLine takes its colour from the list, so the list carries the wanted colour for the
    // length of the call and then gets its own back.
    const QColor lineColor = m_points.LineColor();
    m_points.SetLineColor(color);
    m_points.DrawLine(painter);
    m_points.SetLineColor(lineColor);
    if (Selected()) {
        m_points.DrawMarkers(painter, color);
    }
    painter.restore();
}

void TvxArrow::DrawDragImage(QPainter &painter)
{
    // The outline is drawn in white on black into a bitmap first and then
    // combined by exclusive or, so pixels where the line overlaps itself or
    // a head are inverted once, and a second drawing restores them.
    drawXorMask(painter, m_points.lineExtent(), [this](QPainter &maskPainter) {
        const QColor lineColor = m_points.LineColor();
        m_points.SetLineColor(Qt::white);
        m_points.DrawLine(maskPainter);
        m_points.SetLineColor(lineColor);
    });
}

void TvxArrow::LoadFromStream(BinaryReader &reader)
{
    // Layout: flags (1 byte), count (4), then x (4), y (4) and radius (2) for each point, and the
    // head flags (1). SaveToStream writes the same sequence, so the two must change together.
    SetFlags(reader.readUInt8());
    const qint32 count = reader.readInt32();
    // Every point takes 10 bytes and the head flags one more.
    if (count < 2 || qint64(count) * 10 + 1 > reader.remaining()) {
        reader.fail(QStringLiteral("trajectory with %1 points").arg(count));
    }
    std::vector<std::pair<QPoint, int>> points;
    // The count has been checked against the bytes left before it sizes this allocation: 2 points
    // need at least 21 bytes. The product is taken in 64 bits so that a huge count can't overflow
    // it.
    points.reserve(size_t(count));
    for (qint32 i = 0; i < count; ++i) {
        const qint32 x = reader.readInt32();
        const qint32 y = reader.readInt32();
        const qint16 radius = reader.readInt16();
        points.emplace_back(QPoint(wrap16(x), wrap16(y)), radius);
    }
    m_points.SetPoints(points, reader.readUInt8());
}

void TvxArrow::SaveToStream(BinaryWriter &writer, bool withView) const
{
    // Without the view the bits in ViewBits are cleared and the object is stored as shown, so the
    // output doesn't depend on how it was being displayed.
    writer.writeUInt8(withView ? Flags() : quint8((Flags() & ~ViewBits) | ShownBit));
    writer.writeInt32(m_points.Count());
    for (int i = 0; i < m_points.Count(); ++i) {
        const TvxArrowPoint *p = m_points.Items(i);
        writer.writeInt32(p->X());
        writer.writeInt32(p->Y());
        // The radius asked for is stored, not the one drawn, so a corner short of room can grow
        // again after loading.
        writer.writeInt16(p->Radius());
    }
    writer.writeUInt8(m_points.HeadFlags());
}

int TvxArrow::HitTest(QPoint p) const
{
    // Handles go first, so a handle wins over a point beneath it. The list returns 0 for no
    // handle, which falls through to the points.
    if (const int handle = m_points.HitTest(p)) {
        return handle;
    }
    if (Selected() && m_points.PointAt(p)) {
        return HitPoint;
    }
    return HitNone;
}

bool TvxArrow::KeyDown(const SchemeRect &clientRect, int key, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers held = actionModifiers(modifiers);
    if (held == Qt::NoModifier) {
        if (isKey(key, modifiers, Qt::Key_PageUp, Qt::Key_3)) {
            FlipVertical();
        } else if (isKey(key, modifiers, Qt::Key_PageDown, Qt::Key_9)) {
            FlipHorizontal();
        } else if (isKey(key, modifiers, 0, Qt::Key_5)) {
            Reverse();
        } else {
            return false;
        }
        return true;
    }
    if (held != (Qt::ControlModifier | Qt::ShiftModifier)) {
        return false;
    }
    const TvxArrowPoint *point = m_points.SelectedPoint();
    // Without a selected point the arrow keys do nothing, yet they still count as handled and
    // KeyDown returns true.
    auto moveBy = [&](int dx, int dy) {
        if (point) {
            MoveSelectedPoint(clientRect, point->X() + dx, point->Y() + dy);
        }
    };
    if (isKey(key, modifiers, Qt::Key_Left, Qt::Key_4)) {
        moveBy(-1, 0);
    } else if (isKey(key, modifiers, Qt::Key_Right, Qt::Key_6)) {
        moveBy(1, 0);
    } else if (isKey(key, modifiers, Qt::Key_Up, Qt::Key_8)) {
        moveBy(0, -1);
    } else if (isKey(key, modifiers, Qt::Key_Down, Qt::Key_2)) {
        moveBy(0, 1);
    } else if (isKey(key, modifiers, Qt::Key_Insert, Qt::Key_0)) {
        InsertPoint();
    } else if (isKey(key, modifiers, Qt::Key_Delete) || isKeypadDecimal(key, modifiers)) {
        DeletePoint();
    } else if (key == Qt::Key_Plus || key == Qt::Key_Equal) {
        // With Shift held the "=" key arrives as plus on most layouts.
        ChangeRadius(1);
    } else if (key == Qt::Key_Minus || key == Qt::Key_Underscore) {
        ChangeRadius(-1);
    } else {
        return false;
    }
    return true;
}

void TvxArrow::MouseDown(Qt::MouseButton button,
                         Qt::MouseButtons buttons,
                         Qt::KeyboardModifiers modifiers,
                         QPoint pos)
{
    if (button != Qt::LeftButton || buttons != Qt::LeftButton
        || actionModifiers(modifiers) != Qt::NoModifier || !Selected()) {
        return;
    }
    // A press away from all points gives null here, which clears the point selection; the canvas
    // is redrawn only when the selection changes.
    TvxArrowPoint *point = m_points.PointAt(pos);
    if (point != m_points.SelectedPoint()) {
        m_points.SelectPoint(point);
        drawOnCanvas();
    }
}

void TvxArrow::MouseMove(const SchemeRect &clientRect,
                         Qt::MouseButtons buttons,
                         Qt::KeyboardModifiers modifiers,
                         QPoint pos)
{
    const TvxArrowPoint *point = m_points.SelectedPoint();
    if (!point || buttons != Qt::LeftButton) {
        return;
    }
    const Qt::KeyboardModifiers held = actionModifiers(modifiers);
    if (held == Qt::NoModifier) {
        MoveSelectedPoint(clientRect, pos.x(), pos.y());
    } else if (held == Qt::AltModifier) {
        // ChangeRadius takes a difference: with the vertex at (10, 10), pos at (13, 14) and a
        // radius of 2, the distance is 5 and the delta 3.
        const qint64 radius = Nearest(Distance(QPointF(pos), QPointF(point->Vertex())));
        ChangeRadius(int(radius - point->Radius()));
    }
}

void TvxArrow::MoveBy(int dx, int dy)
{
    m_points.MoveBy(dx, dy);
}

void TvxArrow::InsertPoint()
{
    TvxArrowPoint *selected = m_points.SelectedPoint();
    if (!selected) {
        return;
    }
    const int i = selected->Index();
    const TvxArrowPoint *neighbour = i > 0 ? selected->Prev() : selected->Next();
    if (!neighbour) {
        return;
    }
    const QPoint s = selected->Vertex();
    const QPoint n = neighbour->Vertex();
    // Integer halves round towards the selected point: from (10, 0) and (0, 5) comes (5, 2).
    const QPoint vertex(s.x() + (n.x() - s.x()) / 2, s.y() + (n.y() - s.y()) / 2);
    // Index i puts the new point between the previous point and the selected one, which moves to i
    // + 1. For the first point, index 1 lies between it and the next. Radius 0 makes the new
    // corner sharp.
    TvxArrowPoint *inserted = m_points.Insert(i > 0 ? i : 1, vertex, 0);
    m_points.SelectPoint(inserted);
    fireChange();
}

void TvxArrow::DeletePoint()
{
    const TvxArrowPoint *selected = m_points.SelectedPoint();
    if (!selected || m_points.Count() <= 2) {
        beep();
        return;
    }
    // The index must be read before Delete, which destroys the selected point.
    const int i = selected->Index();
    m_points.Delete(i);
    const int count = m_points.Count();
    // The follower has moved into index i and becomes selected. After deleting the last of 4
    // points, i is 3 and count 3, so the new last point is taken.
    m_points.SelectPoint(i < count - 1 ? m_points.Items(i) : m_points.Last());
    fireChange();
}

void TvxArrow::FlipVertical()
{
    m_points.FlipVertical();
    fireChange();
}

void TvxArrow::FlipHorizontal()
{
    m_points.FlipHorizontal();
    fireChange();
}

void TvxArrow::Reverse()
{
    m_points.Reverse();
    fireChange();
}

void TvxArrow::MoveSelectedPoint(const SchemeRect &rect, int x, int y)
{
    TvxArrowPoint *point = m_points.SelectedPoint();
    if (!point) {
        return;
    }
    // Must come before the point changes: the old outline is erased by drawing it a second time,
    // which works only with the old geometry.
    dragStep();
    // With a marker size of 6, k is 3 and the point stays 3 pixels inside rect. In a rect narrower
    // than 2 * k the left and top limits are tested first.
    const int k = point->MarkerSize() / 2;
    if (x < rect.left + k) {
        x = rect.left + k;
    } else if (x > rect.right - k) {
        x = rect.right - k;
    }
    if (y < rect.top + k) {
        y = rect.top + k;
    } else if (y > rect.bottom - k) {
        y = rect.bottom - k;
    }
    if (point->X() != wrap16(x) || point->Y() != wrap16(y)) {
        point->SetCoord(0, x);
        point->SetCoord(1, y);
    }
    // Drawn also when nothing moved: the drag step has just erased the
    // previous outline, and the outline must stay on screen.
    drawDragImageOnCanvas();
}

void TvxArrow::ChangeRadius(int delta)
{
    TvxArrowPoint *point = m_points.SelectedPoint();
    if (!point) {
        return;
    }
    dragStep();
    // The requested radius may exceed what the corner has room for. Lowering it from 50 where 20
    // fits then leaves the arc unchanged until the request falls below 20.
    point->SetRadius(point->Radius() + delta);
    drawDragImageOnCanvas();
}

} // namespace Rlg
