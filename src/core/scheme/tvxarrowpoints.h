#pragma once

// TvxArrowPoints: the point list of a trajectory and everything computed from
// it. It owns its points, rounds every inner corner with the radius the point
// asks for (as far as the neighbours' arcs leave room), places the arrow heads
// at the ends, keeps the bounds with their eight resize handles, and draws
// the trajectory. Every change of a vertex or radius goes through Recompute,
// so the computed fields are always those of the current points.
//
// Invariants: StartHead is non-empty exactly when the start-head bit of
// HeadFlags is set, EndHead exactly when the end-head bit is set; Index() of
// every point is its position.

#include "core/scheme/schemecolors.h"
#include "core/scheme/schemerect.h"

#include <QColor>
#include <QPolygon>
#include <QtGlobal>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QPainterPath;

namespace Rlg {

class TvxArrowPoint;

class TvxArrowPoints
{
public:
    // Bits of HeadFlags.
    static constexpr quint8 EndHeadBit = 0x01;
    static constexpr quint8 StartHeadBit = 0x02;
    static constexpr int DefaultLineWidth = 3;
    // Half the side of the square around a point's vertex and arc centre that
    // picks the point.
    static constexpr int PickHalfSize = 3;

    TvxArrowPoints();
    ~TvxArrowPoints();
    Q_DISABLE_COPY_MOVE(TvxArrowPoints)

    // Copies the points (vertex and radius), line colour and width, head
    // template, head flags and both heads of source.
    void Assign(const TvxArrowPoints &source);

    int Count() const { return int(m_points.size()); }
    // The point at index; throws RlgError for an index out of range.
    TvxArrowPoint *Items(int index) const;
    TvxArrowPoint *First() const;
    TvxArrowPoint *Last() const;

    // Create a point with the given vertex and radius (coordinates wrapped to
    // 16 bits, a negative radius taken as 0) and recompute it with its
    // neighbours. Insert takes an index from 0 to Count().
    TvxArrowPoint *Add(QPoint vertex, int radius);
    TvxArrowPoint *Insert(int index, QPoint vertex, int radius);
    // Removes the point, then recomputes the points that were its neighbours.
    void Delete(int index);
    void Clear();
    // Replaces all points at once: the same result as Clear followed by Add of
    // each vertex with its radius, in time linear in the number of points.
    void SetPoints(const std::vector<std::pair<QPoint, int>> &points);
    // The same followed by SetEndHead and SetStartHead as headFlags says,
    // computing each shape once rather than again for the heads.
    void SetPoints(const std::vector<std::pair<QPoint, int>> &points, quint8 headFlags);

    quint8 HeadFlags() const { return m_headFlags; }
    bool HasStartHead() const { return m_headFlags & StartHeadBit; }
    bool HasEndHead() const { return m_headFlags & EndHeadBit; }
    void SetStartHead(bool on);
    void SetEndHead(bool on);
    // The head outline in its own frame: the notch at (0, 0), the tip along +x.
    const QPolygon &HeadTemplate() const { return m_headTemplate; }
    // The placed head polygons, empty while that head is off.
    const QPolygon &StartHead() const { return m_startHead; }
    const QPolygon &EndHead() const { return m_endHead; }

    SchemeRect Bounds() const { return m_bounds; }
    // Handle number 4 (top left) to 11 (left), clockwise from the top left.
    SchemeRect Handle(int number) const;

    QColor LineColor() const { return m_lineColor; }
    void SetLineColor(const QColor &color) { m_lineColor = color; }
    int LineWidth() const { return m_lineWidth; }
    void SetLineWidth(int width) { m_lineWidth = width; }
    QColor MarkerFill = QColor(SchemeColor::White);
    QColor MarkerBorder = QColor(SchemeColor::Black);
    QColor SelectedMarkerFill = QColor(SchemeColor::Blue);

    TvxArrowPoint *SelectedPoint() const { return m_selectedPoint; }
    // The old selected point's marker goes back to MarkerFill, the new one's
    // (null for none) takes SelectedMarkerFill.
    void SelectPoint(TvxArrowPoint *point);
    // The first point whose arc centre or vertex square contains p, or null.
    TvxArrowPoint *PointAt(QPoint p) const;
    // The number of the first handle containing p, else 0.
    int HitTest(QPoint p) const;

    // Moves every vertex, tangent point, arc centre and head vertex.
    void MoveBy(int dx, int dy);
    // Fits the vertices into rect (edges out of order are flattened to zero
    // width or height) and recomputes every point.
    void ScaleTo(const SchemeRect &rect);
    // Mirror everything about the middle of the bounds (integer division, so
    // an odd width or height moves the trajectory by one pixel towards the
    // left or top); every corner changes its turning sense.
    void FlipHorizontal();
    void FlipVertical();
    // Reverses the direction of travel: the arcs stay as drawn, the heads keep
    // their place in the list and so move to the other end of the drawing.
    void Reverse();

    // Resets the point, recomputes its neighbours first when asked (they take
    // their room first), then places a head or rounds the corner, and updates
    // the bounds.
    void Recompute(TvxArrowPoint *point, bool withNeighbours);
    void UpdateBounds();

    // The line and heads in the current line colour and width.
    void DrawLine(QPainter &painter) const;
    // The line and heads one pixel down and right, in grey.
    void DrawShadow(QPainter &painter) const;
    // The point markers and the eight handles; with a colour every outline
    // and fill takes it.
    void DrawMarkers(QPainter &painter, std::optional<QColor> color = std::nullopt) const;
    // The rectangle every pixel of DrawLine and DrawShadow lies in.
    QRect lineExtent() const;

private:
    friend class TvxArrowPoint;

    TvxArrowPoint *insertPoint(int index, QPoint vertex, int radius);
    // Turns the head of bit on or off without placing it.
    void setHead(quint8 bit, bool on);
    void renumberFrom(int index);
    // Places a head or rounds the corner, without resetting the point and
    // without updating the bounds.
    void computeShape(TvxArrowPoint *point);
    void roundCorner(TvxArrowPoint *point);
    void placeHead(QPolygon &head, QPoint at, QPoint awayFrom) const;
    // Reset every point, compute each in list order, update the bounds once.
    void recomputeAll();
    // Moves every vertex, arc point and head corner through flip, a mirror:
    // the arcs turn the other way.
    void mirror(const std::function<QPoint(QPoint)> &flip);
    void drawLineIn(QPainter &painter, const QColor &color) const;
    QPainterPath linePath() const;

    std::vector<std::unique_ptr<TvxArrowPoint>> m_points;
    quint8 m_headFlags = 0;
    QPolygon m_headTemplate;
    QPolygon m_startHead;
    QPolygon m_endHead;
    SchemeRect m_bounds;
    QColor m_lineColor = QColor(SchemeColor::BtnFace);
    int m_lineWidth = DefaultLineWidth;
    TvxArrowPoint *m_selectedPoint = nullptr;
};

} // namespace Rlg
