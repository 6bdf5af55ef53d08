/*
 * Keeps the vertices of a polyline and derives from them the rounded corners, the two arrow heads
 * and the bounds. Edits change the vertices or radii and then go through Recompute or
 * recomputeAll; these reset points, call computeShape for each and finish with UpdateBounds. A
 * corner's room depends on the arcs of its neighbours, so the order of computation affects the
 * result. Moving, mirroring and reversing carry the finished shapes along instead. Drawing reads
 * the stored results: linePath builds the line from tangent points and arcs, and the heads are
 * ready polygons.
 */
#include "core/scheme/tvxarrowpoints.h"

#include "core/model/tsafeobjlist.h"
#include "core/scheme/schemenumerics.h"
#include "core/scheme/tvxarrowpoint.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace Rlg {

namespace {

// p moved by (dx, dy), each coordinate wrapped to 32 bits.
QPoint shifted(QPoint p, qint64 dx, qint64 dy)
{
    // The sums are formed in 64 bits because dx and dy are, so they can't overflow before wrap32.
    return QPoint(wrap32(p.x() + dx), wrap32(p.y() + dy));
}

void shiftPolygon(QPolygon &polygon, qint64 dx, qint64 dy)
{
    for (QPoint &p : polygon) {
        p = shifted(p, dx, dy);
    }
}

QPolygon defaultHeadTemplate()
{
    // The head points along positive x: the notch (0, 0) comes first and lands on the end vertex,
    // the tip lies 10 pixels beyond it and the two barbs 3 pixels behind. placeHead relies on the
    // notch being element 0.
    return QPolygon({QPoint(0, 0), QPoint(-3, 6), QPoint(10, 0), QPoint(-3, -6)});
}

QPointF toF(QPoint p)
{
    return QPointF(p);
}

} // namespace

TvxArrowPoints::TvxArrowPoints()
    : m_headTemplate(defaultHeadTemplate())
{
    UpdateBounds();
}

TvxArrowPoints::~TvxArrowPoints() = default;

// The corners are computed afresh from vertices and radii, while the heads are copied as already
// placed. SetPoints still works with this list's former head flags, so the heads and flags of the
// source have to follow it. The point selection is dropped, as the old points are destroyed.
void TvxArrowPoints::Assign(const TvxArrowPoints &source)
{
    if (&source == this) {
        return;
    }
    std::vector<std::pair<QPoint, int>> points;
    points.reserve(source.m_points.size());
    for (const auto &p : source.m_points) {
        points.emplace_back(p->Vertex(), p->Radius());
    }
    SetPoints(points);
    m_lineColor = source.m_lineColor;
    m_lineWidth = source.m_lineWidth;
    m_headTemplate = source.m_headTemplate;
    m_headFlags = source.m_headFlags;
    m_startHead = source.m_startHead;
    m_endHead = source.m_endHead;
}

TvxArrowPoint *TvxArrowPoints::Items(int index) const
{
    if (index < 0 || index >= Count()) {
        Detail::throwListIndexError(index);
    }
    return m_points[size_t(index)].get();
}

TvxArrowPoint *TvxArrowPoints::First() const
{
    return m_points.empty() ? nullptr : m_points.front().get();
}

TvxArrowPoint *TvxArrowPoints::Last() const
{
    return m_points.empty() ? nullptr : m_points.back().get();
}

TvxArrowPoint *TvxArrowPoints::Add(QPoint vertex, int radius)
{
    return Insert(Count(), vertex, radius);
}

TvxArrowPoint *TvxArrowPoints::Insert(int index, QPoint vertex, int radius)
{
    // index may equal Count(), which appends; Add uses this.
    if (index < 0 || index > Count()) {
        Detail::throwListIndexError(index);
    }
    TvxArrowPoint *point = insertPoint(index, vertex, radius);
    Recompute(point, true);
    return point;
}

// Adds the point without computing any shape, so the caller must follow with Recompute or
// recomputeAll. The returned pointer stays good while the vector grows or shifts, since the vector
// holds owning pointers and not the points themselves.
TvxArrowPoint *TvxArrowPoints::insertPoint(int index, QPoint vertex, int radius)
{
    const qint16 r = qMax<qint16>(wrap16(radius), 0);
    // The constructor is private and open to this class as a friend, which std::make_unique is
    // not.
    std::unique_ptr<TvxArrowPoint> point(new TvxArrowPoint(this, vertex, r));
    TvxArrowPoint *raw = point.get();
    m_points.insert(m_points.begin() + index, std::move(point));
    renumberFrom(index);
    return raw;
}

// Prev, Next and computeShape find a point's place through m_index, so it must be right before any
// shape is computed.
void TvxArrowPoints::renumberFrom(int index)
{
    for (int i = index; i < Count(); ++i) {
        m_points[size_t(i)]->m_index = i;
    }
}

void TvxArrowPoints::Delete(int index)
{
    if (index < 0 || index >= Count()) {
        Detail::throwListIndexError(index);
    }
    // The selection is a plain pointer and would dangle once the point is erased.
    if (m_selectedPoint == m_points[size_t(index)].get()) {
        m_selectedPoint = nullptr;
    }
    m_points.erase(m_points.begin() + index);
    renumberFrom(index);
    const int count = Count();
    bool recomputed = false;
    // Both sides of the gap have new neighbours. Deleting index 2 of 5 recomputes the new point 2
    // with 1 and 3, then point 1 with 0 and 2. If the follower is now the last point, this test
    // fails and the call for index - 1 reaches it as a neighbour.
    if (index < count - 1) {
        Recompute(Items(index), true);
        recomputed = true;
    }
    if (index > 0) {
        Recompute(Items(index - 1), true);
        recomputed = true;
    }
    // The one point left after deleting the first of two still carries the
    // corner it had as an inner point.
    if (!recomputed && count > 0) {
        Recompute(Items(0), true);
    }
    if (count == 0) {
        UpdateBounds();
    }
}

void TvxArrowPoints::Clear()
{
    m_selectedPoint = nullptr;
    m_points.clear();
    UpdateBounds();
}

void TvxArrowPoints::SetPoints(const std::vector<std::pair<QPoint, int>> &points)
{
    m_selectedPoint = nullptr;
    m_points.clear();
    m_points.reserve(points.size());
    for (const auto &[vertex, radius] : points) {
        // No shapes yet: computing them once at the end spares a recomputation for every point
        // added.
        insertPoint(Count(), vertex, radius);
    }
    recomputeAll();
}

void TvxArrowPoints::SetPoints(const std::vector<std::pair<QPoint, int>> &points, quint8 headFlags)
{
    // An end point's shape is its head alone, and heads are placed from the
    // vertices only, so the heads can go on before the shapes are computed.
    setHead(EndHeadBit, headFlags & EndHeadBit);
    setHead(StartHeadBit, headFlags & StartHeadBit);
    SetPoints(points);
    // SetStartHead after the points recomputes the second point against
    // the third's rounded corner, where the first pass met it not yet
    // computed; the other points come out as the first pass left them.
    if (Count() > 3) {
        Recompute(Items(1), false);
    }
}

// A head switched on is an unplaced copy of the template near the origin until computeShape turns
// it and moves it to its end of the line.
void TvxArrowPoints::setHead(quint8 bit, bool on)
{
    QPolygon &head = bit == StartHeadBit ? m_startHead : m_endHead;
    if (on) {
        head = m_headTemplate;
        m_headFlags |= bit;
    } else {
        head.clear();
        m_headFlags &= ~bit;
    }
}

void TvxArrowPoints::SetStartHead(bool on)
{
    setHead(StartHeadBit, on);
    if (!m_points.empty()) {
        Recompute(First(), true);
    }
}

void TvxArrowPoints::SetEndHead(bool on)
{
    setHead(EndHeadBit, on);
    if (!m_points.empty()) {
        Recompute(Last(), true);
    }
}

// Handles are squares of 6 pixels, numbered clockwise from the top left corner and set off from
// the bounds by the line width. For bounds (10, 10, 50, 30) and width 1, handle 4 is (3, 3, 9, 9)
// and handle 7 is (51, 17, 57, 23). Other numbers give an empty rectangle.
SchemeRect TvxArrowPoints::Handle(int number) const
{
    const int w = m_lineWidth;
    const SchemeRect &b = m_bounds;
    const int cx = b.left + (b.right - b.left) / 2;
    const int cy = b.top + (b.bottom - b.top) / 2;
    switch (number) {
    case 4:
        return {b.left - w - 6, b.top - w - 6, b.left - w, b.top - w};
    case 5:
        return {cx - 3, b.top - w - 6, cx + 3, b.top - w};
    case 6:
        return {b.right + w, b.top - w - 6, b.right + w + 6, b.top - w};
    case 7:
        return {b.right + w, cy - 3, b.right + w + 6, cy + 3};
    case 8:
        return {b.right + w, b.bottom + w, b.right + w + 6, b.bottom + w + 6};
    case 9:
        return {cx - 3, b.bottom + w, cx + 3, b.bottom + w + 6};
    case 10:
        return {b.left - w - 6, b.bottom + w, b.left - w, b.bottom + w + 6};
    case 11:
        return {b.left - w - 6, cy - 3, b.left - w, cy + 3};
    default:
        return {};
    }
}

void TvxArrowPoints::SelectPoint(TvxArrowPoint *point)
{
    // The old point gets its normal fill first, so selecting the same point again still leaves it
    // with the selected fill. point must be null or belong to this list, because the pointer is
    // kept.
    if (m_selectedPoint) {
        m_selectedPoint->m_markerColor = MarkerFill;
    }
    m_selectedPoint = point;
    if (point) {
        point->m_markerColor = SelectedMarkerFill;
    }
}

TvxArrowPoint *TvxArrowPoints::PointAt(QPoint p) const
{
    auto spot = [](QPoint c) {
        return SchemeRect{c.x() - PickHalfSize,
                          c.y() - PickHalfSize,
                          c.x() + PickHalfSize,
                          c.y() + PickHalfSize};
    };
    // A rounded corner can be picked at its arc centre as well as at its vertex. Where spots
    // overlap, the point with the lower index wins.
    for (const auto &point : m_points) {
        if (spot(point->Centre()).contains(p) || spot(point->Vertex()).contains(p)) {
            return point.get();
        }
    }
    return nullptr;
}

int TvxArrowPoints::HitTest(QPoint p) const
{
    for (int number = 4; number <= 11; ++number) {
        if (Handle(number).contains(p)) {
            return number;
        }
    }
    return 0;
}

// A shift changes no lengths or angles, so corners and heads move along without being computed
// again.
void TvxArrowPoints::MoveBy(int dx, int dy)
{
    for (const auto &p : m_points) {
        p->m_x = wrap16(qint64(p->m_x) + dx);
        p->m_y = wrap16(qint64(p->m_y) + dy);
        p->m_centre = shifted(p->m_centre, dx, dy);
        p->m_entry = shifted(p->m_entry, dx, dy);
        p->m_exit = shifted(p->m_exit, dx, dy);
    }
    shiftPolygon(m_startHead, dx, dy);
    shiftPolygon(m_endHead, dx, dy);
    UpdateBounds();
}

void TvxArrowPoints::ScaleTo(const SchemeRect &rect)
{
    const int a = rect.left;
    // A rectangle with its right edge left of its left edge, or its bottom above its top,
    // collapses to zero width or height.
    const int b = std::max(rect.right, rect.left);
    const int c = rect.top;
    const int d = std::max(rect.bottom, rect.top);
    const SchemeRect target{a, c, b, d};
    if (target == m_bounds) {
        return;
    }
    const SchemeRect old = m_bounds;
    // The spans are 32-bit quantities; a rectangle wider than that wraps.
    const int width = wrap32(qint64(b) - a);
    const int height = wrap32(qint64(d) - c);
    const int oldWidth = wrap32(qint64(old.right) - old.left);
    const int oldHeight = wrap32(qint64(old.bottom) - old.top);
    for (const auto &p : m_points) {
        const int x = p->m_x;
        const int y = p->m_y;
        // A vertex on the old left edge goes straight to the new one. This also keeps a zero
        // oldWidth out of the division, since all vertices then lie on that edge. With an old span
        // of 10 to 50 and a new one of 0 to 80, x = 30 gives 20 * 80 / 40 = 40.
        const qint64 nx = (x != old.left && a < b)
                              ? qint64(a) + MulDiv(wrap32(qint64(x) - old.left), width, oldWidth)
                              : a;
        const qint64 ny = (y != old.top && c < d)
                              ? qint64(c) + MulDiv(wrap32(qint64(y) - old.top), height, oldHeight)
                              : c;
        p->m_x = wrap16(nx);
        p->m_y = wrap16(ny);
    }
    m_bounds = target;
    // Radii are not scaled, so the corners have to be fitted again to the new segment lengths.
    recomputeAll();
}

// A reflection keeps lengths, so tangent points, centres and radii remain valid once reflected,
// while the sense of each turn is reversed. Entry and Exit keep their roles because the order of
// the points doesn't change.
void TvxArrowPoints::mirror(const std::function<QPoint(QPoint)> &flip)
{
    for (const auto &p : m_points) {
        // Truncating to 32 bits first leaves the low 16 as they were.
        const QPoint vertex = flip(QPoint(p->m_x, p->m_y));
        p->m_x = wrap16(vertex.x());
        p->m_y = wrap16(vertex.y());
        p->m_centre = flip(p->m_centre);
        p->m_entry = flip(p->m_entry);
        p->m_exit = flip(p->m_exit);
        p->m_clockwise = !p->m_clockwise;
    }
    for (QPoint &v : m_startHead) {
        v = flip(v);
    }
    for (QPoint &v : m_endHead) {
        v = flip(v);
    }
    UpdateBounds();
}

void TvxArrowPoints::FlipHorizontal()
{
    // Twice the middle of the bounds, so that axis - x is the mirrored coordinate: for bounds from
    // 10 to 50 the axis is 60, and 10 becomes 50.
    const qint64 axis = 2 * qint64(m_bounds.left + (m_bounds.right - m_bounds.left) / 2);
    mirror([axis](QPoint p) { return QPoint(wrap32(axis - p.x()), p.y()); });
}

void TvxArrowPoints::FlipVertical()
{
    // The same reflection for y, about the horizontal middle line.
    const qint64 axis = 2 * qint64(m_bounds.top + (m_bounds.bottom - m_bounds.top) / 2);
    mirror([axis](QPoint p) { return QPoint(p.x(), wrap32(axis - p.y())); });
}

// The point objects keep their places and exchange their geometry. The selected point and Node
// therefore stay with the index, not with the vertex. The states are copied first because writing
// in place would overwrite values the second half still needs.
void TvxArrowPoints::Reverse()
{
    struct State
    {
        qint16 x, y;
        QPoint centre, entry, exit;
        qint16 radius, effectiveRadius, maxRadius;
        bool clockwise;
    };
    std::vector<State> copy;
    copy.reserve(m_points.size());
    for (const auto &p : m_points) {
        copy.push_back({p->m_x,
                        p->m_y,
                        p->m_centre,
                        p->m_entry,
                        p->m_exit,
                        p->m_radius,
                        p->m_effectiveRadius,
                        p->m_maxRadius,
                        p->m_clockwise});
    }
    const int n = Count();
    for (int i = 0; i < n; ++i) {
        const State &s = copy[size_t(n - 1 - i)];
        TvxArrowPoint &p = *m_points[size_t(i)];
        p.m_x = s.x;
        p.m_y = s.y;
        p.m_centre = s.centre;
        // Travelled backwards, the corner is entered where it used to be left and turns the other
        // way.
        p.m_entry = s.exit;
        p.m_exit = s.entry;
        p.m_radius = s.radius;
        p.m_effectiveRadius = s.effectiveRadius;
        p.m_maxRadius = s.maxRadius;
        p.m_clockwise = !s.clockwise;
    }
    // The start head stays at the start of the list, which is now the former end, so it has to be
    // placed anew; likewise the end head.
    if (HasStartHead()) {
        SetStartHead(true);
    }
    if (HasEndHead()) {
        SetEndHead(true);
    }
    UpdateBounds();
}

// The point is reset first, so its neighbours are fitted as if it were sharp and take their room
// before it does. It then gets what they leave: if the previous arc uses 30 of a segment of 100,
// 70 remain. The nested calls pass false, which stops the recursion after one step.
void TvxArrowPoints::Recompute(TvxArrowPoint *point, bool withNeighbours)
{
    point->Reset();
    if (withNeighbours) {
        if (TvxArrowPoint *prev = point->Prev()) {
            Recompute(prev, false);
        }
        if (TvxArrowPoint *next = point->Next()) {
            Recompute(next, false);
        }
    }
    computeShape(point);
    UpdateBounds();
}

void TvxArrowPoints::recomputeAll()
{
    // Every point is reset first, so a corner never measures its room against
    // tangent points of a neighbour's former position.
    for (const auto &p : m_points) {
        p->Reset();
    }
    // Corners are fitted in list order, so an earlier one takes its room before a later one.
    for (const auto &p : m_points) {
        computeShape(p.get());
    }
    UpdateBounds();
}

// Expects the point to have been reset: the ends and the corners that stay sharp keep the values
// from Reset. A single point matches none of the three cases.
void TvxArrowPoints::computeShape(TvxArrowPoint *point)
{
    const int n = Count();
    const int i = point->m_index;
    const QPoint vertex = point->Vertex();
    if (i == 0 && n > 1) {
        int j = 1;
        // Vertices that coincide with the end give no direction, so the nearest different one is
        // sought. If all coincide, placeHead finds a length of 0 and leaves the head unturned.
        while (j < n - 1 && m_points[size_t(j)]->Vertex() == vertex) {
            ++j;
        }
        if (HasStartHead()) {
            // Placing turns the polygon in place, so it must start from the template each time or
            // the turns would add up.
            m_startHead = m_headTemplate;
            placeHead(m_startHead, vertex, m_points[size_t(j)]->Vertex());
        }
    }
    if (i == n - 1 && n > 1) {
        int j = n - 2;
        while (j > 0 && m_points[size_t(j)]->Vertex() == vertex) {
            --j;
        }
        if (HasEndHead()) {
            m_endHead = m_headTemplate;
            placeHead(m_endHead, vertex, m_points[size_t(j)]->Vertex());
        }
    }
    if (i != 0 && i != n - 1) {
        roundCorner(point);
    }
}

// Fits an arc that touches both segments. With a = (0, 0), p = (100, 0), b = (100, 100) and a
// requested radius of 20, neighbours being sharp, it finds room for a radius of 100 and sets Entry
// (80, 0), Exit (100, 20) and Centre (80, 20).
void TvxArrowPoints::roundCorner(TvxArrowPoint *point)
{
    const TvxArrowPoint *prev = point->Prev();
    const TvxArrowPoint *next = point->Next();
    // A segment of zero length has no direction, and the division by Distance(a, p) below would
    // fail.
    if (prev->Vertex() == point->Vertex()) {
        return;
    }
    const QPointF a = toF(prev->Vertex());
    const QPointF p = toF(point->Vertex());
    const QPointF b = toF(next->Vertex());

    // The room on each side is what the neighbours' own arcs leave.
    const double t1 = Distance(a, p) - Distance(a, toF(prev->Exit()));
    const double t2 = Distance(p, b) - Distance(b, toF(next->Entry()));
    // Both tangent points lie equally far from the vertex, so the shorter side decides.
    double l = std::min(t1, t2);

    const double cross = (b.y() - a.y()) * (p.x() - a.x()) - (b.x() - a.x()) * (p.y() - a.y());
    // The quotient is the signed distance of b from the line through a and p. It is positive for a
    // clockwise turn since y grows downwards: 10000 / 100 = 100 in the example. Distances that
    // round to 0 count as not clockwise.
    point->m_clockwise = Nearest(cross / Distance(a, p)) > 0;

    QPointF t1Point = Toward(p, a, l);
    QPointF t2Point = Toward(p, b, l);
    QPointF m = t1Point + (t2Point - t1Point) / 2;
    const double h = Distance(t1Point, t2Point) / 2;
    double mLength = Distance(p, m);

    // h / mLength is the tangent of half the angle at the vertex, so l * h / mLength is the radius
    // that touches both sides at distance l. A straight line makes mLength 0 and a line folding
    // back on itself makes h 0; either way the corner stays sharp.
    point->m_maxRadius = Nearest(mLength) > 0 ? wrap16(Nearest(l * h / mLength)) : 0;
    if (point->m_maxRadius <= 0) {
        return;
    }
    qint16 r = point->m_radius;
    if (point->m_maxRadius < r) {
        r = point->m_maxRadius;
    } else {
        // Less is asked for than fits, so the figure shrinks in proportion: radius 20 of 100 turns
        // l = 100 into 20 and mLength = 70.7 into 14.1. A requested radius of 0 ends at the Reset
        // below, which also clears the turn set above.
        mLength = r * mLength / point->m_maxRadius;
        l = r * l / point->m_maxRadius;
        if (Nearest(mLength) == 0) {
            point->Reset();
            return;
        }
        m = Toward(p, m, mLength);
        t1Point = Toward(p, a, l);
        t2Point = Toward(p, b, l);
    }
    // The centre lies on the bisector. Radius and tangent length are the legs of a right triangle
    // with the vertex and the centre at the ends of its hypotenuse: for 20 and 20 that is 28.3
    // pixels.
    const QPointF centre = Toward(p, m, std::sqrt(double(r) * r + l * l));
    point->m_effectiveRadius = r;
    point->m_entry = nearestPoint(t1Point);
    point->m_exit = nearestPoint(t2Point);
    point->m_centre = nearestPoint(centre);
}

void TvxArrowPoints::placeHead(QPolygon &head, QPoint at, QPoint awayFrom) const
{
    if (head.isEmpty()) {
        return;
    }
    // Brings the notch onto the end vertex; the turn below then runs about that point.
    shiftPolygon(head, wrap16(qint64(at.x()) - head[0].x()), wrap16(qint64(at.y()) - head[0].y()));
    const double length = Distance(toF(at), toF(awayFrom));
    if (Nearest(length) == 0) {
        return;
    }
    // Cosine and sine of the direction from awayFrom to the end, so the template's positive x axis
    // points out of the line. For an end at (50, 20) coming from (50, 0) they are 0 and 1: the tip
    // goes to (50, 30) and the barb (-3, 6) to (44, 17).
    const double c = (at.x() - awayFrom.x()) / length;
    const double s = (at.y() - awayFrom.y()) / length;
    const QPoint notch = head[0];
    for (int k = 1; k < head.size(); ++k) {
        const double dx = double(head[k].x()) - notch.x();
        const double dy = double(head[k].y()) - notch.y();
        head[k] = shifted(notch, Nearest(c * dx - s * dy), Nearest(s * dx + c * dy));
    }
}

void TvxArrowPoints::UpdateBounds()
{
    // The rectangle around the vertices. An empty list keeps the neutral
    // (255, 255, 0, 0) that the first vertex replaces.
    if (m_points.empty()) {
        m_bounds = {255, 255, 0, 0};
        return;
    }
    // Arcs and heads don't count here. The handles, scaling and flipping all work from this
    // rectangle.
    SchemeRect b{m_points.front()->m_x,
                 m_points.front()->m_y,
                 m_points.front()->m_x,
                 m_points.front()->m_y};
    for (const auto &p : m_points) {
        b.left = std::min<int>(b.left, p->m_x);
        b.top = std::min<int>(b.top, p->m_y);
        b.right = std::max<int>(b.right, p->m_x);
        b.bottom = std::max<int>(b.bottom, p->m_y);
    }
    m_bounds = b;
}

QPainterPath TvxArrowPoints::linePath() const
{
    QPainterPath path;
    for (size_t i = 0; i < m_points.size(); ++i) {
        const TvxArrowPoint &p = *m_points[i];
        if (i == 0) {
            path.moveTo(p.Entry());
        } else {
            path.lineTo(p.Entry());
        }
        if (p.EffectiveRadius() > 0) {
            // The curve runs from S to E with its control points on the two
            // tangents; the path meets it at Entry, so a clockwise corner is
            // added in reverse.
            const QPoint v = p.Vertex();
            const QPoint s = p.Clockwise() ? p.Exit() : p.Entry();
            const QPoint e = p.Clockwise() ? p.Entry() : p.Exit();
            // The control points lie 2/5 of the way from the vertex to S and from E to the vertex.
            // For the corner at (100, 0) with Entry (80, 0) and Exit (100, 20), the clockwise case
            // gives c2 = (88, 0) and c1 = (100, 8). Reverse swaps the tangent points and the turn
            // together, so S and E stay the same and the curve keeps its shape.
            const QPointF c1 = v + nearestPoint(QPointF(s - v) / 2.5);
            const QPointF c2 = e + nearestPoint(QPointF(v - e) / 2.5);
            if (p.Clockwise()) {
                path.cubicTo(c2, c1, s);
            } else {
                path.cubicTo(c1, c2, e);
            }
        } else if (p.Exit() != p.Entry()) {
            path.moveTo(p.Exit());
        }
    }
    return path;
}

void TvxArrowPoints::drawLineIn(QPainter &painter, const QColor &color) const
{
    if (m_points.empty()) {
        return;
    }
    painter.save();
    painter.setPen(QPen(color, 1));
    painter.setBrush(color);
    // A head is filled with a one-pixel pen in the line colour. A single
    // point is first and last at once; it shows only its start head.
    if (HasStartHead()) {
        painter.drawPolygon(m_startHead);
    }
    if (HasEndHead() && !(Count() == 1 && HasStartHead())) {
        painter.drawPolygon(m_endHead);
    }
    // With a brush set, drawPath would also fill the area the line encloses.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color, m_lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(linePath());
    painter.restore();
}

void TvxArrowPoints::DrawLine(QPainter &painter) const
{
    drawLineIn(painter, m_lineColor);
}

void TvxArrowPoints::DrawShadow(QPainter &painter) const
{
    painter.save();
    // The shadow is the same line and heads, one pixel to the right and down.
    painter.translate(1, 1);
    drawLineIn(painter, QColor(SchemeColor::Gray));
    painter.restore();
}

void TvxArrowPoints::DrawMarkers(QPainter &painter, std::optional<QColor> color) const
{
    painter.save();
    for (const auto &p : m_points) {
        const int k = p->MarkerSize() / 2;
        // A given color replaces border and fill alike, so in the hit map markers and handles
        // carry the same code as the line.
        painter.setPen(QPen(color.value_or(MarkerBorder), 1));
        painter.setBrush(color.value_or(p->MarkerColor()));
        // The square from (x - k, y - k) to (x + k, y + k), right and bottom
        // edges excluded.
        painter.drawEllipse(QRect(p->X() - k, p->Y() - k, 2 * k - 1, 2 * k - 1));
    }
    for (int number = 4; number <= 11; ++number) {
        painter.fillRect(Handle(number).toQRect(), color.value_or(QColor(SchemeColor::Black)));
    }
    painter.restore();
}

// Centres are left out: each curve stays within the triangle of its vertex and two tangent points,
// all of which are counted.
QRect TvxArrowPoints::lineExtent() const
{
    if (m_points.empty()) {
        return {};
    }
    qint64 left = m_points.front()->X();
    qint64 top = m_points.front()->Y();
    qint64 right = left;
    qint64 bottom = top;
    auto widen = [&](QPoint p) {
        left = std::min<qint64>(left, p.x());
        top = std::min<qint64>(top, p.y());
        right = std::max<qint64>(right, p.x());
        bottom = std::max<qint64>(bottom, p.y());
    };
    for (const auto &p : m_points) {
        widen(p->Vertex());
        widen(p->Entry());
        widen(p->Exit());
    }
    for (const QPoint &v : m_startHead) {
        widen(v);
    }
    for (const QPoint &v : m_endHead) {
        widen(v);
    }
    // Half the pen on every side, the shadow's pixel, and a pixel of slack
    // for the rasteriser.
    const qint64 margin = qMax(m_lineWidth, 0) / 2 + 3;
    static constexpr qint64 limit = 1 << 30;
    auto clamp = [](qint64 v) {
        return int(std::clamp(v, -limit, limit));
    };
    return QRect(QPoint(clamp(left - margin), clamp(top - margin)),
                 QPoint(clamp(right + margin), clamp(bottom + margin)));
}

} // namespace Rlg
