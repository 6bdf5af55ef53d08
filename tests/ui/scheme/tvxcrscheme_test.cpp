/*
 * Drives a scheme canvas with Qt Test and reads the outcome from the scheme's objects, the
 * canvas's signals and its composed picture. A new two-row scheme and canvas are built ahead of
 * each test and each data row, so no edit carries over. Positions in the gestures are scheme
 * pixels: the helpers turn them into widget positions by the current zoom and send the events
 * synchronously, so a result can be checked on the next line. A gesture has a fixed order of
 * hover, press, moves with the button held and release, and an edit is expected to be announced at
 * the release, not during the moves.
 */
#include "ui/scheme/tvxcrscheme.h"

#include "core/scheme/scheme.h"
#include "core/scheme/schemecolors.h"
#include "core/scheme/tvxarrow.h"
#include "core/scheme/tvxarrowpoint.h"
#include "core/scheme/tvxtrendlabel.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

namespace Rlg {

namespace {

// The radius may be left out of the braces: {60, 60} is a point of radius 0, {60, 140, 20} one of
// radius 20.
struct Vertex
{
    int x;
    int y;
    int radius = 0;
};

// AddObject takes over the unique_ptr, so the pointer returned here is only for looking at the
// object and must not be deleted. The cast back is valid because the object handed in was a
// TvxArrow.
TvxArrow *addArrow(TvxCRScheme &canvas,
                   std::initializer_list<Vertex> vertices,
                   int row,
                   QRgb colour = SchemeColor::Lime)
{
    auto arrow = std::make_unique<TvxArrow>();
    for (const Vertex &v : vertices) {
        arrow->Points().Add(QPoint(v.x, v.y), v.radius);
    }
    arrow->Points().SetLineColor(QColor(colour));
    arrow->Points().SetEndHead(true);
    return static_cast<TvxArrow *>(canvas.AddObject(std::move(arrow), row));
}

// The points are copied by value, so a list taken before a gesture still holds the old positions
// after it.
QList<QPoint> vertices(const TvxArrow *arrow)
{
    QList<QPoint> list;
    for (int i = 0; i < arrow->Points().Count(); ++i) {
        list << arrow->Points().Items(i)->Vertex();
    }
    return list;
}

} // namespace

// The scheme canvas driven by synthetic mouse, wheel and key events, checked
// on the scheme it edits: selection, moving and resizing with the drag
// protocol, duplicating, the key table, points and radii, drawing order,
// the hit map, nested updates and the zoom.
class TvxCRSchemeTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after each test slot, and again for each row of a slot
    // with a _data partner. Neither is run as a test itself.
    void init();
    void cleanup();

    void clickSelectsAndEveryReleaseEndsAnEdit();
    void hiddenCanvasComposesADeferredSchemeWhenNeeded();
    void pressAndDragMovesAnObject();
    void draggingAgainstAnEdgeCreepsBack();
    void resizingByAHandleStopsAtTheEdge_data();
    void resizingByAHandleStopsAtTheEdge();
    void ctrlDragMovesAnUnboundCopy();
    void keys_data();
    void keys();
    void ctrlArrowCopiesThenMovesTheCopy();
    void movingAPointAndAltDraggingItsRadius();
    void silverTrajectoriesLieUnderTheOthers();
    void dragOutlineTwiceRestoresThePicture_data();
    void dragOutlineTwiceRestoresThePicture();
    void updatesNest();
    void zoomKeepsTheSchemeCoordinates();
    void ctrlWheelAsksForTheNextZoom();
    void sharpAtAnyPixelRatio();

private:
    // Mouse events at the middle of a scheme pixel, in the canvas's zoom.
    QPointF at(QPoint p) const;
    void mouse(QEvent::Type type,
               QPoint p,
               Qt::MouseButton button,
               Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void hover(QPoint p) { mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton); }
    void press(QPoint p, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, modifiers);
    }
    void moveHeld(QPoint p, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton, modifiers);
    }
    // Takes no modifiers, so a Ctrl or Alt drag ends in a plain release. What the modifier did has
    // to be settled by the press and the moves before it.
    void release(QPoint p) { mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton); }
    // Hover, press, one step, release.
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void click(QPoint p)
    {
        hover(p);
        press(p);
        release(p);
    }

    // Has to outlive the canvas, which works on it through the bare pointer given to setScheme.
    std::unique_ptr<Scheme> m_scheme;
    // Has no parent widget, so nothing but cleanup deletes it.
    TvxCRScheme *m_canvas = nullptr;
    // A turn (60, 60), (60, 140) radius 20, (140, 140) in row 0, a label at
    // (150, 20) in row 1.
    TvxArrow *m_turn = nullptr;
    // Like m_turn, a view of an object handed over to AddObject. Once a test has deleted the
    // object with a key the pointer dangles, until the next init sets it again.
    TvxTrendLabel *m_label = nullptr;
};

void TvxCRSchemeTest::init()
{
    m_scheme = std::make_unique<Scheme>(2);
    m_canvas = new TvxCRScheme;
    // The scheme goes in before any AddObject call, because the canvas adds objects to the scheme
    // it is showing.
    m_canvas->setScheme(m_scheme.get());
    m_canvas->SetEditable(true);
    m_turn = addArrow(*m_canvas, {{60, 60}, {60, 140, 20}, {140, 140}}, 0);
    auto label = std::make_unique<TvxTrendLabel>();
    label->SetText(QStringLiteral("1Т"));
    // Only the corner counts here: width and height start at 0 and come from the text when the
    // label is drawn.
    label->SetBounds({150, 20, 0, 0});
    m_label = static_cast<TvxTrendLabel *>(m_canvas->AddObject(std::move(label), 1));
    // Gives the label its size and composes the first picture, so the tests can pick the label at
    // (151, 21) straight away.
    m_canvas->Paint();
}

void TvxCRSchemeTest::hiddenCanvasComposesADeferredSchemeWhenNeeded()
{
    // The reference picture is taken while the canvas still composes at once. The deferred
    // pictures below must equal it pixel for pixel.
    const QImage composed = m_canvas->frame();
    m_canvas->setDeferHiddenPaint(true);
    // Taking the scheme away and giving it back makes the canvas start over with nothing composed.
    // The canvas is never shown in this test, so the deferral applies.
    m_canvas->setScheme(nullptr);
    m_canvas->setScheme(m_scheme.get());
    QSignalSpy painted(m_canvas, &TvxCRScheme::painted);
    QCOMPARE(painted.count(), 0);
    // Picking an object needs the hit map: it is composed first.
    QCOMPARE(m_canvas->ObjectAt({60, 100}), m_turn);
    QCOMPARE(painted.count(), 1);
    QCOMPARE(m_canvas->frame(), composed);
    // Still 1: the pick had already composed the picture, and frame() reuses it instead of
    // composing again.
    QCOMPARE(painted.count(), 1);

    // The second round asks for the picture first, without a pick. Either request must trigger
    // exactly one composition, hence a count of 2.
    m_canvas->setScheme(nullptr);
    m_canvas->setScheme(m_scheme.get());
    QCOMPARE(m_canvas->frame(), composed);
    QCOMPARE(painted.count(), 2);
}

void TvxCRSchemeTest::cleanup()
{
    // The canvas goes first, while the scheme it points to still exists.
    delete m_canvas;
    m_canvas = nullptr;
    m_scheme.reset();
}

QPointF TvxCRSchemeTest::at(QPoint p) const
{
    // The half pixel aims at the middle, which keeps rounding from landing on a neighbour. At zoom
    // 2, pixel 60 becomes 121, and 121 / 2 = 60.5 falls back into pixel 60.
    return QPointF((p.x() + 0.5) * m_canvas->zoom(), (p.y() + 0.5) * m_canvas->zoom());
}

// Qt tells the button that caused an event from the set held after it. A press has the left button
// in both, a move with the button held has it only in the set, and a release only as the cause. A
// drag is recognisable only if the two are filled in this way.
void TvxCRSchemeTest::mouse(QEvent::Type type,
                            QPoint p,
                            Qt::MouseButton button,
                            Qt::MouseButtons buttons,
                            Qt::KeyboardModifiers modifiers)
{
    const QPointF local = at(p);
    QMouseEvent event(type, local, m_canvas->mapToGlobal(local), button, buttons, modifiers);
    QCoreApplication::sendEvent(m_canvas, &event);
}

void TvxCRSchemeTest::drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers)
{
    hover(from);
    press(from, modifiers);
    moveHeld(to, modifiers);
    release(to);
}

void TvxCRSchemeTest::clickSelectsAndEveryReleaseEndsAnEdit()
{
    QSignalSpy selected(m_canvas, &TvxCRScheme::selected);
    QSignalSpy changed(m_canvas, &TvxCRScheme::changed);
    QCOMPARE(m_canvas->ObjectAt({60, 100}), m_turn);
    QCOMPARE(m_canvas->ObjectAt({151, 21}), m_label);
    // (100, 100) lies within the trajectory's bounds but away from its lines, so picking goes by
    // what is drawn and not by the bounding box. A point outside the canvas gives null as well.
    QCOMPARE(m_canvas->ObjectAt({100, 100}), nullptr);
    QCOMPARE(m_canvas->ObjectAt({-1, 5}), nullptr);

    click({60, 100});
    QCOMPARE(m_canvas->SelectedObject(), m_turn);
    QVERIFY(m_turn->Selected());
    QCOMPARE(selected.count(), 1);
    // One change is announced although nothing moved: the release alone ends the edit.
    QCOMPARE(changed.count(), 1);
    // Selected, the trajectory's handles are pickable too.
    const SchemeRect handle = m_turn->Points().Handle(8);
    QCOMPARE(m_canvas->ObjectAt({handle.left + 1, handle.top + 1}), m_turn);

    // Empty canvas deselects; the release still ends an edit.
    click({100, 100});
    QCOMPARE(m_canvas->SelectedObject(), nullptr);
    QVERIFY(!m_turn->Selected());
    QCOMPARE(selected.count(), 2);
    QCOMPARE(changed.count(), 2);
    QVERIFY(!m_canvas->Dragging());
}

void TvxCRSchemeTest::pressAndDragMovesAnObject()
{
    // A press on an object that is not selected selects it, and the first
    // move with the button held starts moving it.
    QSignalSpy changed(m_canvas, &TvxCRScheme::changed);
    hover({60, 100});
    QCOMPARE(m_canvas->cursor().shape(), Qt::SizeAllCursor);
    press({60, 100});
    QCOMPARE(m_canvas->SelectedObject(), m_turn);
    // The first move already turns the press into a drag. The two moves are not added up: the end
    // position counts from the press, so the total is (75 - 60, 105 - 100) = (15, 5).
    moveHeld({70, 110});
    QVERIFY(m_canvas->Dragging());
    moveHeld({75, 105});
    // No change is announced while the button is held, however many moves arrive. Listeners see
    // the whole drag as one edit.
    QCOMPARE(changed.count(), 0);
    release({75, 105});
    QVERIFY(!m_canvas->Dragging());
    QCOMPARE(changed.count(), 1);
    // Each vertex is shifted by (15, 5): (60, 60) to (75, 65), (60, 140) to (75, 145) and (140,
    // 140) to (155, 145).
    QCOMPARE(vertices(m_turn), (QList<QPoint>{{75, 65}, {75, 145}, {155, 145}}));

    // A label moves the same way.
    drag({151, 21}, {141, 31});
    QCOMPARE(m_label->Box().left, 140);
    QCOMPARE(m_label->Box().top, 30);
}

void TvxCRSchemeTest::draggingAgainstAnEdgeCreepsBack()
{
    // Pushed beyond the margin of 2 pixels, the object creeps back by one
    // pixel per step instead.
    drag({60, 100}, {0, 100});
    QCOMPARE(m_turn->GetBounds().left, 61);
    // Grabs the line at its new x of 61. A shift of 99 would take the bottom from 140 to 239, past
    // the 200 pixels of the canvas, so the object goes up by one instead: top 59, bottom 139.
    drag({61, 100}, {61, 199});
    QCOMPARE(m_turn->GetBounds().top, 59);
    QCOMPARE(m_turn->GetBounds().bottom, 139);
}

void TvxCRSchemeTest::resizingByAHandleStopsAtTheEdge_data()
{
    QTest::addColumn<QPoint>("handle");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QRect>("bounds"); // left, top, right, bottom

    // The grip is 7 pixels outside the corner and the edge moves by the pointer's shift, so
    // grabbing causes no jump. Here 60 - 73 = -13 on both axes, which is held at 0.
    QTest::newRow("top left beyond the corner")
        << QPoint(53, 53) << QPoint(-20, -20) << int(Qt::SizeFDiagCursor)
        << QRect(QPoint(0, 0), QPoint(140, 140));
    // A shift of 115 would give 140 + 115 = 255, so both edges stop at 200.
    QTest::newRow("bottom right beyond the corner")
        << QPoint(145, 145) << QPoint(260, 260) << int(Qt::SizeFDiagCursor)
        << QRect(QPoint(60, 60), QPoint(200, 200));
    // A side handle moves one edge: 140 + 25 = 165, and the other three stay. In the next row the
    // top goes to 60 - 33 = 27.
    QTest::newRow("right") << QPoint(145, 100) << QPoint(170, 100) << int(Qt::SizeHorCursor)
                           << QRect(QPoint(60, 60), QPoint(165, 140));
    QTest::newRow("top") << QPoint(100, 53) << QPoint(100, 20) << int(Qt::SizeVerCursor)
                         << QRect(QPoint(60, 27), QPoint(140, 140));
    // Two edges move independently: left 60 - 13 = 47, bottom 140 + 25 = 165.
    QTest::newRow("bottom left") << QPoint(53, 145) << QPoint(40, 170) << int(Qt::SizeBDiagCursor)
                                 << QRect(QPoint(47, 60), QPoint(140, 165));
}

void TvxCRSchemeTest::resizingByAHandleStopsAtTheEdge()
{
    QFETCH(QPoint, handle);
    QFETCH(QPoint, to);
    QFETCH(int, cursor);
    QFETCH(QRect, bounds);
    // The object has to be selected first, since its handles can be picked only then.
    click({60, 100});
    hover(handle);
    QCOMPARE(int(m_canvas->cursor().shape()), cursor);
    // Handle codes start at HitFirstHandle and run upwards, so this holds for any handle, while
    // the cursor shape above tells which kind was hit.
    QVERIFY(m_canvas->HitCode() >= TvxSchemeObject::HitFirstHandle);
    press(handle);
    moveHeld(to);
    release(to);
    const SchemeRect r = m_turn->GetBounds();
    // Both rectangles are built from two corner points, so right and bottom compare as given,
    // without QRect's difference of one between width and edge.
    QCOMPARE(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)), bounds);
}

void TvxCRSchemeTest::ctrlDragMovesAnUnboundCopy()
{
    click({60, 100});
    // Kept to prove that the original stays where it was while the copy is dragged.
    const QList<QPoint> before = vertices(m_turn);
    drag({60, 100}, {80, 90}, Qt::ControlModifier);
    QCOMPARE(m_scheme->objectCount(), 3);
    auto *copy = dynamic_cast<TvxArrow *>(m_canvas->SelectedObject());
    QVERIFY(copy && copy != m_turn);
    QCOMPARE(vertices(m_turn), before);
    QVERIFY(!m_turn->Selected());
    // The copy carries the whole shift of (20, -10), so (60, 60) becomes (80, 50). Radius and end
    // head must come along, as the next two checks show.
    QCOMPARE(vertices(copy), (QList<QPoint>{{80, 50}, {80, 130}, {160, 130}}));
    QCOMPARE(copy->Points().Items(1)->Radius(), 20);
    QVERIFY(copy->Points().HasEndHead());
    // The copy belongs to no row until the window files it.
    QCOMPARE(m_scheme->rowOf(copy), -1);
    QCOMPARE(m_scheme->rowOf(m_turn), 0);
}

void TvxCRSchemeTest::keys_data()
{
    QTest::addColumn<bool>("label");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QRect>("bounds"); // left, top, right, bottom; for the label only the corner
    QTest::addColumn<int>("objects");
    QTest::addColumn<int>("drawingIndex");
    QTest::addColumn<QPoint>("firstVertex");

    // The starting bounds of the trajectory. It begins at drawing index 0 and the label at 1, so a
    // z-order row is one where the index changes.
    const QRect turn(QPoint(60, 60), QPoint(140, 140));
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    // The label's rectangle is given as x, y, width and height, with the last two unused: the test
    // compares only its corner.
    QTest::newRow("End sends to the back")
        << true << int(Qt::Key_End) << none << QRect(150, 20, 0, 0) << 2 << 0 << QPoint();
    QTest::newRow("Home brings to the front")
        << false << int(Qt::Key_Home) << none << turn << 2 << 1 << QPoint(60, 60);
    QTest::newRow("numpad 7 brings to the front")
        << false << int(Qt::Key_7) << keypad << turn << 2 << 1 << QPoint(60, 60);
    QTest::newRow("Right moves") << false << int(Qt::Key_Right) << none << turn.translated(1, 0)
                                 << 2 << 0 << QPoint(61, 60);
    QTest::newRow("numpad 8 moves up")
        << false << int(Qt::Key_8) << keypad << turn.translated(0, -1) << 2 << 0 << QPoint(60, 59);
    QTest::newRow("Up moves a label")
        << true << int(Qt::Key_Up) << none << QRect(150, 19, 0, 0) << 2 << 1 << QPoint();
    QTest::newRow("Shift+Right widens")
        << false << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::ShiftModifier)
        << turn.adjusted(0, 0, 1, 0) << 2 << 0 << QPoint(60, 60);
    QTest::newRow("Shift+Down leaves a label's size")
        << true << int(Qt::Key_Down) << Qt::KeyboardModifiers(Qt::ShiftModifier)
        << QRect(150, 20, 0, 0) << 2 << 1 << QPoint();
    // The bounds, the index and the vertex are fillers in the two delete rows, because the test
    // returns before reading them.
    QTest::newRow("Delete deletes")
        << false << int(Qt::Key_Delete) << none << QRect() << 1 << -1 << QPoint();
    QTest::newRow("Delete deletes a label")
        << true << int(Qt::Key_Delete) << none << QRect() << 1 << -1 << QPoint();
    QTest::newRow("Insert does nothing")
        << false << int(Qt::Key_Insert) << none << turn << 2 << 0 << QPoint(60, 60);
    // A flip keeps the bounds, so only the first vertex shows it: y is mirrored as 60 + 140 - 60 =
    // 140. The horizontal flip in the next row does the same to x and gives (140, 60).
    QTest::newRow("Page Up reaches the trajectory: flipped vertically")
        << false << int(Qt::Key_PageUp) << none << turn << 2 << 0 << QPoint(60, 140);
    QTest::newRow("numpad 9 reaches the trajectory: flipped horizontally")
        << false << int(Qt::Key_9) << keypad << turn << 2 << 0 << QPoint(140, 60);
}

void TvxCRSchemeTest::keys()
{
    QFETCH(bool, label);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QRect, bounds);
    QFETCH(int, objects);
    QFETCH(int, drawingIndex);
    QFETCH(QPoint, firstVertex);

    TvxSchemeObject *object = label ? static_cast<TvxSchemeObject *>(m_label) : m_turn;
    // Selecting comes before the spies are made, so they count only what the key causes.
    m_canvas->Select(object);
    QSignalSpy changed(m_canvas, &TvxCRScheme::changed);
    QSignalSpy reordered(m_canvas, &TvxCRScheme::reordered);
    QTest::keyPress(m_canvas, Qt::Key(key), modifiers);
    QTest::keyRelease(m_canvas, Qt::Key(key), modifiers);
    QVERIFY(!m_canvas->Dragging());
    QCOMPARE(m_scheme->objectCount(), objects);
    // One object left means the key deleted the selected one. The object pointer is dangling from
    // here on, so the test must return without touching it.
    if (objects == 1) {
        QCOMPARE(m_canvas->SelectedObject(), nullptr);
        QCOMPARE(changed.count(), 1);
        return;
    }
    m_canvas->Paint(); // a label takes its size from the text when drawn
    const SchemeRect r = object->GetBounds();
    if (label) {
        QCOMPARE(QPoint(r.left, r.top), bounds.topLeft());
        // The label's width depends on the font, so it is compared with the label's own box and
        // not with a fixed number.
        QCOMPARE(r.width(), m_label->Box().width());
    } else {
        QCOMPARE(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)), bounds);
        QCOMPARE(m_turn->Points().First()->Vertex(), firstVertex);
    }
    QCOMPARE(m_scheme->indexOf(object), drawingIndex);
    // The table uses Key_7 only with the keypad modifier, so the key alone is enough here. Keys
    // that move, resize or flip must not announce a new order.
    const bool zOrder = key == Qt::Key_End || key == Qt::Key_Home || key == Qt::Key_7;
    QCOMPARE(reordered.count(), zOrder ? 1 : 0);
}

void TvxCRSchemeTest::ctrlArrowCopiesThenMovesTheCopy()
{
    m_canvas->Select(m_turn);
    QSignalSpy changed(m_canvas, &TvxCRScheme::changed);
    // The first press copies, the copy stays in place; the key repeats
    // move it; the release ends the change.
    QTest::keyPress(m_canvas, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(m_scheme->objectCount(), 3);
    auto *copy = dynamic_cast<TvxArrow *>(m_canvas->SelectedObject());
    QVERIFY(copy && copy != m_turn);
    QCOMPARE(vertices(copy), vertices(m_turn));
    QVERIFY(m_canvas->Dragging());
    // Still held, as no release has been sent: the copy goes right by one and then down by one,
    // from (60, 60) to (61, 61).
    QTest::keyPress(m_canvas, Qt::Key_Right, Qt::ControlModifier);
    QTest::keyPress(m_canvas, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(m_scheme->objectCount(), 3);
    QCOMPARE(changed.count(), 0);
    // A single release ends the whole run of three presses, hence one change and not three.
    QTest::keyRelease(m_canvas, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(copy->Points().First()->Vertex(), QPoint(61, 61));
    QCOMPARE(m_turn->Points().First()->Vertex(), QPoint(60, 60));
    // The next press makes the next copy.
    QTest::keyPress(m_canvas, Qt::Key_Left, Qt::ControlModifier);
    QTest::keyRelease(m_canvas, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(m_scheme->objectCount(), 4);
}

void TvxCRSchemeTest::movingAPointAndAltDraggingItsRadius()
{
    click({60, 100});
    // On a point of the selected trajectory the cursor is a cross and a
    // press selects the point.
    hover({60, 60});
    QCOMPARE(m_canvas->HitCode(), int(TvxSchemeObject::HitPoint));
    QCOMPARE(m_canvas->cursor().shape(), Qt::CrossCursor);
    press({60, 60});
    QCOMPARE(m_turn->Points().SelectedPoint(), m_turn->Points().First());
    moveHeld({70, 50});
    QVERIFY(m_canvas->Dragging());
    moveHeld({75, 45});
    release({75, 45});
    QVERIFY(!m_canvas->Dragging());
    // The vertex moves by the pointer's total shift of (15, -15), and only this point moves, not
    // the object.
    QCOMPARE(m_turn->Points().First()->Vertex(), QPoint(75, 45));

    // A point is kept half a marker inside the canvas.
    drag({75, 45}, {-30, 300});
    // The limits are 3 pixels from the edges: -30 is raised to 3, and 300 is lowered to 200 - 3 =
    // 197.
    QCOMPARE(m_turn->Points().First()->Vertex(), QPoint(3, 197));

    // Alt with the button sets the radius to the distance from the vertex.
    hover({60, 140});
    press({60, 140});
    QCOMPARE(m_turn->Points().SelectedPoint(), m_turn->Points().Items(1));
    moveHeld({60, 110}, Qt::AltModifier);
    release({60, 110});
    // The pointer is 140 - 110 = 30 above the vertex, so the radius grows from 20 to 30. The
    // vertex stays, even though the release comes without Alt.
    QCOMPARE(m_turn->Points().Items(1)->Radius(), 30);
    QCOMPARE(m_turn->Points().Items(1)->Vertex(), QPoint(60, 140));
}

void TvxCRSchemeTest::silverTrajectoriesLieUnderTheOthers()
{
    // A silver trajectory later in the drawing order crosses a lime one:
    // the lime one is drawn over it and picked at the crossing.
    TvxArrow *silver = addArrow(*m_canvas, {{20, 100}, {100, 100}}, 1, SchemeColor::Silver);
    m_canvas->Paint();
    QCOMPARE(m_canvas->ObjectAt({60, 100}), m_turn);
    QCOMPARE(m_canvas->ObjectAt({30, 100}), silver);
    const QImage frame = m_canvas->frame();
    QCOMPARE(frame.pixel(60, 100), SchemeColor::Lime);
    // Lime again: now the later one lies on top.
    silver->Points().SetLineColor(QColor(SchemeColor::Lime));
    // Composes again before the next pick, because the hit map follows the order in which the
    // lines were last drawn.
    m_canvas->Paint();
    QCOMPARE(m_canvas->ObjectAt({60, 100}), silver);
}

void TvxCRSchemeTest::dragOutlineTwiceRestoresThePicture_data()
{
    QTest::addColumn<double>("zoom");
    QTest::newRow("own size") << 1.0;
    QTest::newRow("zoomed 2.5 times") << 2.5;
}

void TvxCRSchemeTest::dragOutlineTwiceRestoresThePicture()
{
    QFETCH(double, zoom);
    m_canvas->setZoom(zoom);
    // Selected before the reference is taken, so the picture at the start and the one after
    // EndEdit show the same selection.
    m_canvas->Select(m_turn);
    // copy() makes a deep copy, so painting during the drag cannot alter the reference.
    const QImage full = m_canvas->frame().copy();
    // A spot on the turn's lower leg in picture pixels: at zoom 2.5 it is (251, 351).
    const QPoint onLine(qRound(100.5 * zoom), qRound(140.5 * zoom));
    QCOMPARE(full.pixel(onLine), SchemeColor::Lime);

    // The drag starts from the picture without the object ...
    m_canvas->StartDrag(m_turn);
    const QImage without = m_canvas->frame().copy();
    QVERIFY(without.pixel(onLine) != SchemeColor::Lime);
    // ... its outline goes on by exclusive or and comes off again.
    m_canvas->ContinueDrag(m_turn);
    QVERIFY(m_canvas->frame() != without);
    // Exclusive or with full colour inverts red, green and blue, while alpha has to stay opaque. A
    // white pixel 0xffffffff would become 0xff000000, black.
    QCOMPARE(m_canvas->frame().pixel(onLine), ~without.pixel(onLine) | 0xff000000);
    // The object has not moved, so the second outline covers the same pixels as the first and
    // cancels it. In a real drag this removes the old outline without composing the picture again.
    m_canvas->ContinueDrag(m_turn);
    QCOMPARE(m_canvas->frame(), without);
    m_canvas->EndEdit(m_turn);
    QCOMPARE(m_canvas->frame(), full);
}

void TvxCRSchemeTest::updatesNest()
{
    QSignalSpy painted(m_canvas, &TvxCRScheme::painted);
    m_canvas->BeginUpdate();
    m_canvas->BeginUpdate();
    // While an update is open the objects are cut off from the canvas, so changes to them cannot
    // paint.
    QCOMPARE(m_turn->Canvas(), nullptr);
    m_canvas->Select(m_turn);
    // Closes only the inner level: nothing is painted and the objects stay cut off until the outer
    // one closes.
    m_canvas->EndUpdate();
    QCOMPARE(painted.count(), 0);
    QCOMPARE(m_turn->Canvas(), nullptr);
    m_canvas->EndUpdate();
    QCOMPARE(painted.count(), 1);
    QVERIFY(m_turn->Canvas());
    QCOMPARE(m_canvas->UpdateCount(), 0);
    // A further EndUpdate does not go below zero.
    m_canvas->EndUpdate();
    QCOMPARE(m_canvas->UpdateCount(), 0);
}

void TvxCRSchemeTest::zoomKeepsTheSchemeCoordinates()
{
    m_canvas->setZoom(2.0);
    QCOMPARE(m_canvas->size(), QSize(400, 400));
    QCOMPARE(m_canvas->frame().size(), QSize(400, 400) * m_canvas->devicePixelRatioF());
    // Positions are divided by the zoom and cut down: 399.9 / 2 = 199.95 gives 199, the last
    // pixel, and not 200, which would lie outside.
    QCOMPARE(m_canvas->schemePoint(QPointF(399.9, 0.5)), QPoint(199, 0));
    // The same drag in scheme pixels moves by the same scheme pixels.
    drag({60, 100}, {80, 95});
    QCOMPARE(vertices(m_turn), (QList<QPoint>{{80, 55}, {80, 135}, {160, 135}}));
    // Beyond the range the zoom stops at its ends.
    m_canvas->setZoom(10);
    QCOMPARE(m_canvas->zoom(), TvxCRScheme::MaxZoom);
    m_canvas->setZoom(0.5);
    QCOMPARE(m_canvas->zoom(), TvxCRScheme::MinZoom);
    // Steps go to the neighbouring entry, also from a value between two entries: 1.3 downwards
    // gives 1.25. At 4.0 there is no larger step, so the value comes back unchanged.
    QCOMPARE(TvxCRScheme::nextZoom(1.0, true), 1.25);
    QCOMPARE(TvxCRScheme::nextZoom(1.3, false), 1.25);
    QCOMPARE(TvxCRScheme::nextZoom(4.0, true), 4.0);
}

void TvxCRSchemeTest::ctrlWheelAsksForTheNextZoom()
{
    QSignalSpy requested(m_canvas, &TvxCRScheme::zoomRequested);
    // The positions are worked out at each call, so they follow the zoom set between the calls. A
    // delta of 120 is one notch of an ordinary wheel.
    auto wheel = [this](int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(at({100, 100}),
                          m_canvas->mapToGlobal(at({100, 100})),
                          QPoint(),
                          QPoint(0, delta),
                          Qt::NoButton,
                          modifiers,
                          Qt::NoScrollPhase,
                          false);
        QCoreApplication::sendEvent(m_canvas, &event);
    };
    // Without Ctrl the wheel asks for nothing.
    wheel(120, Qt::NoModifier);
    QCOMPARE(requested.count(), 0);
    wheel(120, Qt::ControlModifier);
    QCOMPARE(requested.count(), 1);
    QCOMPARE(requested.last().at(0).toDouble(), 1.25);
    // The canvas only asks for a zoom, so the test sets one itself. One notch down from 2 then
    // asks for 1.5.
    m_canvas->setZoom(2);
    wheel(-120, Qt::ControlModifier);
    QCOMPARE(requested.last().at(0).toDouble(), 1.5);
}

void TvxCRSchemeTest::sharpAtAnyPixelRatio()
{
    // Run also with QT_SCALE_FACTOR=1.5: the picture is composed at the
    // screen's resolution, not enlarged from the scheme's 200 pixels.
    m_canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_canvas));
    m_canvas->setZoom(1.25);
    const qreal ratio = m_canvas->devicePixelRatioF();
    // 200 scheme pixels at zoom 1.25 are 250; with a pixel ratio of 1.5 the picture is 375 device
    // pixels wide.
    const int side = qRound(250 * ratio);
    QCOMPARE(m_canvas->frame().size(), QSize(side, side));
    // A label's one-pixel frame is drawn in whole device pixels: its left
    // edge is black the whole way down, with no grey of an enlarged copy.
    m_canvas->Paint();
    const SchemeRect box = m_label->Box();
    const double scale = 1.25 * ratio;
    // A column just inside the label's left edge, in device pixels: with the left edge at 150 and
    // a ratio of 1 it is int(187.5) + 1 = 188.
    const int x = int(box.left * scale) + 1;
    const QImage frame = m_canvas->frame();
    // Two scheme pixels are left out at either end to keep clear of the corners. Middle greys from
    // 64 to 200 fail, and the message gives the row.
    for (int y = int((box.top + 2) * scale); y < int((box.bottom - 2) * scale); ++y) {
        const QRgb pixel = frame.pixel(x, y);
        QVERIFY2(qGray(pixel) < 64 || qGray(pixel) > 200, qPrintable(QString::number(y)));
    }
    // Picking and dragging stay in scheme pixels.
    drag({60, 100}, {65, 100});
    QCOMPARE(m_turn->Points().First()->Vertex(), QPoint(65, 60));
}

} // namespace Rlg

// Supplies main() with the application object the widgets need. The include after it is required
// because a Q_OBJECT class defined in a source file needs its moc output in the same file.
QTEST_MAIN(Rlg::TvxCRSchemeTest)
#include "tvxcrscheme_test.moc"
