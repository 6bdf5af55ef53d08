// Geometry of trajectories: corner rounding, arrow heads, bounds and handles,
// and the edits that move, fit, mirror and reverse the points.

#include "core/scheme/tvxarrowpoints.h"

#include "core/rlgerror.h"
#include "core/scheme/tvxarrow.h"
#include "core/scheme/tvxarrowpoint.h"
#include "schemetestsupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace Rlg {
namespace {

// Builds expected outlines from a braced list. QPolygon compares point by point in order, so the
// same shape listed from another corner, or with its barbs swapped, counts as different.
QPolygon polygon(std::initializer_list<QPoint> points)
{
    return QPolygon(QList<QPoint>(points));
}

// One bend made of three points, with what the middle one should report. The requested radius and
// the radius really used are kept apart, because short segments can cut the second without
// touching the first.
struct CornerCase
{
    // Becomes the suffix of the generated test name, so it must be unique within the suite and
    // made of letters, digits or underscores.
    const char *name;
    std::vector<PointSpec> points;
    int radius;
    int effectiveRadius;
    // Where the incoming segment stops and the arc begins; the exit is where the arc ends. With no
    // arc, entry, exit and centre all fall on the vertex.
    QPoint entry;
    QPoint exit;
    QPoint centre;
    // True for a clockwise arc. False has two meanings in this table: a counter-clockwise arc, or
    // no arc at all, as in the straight and coincident cases.
    bool clockwise;
    // The largest radius the room allows, whatever was requested: it is 40 for requests of 0, 20
    // and 100 alike on the same two segments of length 40.
    int maxRadius;
};

class CornerTest : public testing::TestWithParam<CornerCase>
{};

TEST_P(CornerTest, MiddlePointIsRounded)
{
    const CornerCase &c = GetParam();
    TvxArrowPoints points;
    for (const PointSpec &p : c.points) {
        // The middle point is still the last one when it is added, and an end has no arc. Its
        // corner can take shape once the third point exists, so the checks wait until the loop is
        // done.
        points.Add(QPoint(p.x, p.y), p.radius);
    }
    const TvxArrowPoint *corner = points.Items(1);
    EXPECT_EQ(corner->Radius(), c.radius);
    EXPECT_EQ(corner->EffectiveRadius(), c.effectiveRadius);
    EXPECT_EQ(corner->Entry(), c.entry);
    EXPECT_EQ(corner->Exit(), c.exit);
    EXPECT_EQ(corner->Centre(), c.centre);
    EXPECT_EQ(corner->Clockwise(), c.clockwise);
    EXPECT_EQ(corner->MaxRadius(), c.maxRadius);
}

// An arc touches each segment at radius / tan(half the angle) from the vertex. At a right angle
// that distance equals the radius, so the room is the shorter segment, here 40, and radius 20
// enters at 10 + 20 = 30. The obtuse case has 135 degrees: 30 / tan(67.5) is about 12.4, which
// along the diagonal gives the entry (41.2, 58.8), rounded to (41, 59), and the exit x 62.4,
// rounded to 62. Its incoming segment is about 70.7 long, so the maximum is 70.7 * 2.414, rounded
// to 171.
INSTANTIATE_TEST_SUITE_P(Corners,
                         CornerTest,
                         testing::Values(
                             // Up, then right: a clockwise quarter circle of radius 20.
                             CornerCase{"Radius20",
                                        {{10, 50}, {10, 10, 20}, {50, 10}},
                                        20,
                                        20,
                                        {10, 30},
                                        {30, 10},
                                        {30, 30},
                                        true,
                                        40},
                             // The requested radius does not fit: the corner takes all the room.
                             CornerCase{"Radius100",
                                        {{10, 50}, {10, 10, 100}, {50, 10}},
                                        100,
                                        40,
                                        {10, 50},
                                        {50, 10},
                                        {50, 50},
                                        true,
                                        40},
                             // Right, then down is counter-clockwise on the screen.
                             CornerCase{"CounterClockwise",
                                        {{50, 10}, {10, 10, 20}, {10, 50}},
                                        20,
                                        20,
                                        {30, 10},
                                        {10, 30},
                                        {30, 30},
                                        false,
                                        40},
                             CornerCase{"RadiusZero",
                                        {{10, 50}, {10, 10, 0}, {50, 10}},
                                        0,
                                        0,
                                        {10, 10},
                                        {10, 10},
                                        {10, 10},
                                        false,
                                        40},
                             // Three points on a line leave no arc.
                             CornerCase{"Straight",
                                        {{10, 10}, {50, 10, 20}, {90, 10}},
                                        20,
                                        0,
                                        {50, 10},
                                        {50, 10},
                                        {50, 10},
                                        false,
                                        0},
                             // A previous point on the vertex keeps the corner sharp.
                             CornerCase{"PrevCoincides",
                                        {{10, 10}, {10, 10, 20}, {50, 10}},
                                        20,
                                        0,
                                        {10, 10},
                                        {10, 10},
                                        {10, 10},
                                        false,
                                        0},
                             // The next point on the vertex leaves no room.
                             CornerCase{"NextCoincides",
                                        {{10, 50}, {10, 10, 20}, {10, 10}},
                                        20,
                                        0,
                                        {10, 10},
                                        {10, 10},
                                        {10, 10},
                                        false,
                                        0},
                             // An obtuse corner: the arc is computed off the axes.
                             CornerCase{"Obtuse",
                                        {{0, 100}, {50, 50, 30}, {150, 50}},
                                        30,
                                        30,
                                        {41, 59},
                                        {62, 50},
                                        {62, 80},
                                        true,
                                        171}),
                         [](const testing::TestParamInfo<CornerCase> &info) {
                             // Without this generator the cases would be named by number, and a
                             // failure would not tell which corner it concerns.
                             return std::string(info.param.name);
                         });

// Cutting an arc to fit must not overwrite the request, or a corner squeezed once would stay small
// after its segments are lengthened.
TEST(TvxArrowPoints, RequestedRadiusComesBackWhenTheSegmentsGrow)
{
    TvxArrowPoints points;
    points.Add({10, 50}, 0);
    TvxArrowPoint *corner = points.Add({10, 10}, 100);
    points.Add({50, 10}, 0);
    // Both segments are 40 long, so 100 is cut to 40. The rest of the test means nothing unless
    // the cut has happened, hence the assertion that stops it.
    ASSERT_EQ(corner->EffectiveRadius(), 40);
    points.Items(0)->SetCoord(1, 190);
    // Both ends have to move away: with one segment still 40 long the corner would remain at 40.
    // Now each is 190 - 10 = 180 long and the full 100 fits, putting the entry at y = 10 + 100 =
    // 110.
    points.Items(2)->SetCoord(0, 190);
    EXPECT_EQ(corner->Radius(), 100);
    EXPECT_EQ(corner->EffectiveRadius(), 100);
    EXPECT_EQ(corner->Entry(), QPoint(10, 110));
    EXPECT_EQ(corner->Exit(), QPoint(110, 10));
    EXPECT_EQ(corner->Centre(), QPoint(110, 110));
}

// Corners sharing a segment compete for it, and the one computed first wins. The result therefore
// depends on the order of recomputation as well as on the geometry, and changing that order
// changes the shapes checked here.
TEST(TvxArrowPoints, LaterCornerGetsOnlyWhatTheEarlierLeft)
{
    // The segment between the two corners is 50 long and both ask for 50.
    TvxArrowPoints points;
    points.Add({10, 100}, 0);
    TvxArrowPoint *first = points.Add({10, 10}, 50);
    TvxArrowPoint *second = points.Add({60, 10}, 50);
    points.Add({60, 100}, 0);
    EXPECT_EQ(first->EffectiveRadius(), 50);
    // The first arc uses the whole shared segment, so it ends exactly on the second vertex and
    // nothing is left there.
    EXPECT_EQ(first->Exit(), QPoint(60, 10));
    EXPECT_EQ(second->EffectiveRadius(), 0);

    // Changing the second corner recomputes its neighbours first: the first
    // corner takes its room again and the second still gets none.
    second->SetRadius(40);
    EXPECT_EQ(first->EffectiveRadius(), 50);
    EXPECT_EQ(second->EffectiveRadius(), 0);

    // Changing the first corner recomputes the second one first, against the
    // first one's reset vertex: now the second takes its 40 and the first
    // gets the 10 that are left.
    first->SetRadius(20);
    EXPECT_EQ(second->EffectiveRadius(), 40);
    // The second arc reaches back 40 from x = 60 to x = 20. The first vertex is at x = 10, so the
    // first corner gets 10 of the 20 it asked for and the two arcs meet at (20, 10).
    EXPECT_EQ(second->Entry(), QPoint(20, 10));
    EXPECT_EQ(first->EffectiveRadius(), 10);
    EXPECT_EQ(first->Exit(), QPoint(20, 10));
}

// An end has a single segment, so there is no second one for an arc to lead into. Both ends ask
// for 30 here, which shows that their zero comes from their position and not from a missing
// request.
TEST(TvxArrowPoints, EndPointsNeverGetAnArc)
{
    TvxArrowPoints points;
    points.Add({10, 50}, 30);
    points.Add({10, 10}, 20);
    points.Add({50, 10}, 30);
    for (int i : {0, 2}) {
        EXPECT_EQ(points.Items(i)->EffectiveRadius(), 0);
        EXPECT_EQ(points.Items(i)->Entry(), points.Items(i)->Vertex());
        EXPECT_EQ(points.Items(i)->Exit(), points.Items(i)->Vertex());
    }
}

// Coordinates and radii behave as 16-bit signed values. A coordinate out of range wraps round,
// while a radius that is negative, given so or after wrapping, becomes 0.
TEST(TvxArrowPoints, SetCoordAndSetRadiusWrapAndStayNonNegative)
{
    TvxArrowPoints points;
    TvxArrowPoint *p = points.Add({10, 10}, -5);
    points.Add({50, 10}, 0);
    EXPECT_EQ(p->Radius(), 0);
    p->SetCoord(0, 70000);
    // 70000 - 65536 = 4464, so a value just past the range comes back as an ordinary positive
    // coordinate instead of being held at the limit.
    EXPECT_EQ(p->X(), 70000 - 65536);
    p->SetCoord(1, -32769);
    // One below the lowest 16-bit value, -32768, comes round to the highest.
    EXPECT_EQ(p->Y(), 32767);
    p->SetRadius(-3);
    EXPECT_EQ(p->Radius(), 0);
    p->SetRadius(32767);
    EXPECT_EQ(p->Radius(), 32767);
    // One more wraps to a negative 16-bit value, which is stored as 0.
    p->SetRadius(p->Radius() + 1);
    EXPECT_EQ(p->Radius(), 0);
}

// A trajectory, the end that carries the head, and the outline expected there in the order notch,
// barb, tip, barb.
struct HeadCase
{
    const char *name;
    std::vector<PointSpec> points;
    bool start;
    QPolygon expected;
};

class HeadTest : public testing::TestWithParam<HeadCase>
{};

// Turns on one head and checks both ends, since a setter that also touched the other end or its
// flag would pass a test of its own outline alone.
TEST_P(HeadTest, HeadIsPlacedAtTheEnd)
{
    const HeadCase &c = GetParam();
    TvxArrowPoints points;
    for (const PointSpec &p : c.points) {
        points.Add(QPoint(p.x, p.y), p.radius);
    }
    if (c.start) {
        points.SetStartHead(true);
        EXPECT_EQ(points.StartHead(), c.expected);
        EXPECT_TRUE(points.EndHead().isEmpty());
        EXPECT_EQ(points.HeadFlags(), TvxArrowPoints::StartHeadBit);
    } else {
        points.SetEndHead(true);
        EXPECT_EQ(points.EndHead(), c.expected);
        EXPECT_TRUE(points.StartHead().isEmpty());
        EXPECT_EQ(points.HeadFlags(), TvxArrowPoints::EndHeadBit);
    }
}

// The unrotated outline has the offsets (0, 0), (-3, 6), (10, 0) and (-3, -6), and is turned to
// the direction in which the line leaves at that end. For the diagonal this is (0.6, 0.8): the
// barb (-3, 6) turns into (-1.8 - 4.8, -2.4 + 3.6) = (-6.6, 1.2), lands on (23.4, 41.2) and is
// rounded to (23, 41). At the start of a line the direction runs from the second point to the
// first, so that head also points outward.
INSTANTIATE_TEST_SUITE_P(Heads,
                         HeadTest,
                         testing::Values(
                             // Notch on the end vertex, tip 10 beyond, barbs 3 back and 6 aside.
                             HeadCase{"EndPointingLeft",
                                      {{140, 10}, {10, 10}},
                                      false,
                                      polygon({{10, 10}, {13, 4}, {0, 10}, {13, 16}})},
                             HeadCase{"StartPointingDown",
                                      {{20, 100}, {20, 10}},
                                      true,
                                      polygon({{20, 100}, {14, 97}, {20, 110}, {26, 97}})},
                             HeadCase{"EndPointingRight",
                                      {{10, 10}, {50, 10}},
                                      false,
                                      polygon({{50, 10}, {47, 16}, {60, 10}, {47, 4}})},
                             // Coincident points before the end are skipped to find the direction.
                             HeadCase{"SkipsCoincidentPoints",
                                      {{10, 10}, {50, 10}, {50, 10}},
                                      false,
                                      polygon({{50, 10}, {47, 16}, {60, 10}, {47, 4}})},
                             // A zero-length end segment leaves the head unrotated.
                             HeadCase{"ZeroLengthUnrotated",
                                      {{30, 30}, {30, 30}},
                                      false,
                                      polygon({{30, 30}, {27, 36}, {40, 30}, {27, 24}})},
                             // A diagonal end: the barbs are rounded to whole pixels.
                             HeadCase{"Diagonal",
                                      {{0, 0}, {30, 40}},
                                      false,
                                      polygon({{30, 40}, {23, 41}, {36, 48}, {33, 34}})}),
                         [](const testing::TestParamInfo<HeadCase> &info) {
                             return std::string(info.param.name);
                         });

// A head is derived from its end point, so moving the point must renew the outline. Turning the
// head off has to clear both the polygon and the flag, because they are read separately.
TEST(TvxArrowPoints, HeadFollowsItsEndAndGoesOff)
{
    TvxArrowPoints points;
    points.Add({140, 10}, 0);
    TvxArrowPoint *end = points.Add({10, 10}, 0);
    points.SetEndHead(true);
    end->SetCoord(1, 20);
    // The first polygon point is the notch, which lies on the vertex, so it is enough to show that
    // the head has followed.
    EXPECT_EQ(points.EndHead()[0], QPoint(10, 20));
    points.SetEndHead(false);
    EXPECT_TRUE(points.EndHead().isEmpty());
    EXPECT_EQ(points.HeadFlags(), 0);
}

TEST(TvxArrowPoints, BoundsAndHandles)
{
    TvxArrowPoints points;
    points.Add({10, 50}, 0);
    points.Add({10, 10}, 20);
    points.Add({50, 10}, 0);
    // The rectangle is left, top, right, bottom, and takes the outermost vertex coordinates
    // themselves without adding a pixel on the right or bottom.
    EXPECT_EQ(points.Bounds(), (SchemeRect{10, 10, 50, 50}));
    // Each handle is a 6 by 6 square centred 6 outside the bounds, or on the middle of a side. On
    // the left 10 - 6 = 4 gives 1 to 7, on the right 50 + 6 = 56 gives 53 to 59, and the middle
    // (10 + 50) / 2 = 30 gives 27 to 33.
    const SchemeRect expected[] = {
        {1, 1, 7, 7},     // 4 top left
        {27, 1, 33, 7},   // 5 top
        {53, 1, 59, 7},   // 6 top right
        {53, 27, 59, 33}, // 7 right
        {53, 53, 59, 59}, // 8 bottom right
        {27, 53, 33, 59}, // 9 bottom
        {1, 53, 7, 59},   // 10 bottom left
        {1, 27, 7, 33},   // 11 left
    };
    for (int n = 4; n <= 11; ++n) {
        // Handle numbers begin at 4 and run clockwise from the top left, so the table is indexed
        // with n - 4.
        EXPECT_EQ(points.Handle(n), expected[n - 4]) << "handle " << n;
    }
    // The left and top edges belong to a rectangle, the right and bottom not.
    EXPECT_EQ(points.HitTest({1, 1}), 4);
    EXPECT_EQ(points.HitTest({6, 6}), 4);
    EXPECT_EQ(points.HitTest({7, 7}), 0);
    EXPECT_EQ(points.HitTest({58, 30}), 7);
    // The middle of the bounds hits no handle and gives 0, the same answer as for a point just off
    // one.
    EXPECT_EQ(points.HitTest({30, 30}), 0);
}

// The bounds must come from the points alone, also for coordinates above 255 and below zero.
TEST(TvxArrowPoints, BoundsSurroundTheVerticesAnywhere)
{
    TvxArrowPoints points;
    // With no points the rectangle is inverted, left 255 beyond right 0. These numbers must not
    // serve as starting limits for the minimum: the next bounds would then begin at 255 instead of
    // 300.
    EXPECT_EQ(points.Bounds(), (SchemeRect{255, 255, 0, 0}));
    points.Add({300, 400}, 0);
    points.Add({350, 420}, 0);
    EXPECT_EQ(points.Bounds(), (SchemeRect{300, 400, 350, 420}));
    points.MoveBy(-400, -500);
    EXPECT_EQ(points.Bounds(), (SchemeRect{-100, -100, -50, -80}));
}

// A corner can be picked by its vertex or by the centre of its arc, while the places where the arc
// touches the segments do not count.
TEST(TvxArrowPoints, PointAtChecksTheArcCentreAndTheVertex)
{
    TvxArrowPoints points;
    points.Add({10, 50}, 0);
    points.Add({10, 10}, 20);
    points.Add({50, 10}, 0);
    EXPECT_EQ(points.PointAt({10, 50}), points.Items(0));
    // The square round a vertex reaches from 3 before it up to, but not including, 3 after it: for
    // x = 10 that is 7 to 12, so 7 hits and 13 misses.
    EXPECT_EQ(points.PointAt({7, 47}), points.Items(0));
    EXPECT_EQ(points.PointAt({13, 50}), nullptr);
    EXPECT_EQ(points.PointAt({30, 30}), points.Items(1)); // the arc centre
    EXPECT_EQ(points.PointAt({12, 12}), points.Items(1));
    // This is where the arc ends, 20 from the corner and from the last point 20 as well, so no
    // square reaches it.
    EXPECT_EQ(points.PointAt({30, 10}), nullptr);
}

TEST(TvxArrowPoints, MoveByMovesEverything)
{
    TvxArrowPoints points;
    points.Add({10, 50}, 0);
    points.Add({10, 10}, 20);
    points.Add({50, 10}, 0);
    points.SetEndHead(true);
    // A copy taken before the move, since the outline held by the points changes with them.
    const QPolygon head = points.EndHead();
    points.MoveBy(5, -3);
    const TvxArrowPoint *corner = points.Items(1);
    // Arc points, head and bounds are stored or derived apart from the vertices, so each is
    // checked for the same shift of (5, -3). One left behind would draw the trajectory in pieces.
    EXPECT_EQ(corner->Vertex(), QPoint(15, 7));
    EXPECT_EQ(corner->Entry(), QPoint(15, 27));
    EXPECT_EQ(corner->Exit(), QPoint(35, 7));
    EXPECT_EQ(corner->Centre(), QPoint(35, 27));
    EXPECT_EQ(points.EndHead(), head.translated(5, -3));
    EXPECT_EQ(points.Bounds(), (SchemeRect{15, 7, 55, 47}));
}

// Collects the vertices by value, so a whole trajectory can be compared in one check and the list
// outlives later edits of the points.
std::vector<QPoint> vertices(const TvxArrowPoints &points)
{
    std::vector<QPoint> result;
    for (int i = 0; i < points.Count(); ++i) {
        result.push_back(points.Items(i)->Vertex());
    }
    return result;
}

TEST(TvxArrowPoints, ScaleToMapsVerticesWithMulDiv)
{
    TvxArrowPoints points;
    points.Add({0, 0}, 0);
    points.Add({1, 10}, 0);
    points.Add({3, 20}, 0);
    points.Add({4, 40}, 0);
    // The old bounds are 4 wide and 40 high, the new ones 2 and 20. Each vertex keeps its share of
    // the distance from the left and top edges: y = 10 becomes 50 + 10 * 20 / 40 = 55. Rounding
    // can merge coordinates, as x = 3 and x = 4 both become 102.
    points.ScaleTo({100, 50, 102, 70});
    // x: 1 * 2 / 4 = 0.5 and 3 * 2 / 4 = 1.5 round away from zero.
    EXPECT_EQ(vertices(points), (std::vector<QPoint>{{100, 50}, {101, 55}, {102, 60}, {102, 70}}));
    EXPECT_EQ(points.Bounds(), (SchemeRect{100, 50, 102, 70}));
}

TEST(TvxArrowPoints, ScaleToTheSameBoundsChangesNothing)
{
    TvxArrowPoints points;
    points.Add({10, 50}, 0);
    points.Add({10, 10}, 100);
    points.Add({50, 10}, 0);
    points.ScaleTo({10, 10, 50, 50});
    // The arc was already cut from 100 to 40, and the unchanged segments still give exactly that
    // room.
    EXPECT_EQ(points.Items(1)->EffectiveRadius(), 40);
}

// A corner depends on where its neighbours are, so an arc worked out while one of them is still at
// its old place would be wrong. Comparing with points built directly at the target shows such a
// mixture.
TEST(TvxArrowPoints, ScaleToRecomputesCornersAgainstTheNewPositions)
{
    TvxArrowPoints points;
    points.Add({10, 50}, 0);
    points.Add({10, 10}, 100);
    points.Add({50, 10}, 0);
    points.ScaleTo({10, 10, 110, 110});
    const TvxArrowPoint *corner = points.Items(1);
    // Fresh points at the new places give the same corner.
    TvxArrowPoints fresh;
    fresh.Add({10, 110}, 0);
    fresh.Add({10, 10}, 100);
    fresh.Add({110, 10}, 0);
    // The segments grow from 40 to 100, so the request that was cut before is now met in full.
    EXPECT_EQ(corner->EffectiveRadius(), 100);
    EXPECT_EQ(corner->Entry(), fresh.Items(1)->Entry());
    EXPECT_EQ(corner->Exit(), fresh.Items(1)->Exit());
    EXPECT_EQ(corner->Centre(), fresh.Items(1)->Centre());
}

// Scaling needs a width or height to take proportions from. Once all points share one x that
// information is gone, and a later wider target can only place them on its left edge.
TEST(TvxArrowPoints, ScaleToZeroWidthCannotBeUndone)
{
    TvxArrowPoints points;
    points.Add({10, 10}, 0);
    points.Add({30, 40}, 0);
    points.Add({60, 20}, 0);
    points.ScaleTo({20, 10, 20, 40});
    for (const QPoint &v : vertices(points)) {
        EXPECT_EQ(v.x(), 20);
    }
    points.ScaleTo({20, 10, 120, 40});
    for (const QPoint &v : vertices(points)) {
        EXPECT_EQ(v.x(), 20);
    }
    // Edges out of order flatten the height the same way.
    points.ScaleTo({20, 50, 20, 10});
    for (const QPoint &v : vertices(points)) {
        EXPECT_EQ(v.y(), 50);
    }
    // Reports where the vertices really are, not the rectangle that was asked for.
    EXPECT_EQ(points.Bounds(), (SchemeRect{20, 50, 20, 50}));
}

TEST(TvxArrowPoints, FlipHorizontalOfAnOddWidthMovesOnePixelLeft)
{
    TvxArrowPoints points;
    points.Add({10, 10}, 0);
    points.Add({21, 30}, 0);
    // The width is 11, and whole-number halving puts the axis at 10 + 11 / 2 = 15. Each x becomes
    // 30 - x, so 10 goes to 20 and 21 goes to 9, and the bounds shift from 10..21 to 9..20.
    points.FlipHorizontal();
    EXPECT_EQ(vertices(points), (std::vector<QPoint>{{20, 10}, {9, 30}}));
    EXPECT_EQ(points.Bounds(), (SchemeRect{9, 10, 20, 30}));
    points.FlipVertical();
    // Height 20 is even: mirrored in place.
    EXPECT_EQ(vertices(points), (std::vector<QPoint>{{20, 30}, {9, 10}}));
}

// Mirroring reverses the turning sense as well as the positions: a clockwise corner must come out
// counter-clockwise, or its arc would be drawn on the wrong side.
TEST(TvxArrowPoints, FlipMirrorsCornersAndHeads)
{
    TvxArrowPoints points;
    points.Add({10, 50}, 0);
    points.Add({10, 10}, 20);
    points.Add({50, 10}, 0);
    points.SetEndHead(true);
    points.FlipHorizontal();

    TvxArrowPoints fresh;
    fresh.Add({50, 50}, 0);
    fresh.Add({50, 10}, 20);
    fresh.Add({10, 10}, 0);
    fresh.SetEndHead(true);
    const TvxArrowPoint *corner = points.Items(1);
    const TvxArrowPoint *expected = fresh.Items(1);
    EXPECT_EQ(corner->Entry(), expected->Entry());
    EXPECT_EQ(corner->Exit(), expected->Exit());
    EXPECT_EQ(corner->Centre(), expected->Centre());
    EXPECT_FALSE(corner->Clockwise());
    // The mirrored head: the same outline as a fresh one, barbs swapped.
    EXPECT_EQ(points.EndHead(), (polygon({{10, 10}, {13, 16}, {0, 10}, {13, 4}})));
}

// Travelling the other way swaps the entry and exit of an arc and its turning sense, but leaves
// centre and radius alone. The head flag belongs to the end of the line, not to a point, so the
// head moves to the new last point.
TEST(TvxArrowPoints, ReverseKeepsTheArcsAndMovesTheHead)
{
    TvxArrowPoints points;
    points.Add({10, 50}, 0);
    points.Add({10, 10}, 20);
    points.Add({50, 10}, 0);
    points.SetEndHead(true);
    points.Reverse();
    EXPECT_EQ(vertices(points), (std::vector<QPoint>{{50, 10}, {10, 10}, {10, 50}}));
    const TvxArrowPoint *corner = points.Items(1);
    EXPECT_EQ(corner->Radius(), 20);
    EXPECT_EQ(corner->EffectiveRadius(), 20);
    EXPECT_EQ(corner->Entry(), QPoint(30, 10));
    EXPECT_EQ(corner->Exit(), QPoint(10, 30));
    EXPECT_EQ(corner->Centre(), QPoint(30, 30));
    EXPECT_FALSE(corner->Clockwise());
    EXPECT_EQ(points.HeadFlags(), TvxArrowPoints::EndHeadBit);
    EXPECT_TRUE(points.StartHead().isEmpty());
    // The end head now sits at (10, 50), pointing down.
    EXPECT_EQ(points.EndHead(), (polygon({{10, 50}, {4, 47}, {10, 60}, {16, 47}})));
}

// Inserting, moving or removing a point changes the length of the segments beside it, so the
// adjoining corners have to be worked out again each time.
TEST(TvxArrowPoints, InsertAndDeleteRecomputeTheNeighbours)
{
    TvxArrowPoints points;
    points.Add({10, 50}, 0);
    points.Add({10, 10}, 20);
    points.Add({50, 10}, 0);
    // A point inserted next to the corner on the incoming segment at (10, 40)
    // leaves 30 of room: the arc keeps its radius 20.
    points.Insert(1, {10, 40}, 0);
    EXPECT_EQ(points.Items(2)->EffectiveRadius(), 20);
    // At (10, 25) only 15 are left.
    points.Items(1)->SetCoord(1, 25);
    EXPECT_EQ(points.Items(2)->EffectiveRadius(), 15);
    points.Delete(1);
    EXPECT_EQ(points.Count(), 3);
    EXPECT_EQ(points.Items(1)->EffectiveRadius(), 20);
    // The later points must be renumbered and linked again after a removal; a stale index or
    // predecessor would make the next recomputation use the wrong segment.
    EXPECT_EQ(points.Items(1)->Index(), 1);
    EXPECT_EQ(points.Items(2)->Prev(), points.Items(1));
    // Deleting the corner leaves a straight line with sharp ends.
    points.Delete(1);
    EXPECT_EQ(points.Items(0)->Exit(), QPoint(10, 50));
    EXPECT_EQ(points.Items(1)->Entry(), QPoint(50, 10));
    // Two points are left, so both indices lie beyond the end. They raise an error instead of
    // being adjusted to the nearest valid place.
    EXPECT_THROW(points.Delete(2), RlgError);
    EXPECT_THROW(points.Insert(3, {0, 0}, 0), RlgError);
}

TEST(TvxArrowPoints, SelectPointSwapsMarkerColours)
{
    TvxArrowPoints points;
    TvxArrowPoint *a = points.Add({10, 10}, 0);
    TvxArrowPoint *b = points.Add({50, 10}, 0);
    EXPECT_EQ(a->MarkerColor(), QColor(Qt::white));
    // At most one point is selected: choosing another must also give the previous one its white
    // marker back, or two would look selected.
    points.SelectPoint(a);
    EXPECT_EQ(a->MarkerColor(), QColor(Qt::blue));
    points.SelectPoint(b);
    EXPECT_EQ(a->MarkerColor(), QColor(Qt::white));
    EXPECT_EQ(b->MarkerColor(), QColor(Qt::blue));
    // Deleting the selected point leaves no dangling selection.
    points.Delete(1);
    EXPECT_EQ(points.SelectedPoint(), nullptr);
}

TEST(TvxArrowPoints, AssignCopiesPointsLineAndHeads)
{
    TvxArrowPoints source;
    source.Add({10, 50}, 0);
    source.Add({10, 10}, 20);
    source.Add({50, 10}, 0);
    source.SetStartHead(true);
    source.SetEndHead(true);
    source.SetLineColor(Qt::green);
    source.SetLineWidth(5);
    TvxArrowPoints copy;
    // The target starts with a point of its own, which shows that assigning replaces the old
    // contents rather than adding to them.
    copy.Add({0, 0}, 0);
    copy.Assign(source);
    EXPECT_EQ(vertices(copy), vertices(source));
    EXPECT_EQ(copy.Items(1)->Radius(), 20);
    EXPECT_EQ(copy.Items(1)->Centre(), QPoint(30, 30));
    EXPECT_EQ(copy.HeadFlags(), source.HeadFlags());
    EXPECT_EQ(copy.StartHead(), source.StartHead());
    EXPECT_EQ(copy.EndHead(), source.EndHead());
    EXPECT_EQ(copy.LineColor(), QColor(Qt::green));
    EXPECT_EQ(copy.LineWidth(), 5);
}

TEST(TvxArrowPoints, SetPointsGivesTheCornersOfAddingOneByOne)
{
    // The second and third points both want the 50 between them, so a different order of
    // computation would give different arcs and show up below.
    const std::vector<std::pair<QPoint, int>> input = {{{10, 100}, 0},
                                                       {{10, 10}, 50},
                                                       {{60, 10}, 50},
                                                       {{60, 100}, 30},
                                                       {{150, 120}, 0}};
    TvxArrowPoints added;
    for (const auto &[vertex, radius] : input) {
        added.Add(vertex, radius);
    }
    TvxArrowPoints set;
    set.SetPoints(input);
    // The loop reads both sets by the same index, so unequal counts must stop the test first.
    ASSERT_EQ(set.Count(), added.Count());
    for (int i = 0; i < set.Count(); ++i) {
        EXPECT_EQ(set.Items(i)->EffectiveRadius(), added.Items(i)->EffectiveRadius()) << i;
        EXPECT_EQ(set.Items(i)->Entry(), added.Items(i)->Entry()) << i;
        EXPECT_EQ(set.Items(i)->Exit(), added.Items(i)->Exit()) << i;
        EXPECT_EQ(set.Items(i)->Centre(), added.Items(i)->Centre()) << i;
    }
    EXPECT_EQ(set.Bounds(), added.Bounds());
}

// Reading a trajectory sets its points and heads at once; its shapes must be
// those of setting the points, then the end head, then the start head. Tight
// corners make a corner's room depend on its neighbours' arcs.
TEST(TvxArrowPoints, SetPointsWithHeadsGivesTheShapesOfSettingHeadsAfter)
{
    // The list runs from a plain segment to corners that compete for the same room, corners off
    // the axes, and coincident points at both ends, where the direction of a head must come from
    // further along.
    const std::vector<std::vector<std::pair<QPoint, int>>> trajectories = {
        {{{0, 0}, 0}, {{40, 0}, 0}},
        {{{0, 0}, 0}, {{40, 0}, 90}, {{40, 40}, 0}},
        {{{0, 0}, 0}, {{30, 0}, 90}, {{30, 30}, 90}, {{0, 30}, 0}},
        {{{10, 100}, 0}, {{10, 10}, 50}, {{60, 10}, 50}, {{60, 100}, 30}, {{150, 120}, 0}},
        {{{0, 0}, 0}, {{20, 5}, 40}, {{25, 30}, 40}, {{5, 35}, 40}, {{0, 60}, 0}},
        {{{0, 0}, 0}, {{0, 0}, 10}, {{30, 0}, 20}, {{30, 30}, 0}, {{30, 30}, 0}},
    };
    for (const auto &points : trajectories) {
        for (quint8 flags = 0; flags < 4; ++flags) {
            // Names the trajectory and flags in any failure inside the loops. The flags are
            // converted to int because a quint8 would be printed as a character.
            SCOPED_TRACE(testing::Message() << points.size() << " points, heads " << int(flags));
            TvxArrowPoints stepwise;
            stepwise.SetPoints(points);
            // The end head goes first because this is the sequence the combined call has to
            // reproduce. The mask leaves zero or a non-zero value, which turns into the bool.
            stepwise.SetEndHead(flags & TvxArrowPoints::EndHeadBit);
            stepwise.SetStartHead(flags & TvxArrowPoints::StartHeadBit);
            TvxArrowPoints atOnce;
            // Receives the same flags in one piece, so the points and both heads are set in a
            // single call.
            atOnce.SetPoints(points, flags);
            ASSERT_EQ(atOnce.Count(), stepwise.Count());
            for (int i = 0; i < atOnce.Count(); ++i) {
                const TvxArrowPoint *a = atOnce.Items(i);
                const TvxArrowPoint *s = stepwise.Items(i);
                EXPECT_EQ(a->EffectiveRadius(), s->EffectiveRadius()) << i;
                EXPECT_EQ(a->MaxRadius(), s->MaxRadius()) << i;
                EXPECT_EQ(a->Clockwise(), s->Clockwise()) << i;
                EXPECT_EQ(a->Entry(), s->Entry()) << i;
                EXPECT_EQ(a->Exit(), s->Exit()) << i;
                EXPECT_EQ(a->Centre(), s->Centre()) << i;
            }
            EXPECT_EQ(atOnce.HeadFlags(), stepwise.HeadFlags());
            EXPECT_EQ(atOnce.StartHead(), stepwise.StartHead());
            EXPECT_EQ(atOnce.EndHead(), stepwise.EndHead());
            EXPECT_EQ(atOnce.Bounds(), stepwise.Bounds());
        }
    }
}

} // namespace
} // namespace Rlg
