// Edits of a trajectory and the keys and mouse gestures that reach it.

#include "core/scheme/tvxarrow.h"

#include "core/rlgerror.h"
#include "core/scheme/tvxarrowpoint.h"
#include "core/scheme/tvxtrendlabel.h"
#include "schemetestsupport.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Rlg {
namespace {

// The canvas area given to moves and keys; right and bottom are 200, from which the upper limit of
// 197 for a point follows.
const SchemeRect Client{0, 0, 200, 200};

// What an edit changes, compared as a whole.
struct Snapshot
{
    std::vector<QPoint> vertices;
    std::vector<int> radii;
    quint8 headFlags;
    // The index is -1 when no point is selected.
    int selectedIndex;
    // Compares the members one by one, so a field added here counts in the comparisons without
    // further work. Line colour and the Shown and Selected flags are not part of it.
    bool operator==(const Snapshot &) const = default;
};

// Copies plain values out of the points, so a snapshot stays as it was when the trajectory is
// edited or its points are deleted.
Snapshot snapshot(const TvxArrow &arrow)
{
    Snapshot s{{}, {}, arrow.Points().HeadFlags(), -1};
    for (int i = 0; i < arrow.Points().Count(); ++i) {
        s.vertices.push_back(arrow.Points().Items(i)->Vertex());
        s.radii.push_back(arrow.Points().Items(i)->Radius());
    }
    if (arrow.Points().SelectedPoint()) {
        s.selectedIndex = arrow.Points().SelectedPoint()->Index();
    }
    return s;
}

// Counts what the trajectory reports to its canvas.
struct Recorder
{
    int dragStarts = 0;
    int dragMoves = 0;
    int changes = 0;
    int beeps = 0;

    // Replaces the object's handlers with ones that point back to this recorder, so the recorder
    // must not be moved or destroyed while the object can still report. Attached to several
    // objects, it adds up their counts.
    void attach(TvxSchemeObject &object)
    {
        object.OnDragStart = [this](TvxSchemeObject *) {
            ++dragStarts;
        };
        object.OnDragMove = [this](TvxSchemeObject *) {
            ++dragMoves;
        };
        object.OnChange = [this](TvxSchemeObject *) {
            ++changes;
        };
        object.OnBeep = [this] {
            ++beeps;
        };
    }
};

// A selected right-turn corner with its middle point selected.
std::unique_ptr<TvxArrow> selectedCorner()
{
    // The third number of a point is its radius: 20 at the corner, with legs of 40 on both sides.
    auto arrow = makeArrow({{10, 50}, {10, 10, 20}, {50, 10}}, false, true);
    // The trajectory is selected before its point, since a point selection belongs to a selected
    // trajectory and is lost on deselecting.
    arrow->SetSelected(true);
    arrow->Points().SelectPoint(arrow->Points().Items(1));
    return arrow;
}

TEST(TvxArrow, ConstructionAndClassCode)
{
    TvxArrow arrow;
    // The value 3 goes with two flags set, Shown and SpareFlag, and Selected clear.
    EXPECT_EQ(arrow.Flags(), 3);
    EXPECT_TRUE(arrow.Shown());
    EXPECT_TRUE(arrow.SpareFlag());
    EXPECT_FALSE(arrow.Selected());
    EXPECT_EQ(arrow.ClassCode(), 100);
    EXPECT_EQ(arrow.Points().LineWidth(), 3);
    EXPECT_EQ(arrow.Points().LineColor(), QColor(0xf0, 0xf0, 0xf0));
    EXPECT_EQ(arrow.Points().HeadTemplate(),
              QPolygon(QList<QPoint>{{0, 0}, {-3, 6}, {10, 0}, {-3, -6}}));
    EXPECT_EQ(arrow.Data(), nullptr);
    // A class code must create an object that reports the same code, since the code alone decides
    // the type.
    EXPECT_EQ(TvxSchemeObject::CreateByClassCode(100)->ClassCode(), 100);
    EXPECT_EQ(TvxSchemeObject::CreateByClassCode(200)->ClassCode(), 200);
    // An unknown code gives null and does not throw, so callers must check the result.
    EXPECT_EQ(TvxSchemeObject::CreateByClassCode(0), nullptr);
}

TEST(TvxArrow, DeselectingDropsThePointSelection)
{
    auto arrow = selectedCorner();
    arrow->SetSelected(false);
    EXPECT_EQ(arrow->Points().SelectedPoint(), nullptr);
    // The marker colour must go back too, or the point would still look selected.
    EXPECT_EQ(arrow->Points().Items(1)->MarkerColor(), QColor(Qt::white));
}

TEST(TvxArrow, HitTest)
{
    auto arrow = makeArrow({{10, 50}, {10, 10, 20}, {50, 10}});
    // A handle is returned as its number, also while the trajectory is not selected. This place
    // lies 8 pixels above and to the left of the points' bounds.
    EXPECT_EQ(arrow->HitTest({2, 2}), 4);
    // The points themselves can be hit only while the trajectory is selected; the same place gives
    // HitPoint below.
    EXPECT_EQ(arrow->HitTest({10, 10}), TvxSchemeObject::HitNone);
    arrow->SetSelected(true);
    EXPECT_EQ(arrow->HitTest({10, 10}), TvxSchemeObject::HitPoint);
    // No vertex lies here. It is the centre of the corner's arc, 20 pixels in from both legs, and
    // it counts as a point hit.
    EXPECT_EQ(arrow->HitTest({30, 30}), TvxSchemeObject::HitPoint);
    EXPECT_EQ(arrow->HitTest({54, 54}), 8);
    EXPECT_EQ(arrow->HitTest({100, 100}), TvxSchemeObject::HitNone);
}

TEST(TvxArrow, CloneCopiesTheGeometryButNotTheBinding)
{
    auto arrow = makeArrow({{10, 50}, {10, 10, 20}, {50, 10}}, true, true);
    // Only the address matters, as a binding that is not null and that the copy must not take
    // over.
    int node = 0;
    arrow->SetData(&node);
    const std::unique_ptr<TvxSchemeObject> copy = arrow->Clone();
    // Clone returns the base type; the checked cast proves that the copy is a trajectory.
    auto *copied = dynamic_cast<TvxArrow *>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(snapshot(*copied), snapshot(*arrow));
    EXPECT_EQ(copied->Points().LineColor(), arrow->Points().LineColor());
    EXPECT_EQ(copied->Data(), nullptr);
    TvxTrendLabel label;
    // Assigning from another class of scheme object throws.
    EXPECT_THROW(copied->Assign(label), RlgError);
}

TEST(TvxArrow, InsertPointHalfwayToThePreviousPoint)
{
    auto arrow = makeArrow({{5, 3}, {10, 10}, {50, 10}});
    arrow->SetSelected(true);
    arrow->Points().SelectPoint(arrow->Points().Items(1));
    Recorder recorder;
    recorder.attach(*arrow);
    arrow->InsertPoint();
    // (5 - 10) div 2 = -2 and (3 - 10) div 2 = -3: truncated towards zero.
    EXPECT_EQ(arrow->Points().Items(1)->Vertex(), QPoint(8, 7));
    // The new point takes index 1 and the selection, while the point selected before moves on to
    // index 2.
    EXPECT_EQ(arrow->Points().SelectedPoint(), arrow->Points().Items(1));
    // An insertion is a finished edit: one change, and no drag around it.
    EXPECT_EQ(recorder.changes, 1);
    EXPECT_EQ(recorder.dragStarts, 0);

    // From the first point the new one goes halfway to the next, at index 1.
    arrow->Points().SelectPoint(arrow->Points().Items(0));
    arrow->InsertPoint();
    EXPECT_EQ(arrow->Points().Items(1)->Vertex(), QPoint(6, 5)); // (5 + 3 div 2, 3 + 4 div 2)
    EXPECT_EQ(arrow->Points().SelectedPoint()->Index(), 1);
    // Three points at the start and two insertions.
    EXPECT_EQ(arrow->Points().Count(), 5);
}

TEST(TvxArrow, DeletePointMovesTheSelection)
{
    auto arrow = makeArrow({{10, 10}, {20, 10}, {30, 10}, {40, 10}});
    arrow->SetSelected(true);
    Recorder recorder;
    recorder.attach(*arrow);
    arrow->Points().SelectPoint(arrow->Points().Items(1));
    // The selection keeps its index, not its point: after the point at x = 20 goes, index 1 is the
    // point at x = 30.
    arrow->DeletePoint();
    EXPECT_EQ(arrow->Points().SelectedPoint()->Vertex(), QPoint(30, 10));
    // Deleting again works because the first call left a point selected.
    arrow->DeletePoint();
    // Index 1 of two is the last point.
    EXPECT_EQ(arrow->Points().SelectedPoint()->Vertex(), QPoint(40, 10));
    EXPECT_EQ(recorder.changes, 2);
    EXPECT_EQ(recorder.beeps, 0);
}

// A trajectory keeps at least two points, so the request is refused with a beep, and neither the
// points nor the selection change.
TEST(TvxArrow, DeletePointOfTwoPointsOnlyBeeps)
{
    auto arrow = makeArrow({{10, 10}, {50, 10}}, false, true);
    arrow->SetSelected(true);
    arrow->Points().SelectPoint(arrow->Points().Items(0));
    Recorder recorder;
    recorder.attach(*arrow);
    const Snapshot before = snapshot(*arrow);
    arrow->DeletePoint();
    EXPECT_EQ(snapshot(*arrow), before);
    EXPECT_EQ(recorder.beeps, 1);
    EXPECT_EQ(recorder.changes, 0);

    // Without a selected point as well.
    auto three = makeArrow({{10, 10}, {50, 10}, {90, 10}});
    recorder.attach(*three);
    // Three points would allow a deletion, but none is selected. The same recorder goes on
    // counting, so the total is two beeps.
    three->DeletePoint();
    EXPECT_EQ(three->Points().Count(), 3);
    EXPECT_EQ(recorder.beeps, 2);
}

TEST(TvxArrow, FlipsAndReverseFireOnChange)
{
    auto arrow = selectedCorner();
    Recorder recorder;
    recorder.attach(*arrow);
    arrow->FlipHorizontal();
    arrow->FlipVertical();
    arrow->Reverse();
    // One change for each of the three edits.
    EXPECT_EQ(recorder.changes, 3);
    EXPECT_EQ(recorder.dragStarts + recorder.dragMoves, 0);
}

TEST(TvxArrow, MoveSelectedPointFollowsTheDragProtocol)
{
    auto arrow = selectedCorner();
    Recorder recorder;
    recorder.attach(*arrow);
    // The first move opens the drag by itself: it sets the point and reports a drag start, not a
    // drag move.
    arrow->MoveSelectedPoint(Client, 20, 20);
    EXPECT_TRUE(arrow->Dragging());
    EXPECT_EQ(recorder.dragStarts, 1);
    EXPECT_EQ(recorder.dragMoves, 0);
    EXPECT_EQ(arrow->Points().Items(1)->Vertex(), QPoint(20, 20));
    // With the drag open, further moves report drag moves, and the start is not repeated.
    arrow->MoveSelectedPoint(Client, 21, 20);
    EXPECT_EQ(recorder.dragStarts, 1);
    EXPECT_EQ(recorder.dragMoves, 1);
    // Without this the drag would stay open, and the next move would count as its continuation.
    arrow->MouseUp();
    EXPECT_FALSE(arrow->Dragging());
    // A drag move outside a drag fires nothing.
    arrow->DragMove();
    EXPECT_EQ(recorder.dragMoves, 1);
    // Moving a point reports no change at all, not even when the drag ends; whoever needs to know
    // must listen to the drag events.
    EXPECT_EQ(recorder.changes, 0);
}

TEST(TvxArrow, MoveSelectedPointStaysHalfAMarkerInside)
{
    // The allowed range is 3 to 197 on both axes (200 - 3 = 197). Each axis is limited on its own,
    // so asking for (250, 100) gives (197, 100), and a point exactly on the limit is kept.
    const struct
    {
        QPoint asked;
        QPoint expected;
    } cases[] = {
        {{-5, 100}, {3, 100}},
        {{250, 100}, {197, 100}},
        {{100, -1}, {100, 3}},
        {{100, 200}, {100, 197}},
        {{3, 197}, {3, 197}},
    };
    for (const auto &c : cases) {
        // A fresh trajectory for each case, so that no drag or position carries over.
        auto arrow = selectedCorner();
        arrow->MoveSelectedPoint(Client, c.asked.x(), c.asked.y());
        EXPECT_EQ(arrow->Points().Items(1)->Vertex(), c.expected)
            << c.asked.x() << "," << c.asked.y();
    }
    TvxArrow none;
    none.Points().Add({10, 10}, 0);
    none.Points().Add({20, 10}, 0);
    // With no selected point there is nothing to move, so no drag may start.
    none.MoveSelectedPoint(Client, 50, 50);
    EXPECT_FALSE(none.Dragging());
}

TEST(TvxArrow, ChangeRadius)
{
    auto arrow = selectedCorner();
    Recorder recorder;
    recorder.attach(*arrow);
    // The argument is added to the radius: 20 + 5 = 25. The legs of 40 leave room for it, so the
    // effective radius is the same.
    arrow->ChangeRadius(5);
    EXPECT_EQ(arrow->Points().Items(1)->Radius(), 25);
    EXPECT_EQ(arrow->Points().Items(1)->EffectiveRadius(), 25);
    // 25 - 30 would be negative, so the radius stops at 0.
    arrow->ChangeRadius(-30);
    EXPECT_EQ(arrow->Points().Items(1)->Radius(), 0);
    // A radius change uses the same protocol as a move: the first call opens the drag and the
    // second reports a drag move.
    EXPECT_EQ(recorder.dragStarts, 1);
    EXPECT_EQ(recorder.dragMoves, 1);
}

// The drag outline stays on the canvas through every step: each step's
// erase (the canvas's drag move) is followed by a new outline, also when the
// point cannot move further.
TEST(TvxArrow, DragOutlineSurvivesAStepThatMovesNothing)
{
    auto arrow = selectedCorner();
    QImage screen(200, 200, QImage::Format_RGB32);
    screen.fill(Qt::white);
    const QImage blank = screen;
    QPainter painter(&screen);
    arrow->SetCanvas(&painter);
    arrow->OnDragMove = [](TvxSchemeObject *sender) {
        // Drawing the outline a second time in the same place erases it, which is how the canvas
        // takes the old one away.
        sender->DrawDragImage(*sender->Canvas());
    };
    arrow->MoveSelectedPoint(Client, 100, -50); // clamped to y = 3
    // The point stays at (100, 3), yet the drag move still erases the outline, so the step must
    // draw it again.
    arrow->MoveSelectedPoint(Client, 100, -60); // the same place
    arrow->MoveSelectedPoint(Client, 100, -70);
    // The painter must be finished before its image is compared.
    painter.end();
    QImage expected = blank;
    {
        QPainter p(&expected);
        // Three steps draw the outline three times and erase it twice, so exactly one, at the
        // final place, must be left on the blank image.
        arrow->DrawDragImage(p);
    }
    EXPECT_EQ(screen, expected);
    // The painter is a local, so the trajectory must not keep a pointer to it.
    arrow->SetCanvas(nullptr);
}

struct KeyCase
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char *name;
    int key;
    Qt::KeyboardModifiers modifiers;
    // The direct operation the key must equal; empty when the key does nothing.
    std::function<void(TvxArrow &)> action;
};

class ArrowKeyTest : public testing::TestWithParam<KeyCase>
{};

TEST_P(ArrowKeyTest, KeyMatchesItsOperation)
{
    const KeyCase &c = GetParam();
    // Two equal trajectories, one driven by the key and one by the direct call, so the table needs
    // no expected coordinates.
    auto byKey = selectedCorner();
    auto direct = selectedCorner();
    const Snapshot before = snapshot(*byKey);
    const bool handled = byKey->KeyDown(Client, c.key, c.modifiers);
    // A key counts as handled exactly when the table gives it an operation; the others must be
    // reported as not handled.
    EXPECT_EQ(handled, bool(c.action));
    if (c.action) {
        c.action(*direct);
        EXPECT_EQ(snapshot(*byKey), snapshot(*direct));
        // Guards against an operation that changes nothing, with which the comparison above would
        // pass for a key that does nothing.
        EXPECT_NE(snapshot(*byKey), before);
    } else {
        EXPECT_EQ(snapshot(*byKey), before);
    }
}

const Qt::KeyboardModifiers None = Qt::NoModifier;
const Qt::KeyboardModifiers Pad = Qt::KeypadModifier;
const Qt::KeyboardModifiers CtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
// Built from CtrlShift, so it must stay below it: constants of one file are initialised from top
// to bottom.
const Qt::KeyboardModifiers CtrlShiftPad = CtrlShift | Qt::KeypadModifier;

void flipV(TvxArrow &a)
{
    a.FlipVertical();
}
void flipH(TvxArrow &a)
{
    a.FlipHorizontal();
}
void reverse(TvxArrow &a)
{
    a.Reverse();
}
// Returns an operation that reads the selected point when it runs, not when the table is built. A
// step of (-1, 0) takes the corner from (10, 10) to (9, 10). A point must be selected, as p is
// used without a check.
std::function<void(TvxArrow &)> move(int dx, int dy)
{
    return [dx, dy](TvxArrow &a) {
        const TvxArrowPoint *p = a.Points().SelectedPoint();
        a.MoveSelectedPoint(Client, p->X() + dx, p->Y() + dy);
    };
}
void insertPoint(TvxArrow &a)
{
    a.InsertPoint();
}
// One key press changes the radius by 1, here from 20 to 21.
void radiusUp(TvxArrow &a)
{
    a.ChangeRadius(1);
}
void radiusDown(TvxArrow &a)
{
    a.ChangeRadius(-1);
}

// Flips and the reversal work without Ctrl and Shift, while edits of the point need both. A digit
// acts only with the keypad modifier, which tells Numpad5 from Digit5, and an extra Alt makes the
// key unhandled. The keypad pairs crosswise with the page keys: 3 acts as PageUp and 9 as
// PageDown.
INSTANTIATE_TEST_SUITE_P(
    Keys,
    ArrowKeyTest,
    testing::Values(KeyCase{"PageUp", Qt::Key_PageUp, None, flipV},
                    KeyCase{"Numpad3", Qt::Key_3, Pad, flipV},
                    KeyCase{"PageDown", Qt::Key_PageDown, None, flipH},
                    KeyCase{"Numpad9", Qt::Key_9, Pad, flipH},
                    KeyCase{"Numpad5", Qt::Key_5, Pad, reverse},
                    KeyCase{"Digit5", Qt::Key_5, None, {}},
                    KeyCase{"Digit3", Qt::Key_3, None, {}},
                    KeyCase{"CtrlPageUp", Qt::Key_PageUp, Qt::ControlModifier, {}},
                    KeyCase{"PlainLeft", Qt::Key_Left, None, {}},
                    KeyCase{"Left", Qt::Key_Left, CtrlShift, move(-1, 0)},
                    KeyCase{"Numpad4", Qt::Key_4, CtrlShiftPad, move(-1, 0)},
                    KeyCase{"Right", Qt::Key_Right, CtrlShift, move(1, 0)},
                    KeyCase{"Numpad6", Qt::Key_6, CtrlShiftPad, move(1, 0)},
                    KeyCase{"Up", Qt::Key_Up, CtrlShift, move(0, -1)},
                    KeyCase{"Numpad8", Qt::Key_8, CtrlShiftPad, move(0, -1)},
                    KeyCase{"Down", Qt::Key_Down, CtrlShift, move(0, 1)},
                    KeyCase{"Numpad2", Qt::Key_2, CtrlShiftPad, move(0, 1)},
                    KeyCase{"CtrlLeft", Qt::Key_Left, Qt::ControlModifier, {}},
                    KeyCase{"Insert", Qt::Key_Insert, CtrlShift, insertPoint},
                    KeyCase{"Numpad0", Qt::Key_0, CtrlShiftPad, insertPoint},
                    KeyCase{"PlainInsert", Qt::Key_Insert, None, {}},
                    KeyCase{"NumpadPlus", Qt::Key_Plus, CtrlShiftPad, radiusUp},
                    KeyCase{"Equal", Qt::Key_Equal, CtrlShift, radiusUp},
                    KeyCase{"ShiftedEqual", Qt::Key_Plus, CtrlShift, radiusUp},
                    KeyCase{"NumpadMinus", Qt::Key_Minus, CtrlShiftPad, radiusDown},
                    KeyCase{"Underscore", Qt::Key_Underscore, CtrlShift, radiusDown},
                    KeyCase{"CtrlAltPlus", Qt::Key_Plus, CtrlShift | Qt::AltModifier, {}}),
    [](const testing::TestParamInfo<KeyCase> &info) { return std::string(info.param.name); });

TEST(TvxArrow, DeleteKeysDeleteThePoint)
{
    const struct
    {
        // Both period and comma are listed because the keypad's decimal key gives one or the
        // other, depending on the keyboard layout.
        int key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {{Qt::Key_Delete, CtrlShift},
                 {Qt::Key_Period, CtrlShiftPad},
                 {Qt::Key_Comma, CtrlShiftPad}};
    for (const auto &c : cases) {
        // Built anew for each key, since a deletion leaves only two points and the next one would
        // be refused.
        auto arrow = makeArrow({{10, 10}, {20, 10}, {30, 10}});
        arrow->SetSelected(true);
        arrow->Points().SelectPoint(arrow->Points().Items(1));
        EXPECT_TRUE(arrow->KeyDown(Client, c.key, c.modifiers));
        EXPECT_EQ(arrow->Points().Count(), 2) << c.key;
    }
    auto arrow = makeArrow({{10, 10}, {20, 10}, {30, 10}});
    arrow->Points().SelectPoint(arrow->Points().Items(1));
    // Here the period comes without the keypad modifier, and the trajectory itself is not
    // selected; the key must be left unhandled and the three points kept.
    EXPECT_FALSE(arrow->KeyDown(Client, Qt::Key_Period, CtrlShift));
    EXPECT_EQ(arrow->Points().Count(), 3);
}

// A press picks a point only if the trajectory is selected, the left button is the only one held
// and no modifier is down. The first two arguments are the button pressed and the buttons held.
TEST(TvxArrow, MouseDownSelectsThePointUnderTheCursor)
{
    auto arrow = makeArrow({{10, 50}, {10, 10, 20}, {50, 10}});
    // Not selected: nothing.
    arrow->MouseDown(Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, {10, 50});
    EXPECT_EQ(arrow->Points().SelectedPoint(), nullptr);
    arrow->SetSelected(true);
    arrow->MouseDown(Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, {10, 50});
    // The press was exactly on the first vertex.
    EXPECT_EQ(arrow->Points().SelectedPoint(), arrow->Points().Items(0));
    // Other buttons or modifiers: nothing.
    arrow->MouseDown(Qt::RightButton, Qt::RightButton, Qt::NoModifier, {50, 10});
    arrow->MouseDown(Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier, {50, 10});
    // The left button is pressed while the right one is still held, which is refused too.
    arrow->MouseDown(Qt::LeftButton, Qt::LeftButton | Qt::RightButton, Qt::NoModifier, {50, 10});
    EXPECT_EQ(arrow->Points().SelectedPoint(), arrow->Points().Items(0));
    // A press beside every point selects none.
    arrow->MouseDown(Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, {100, 100});
    // An accepted press that misses clears the selection, unlike the refused presses above, which
    // leave it as it was.
    EXPECT_EQ(arrow->Points().SelectedPoint(), nullptr);
}

TEST(TvxArrow, MouseMoveDragsThePointOrSetsTheRadius)
{
    auto arrow = selectedCorner();
    // The cursor's position becomes the vertex itself; it is not added as an offset.
    arrow->MouseMove(Client, Qt::LeftButton, Qt::NoModifier, {15, 12});
    EXPECT_EQ(arrow->Points().Items(1)->Vertex(), QPoint(15, 12));
    // Alt: the radius becomes the distance from the vertex, rounded.
    arrow->MouseMove(Client, Qt::LeftButton, Qt::AltModifier, {15 + 6, 12 + 8});
    // The cursor is 6 across and 8 down from the vertex, and the root of 36 + 64 is 10. The vertex
    // itself stays where it was.
    EXPECT_EQ(arrow->Points().Items(1)->Radius(), 10);
    EXPECT_EQ(arrow->Points().Items(1)->Vertex(), QPoint(15, 12));
    // Shift, or no button: nothing.
    arrow->MouseMove(Client, Qt::LeftButton, Qt::ShiftModifier, {40, 40});
    arrow->MouseMove(Client, Qt::NoButton, Qt::NoModifier, {40, 40});
    EXPECT_EQ(arrow->Points().Items(1)->Vertex(), QPoint(15, 12));
    // The ignored moves do not end the drag that the first move opened; releasing the button does.
    arrow->MouseUp();
    EXPECT_FALSE(arrow->Dragging());
}

} // namespace
} // namespace Rlg
