/*
 * Sends mouse, wheel, key, clipboard and focus events to a TvxIntSpin, its edit box and its
 * buttons, then reads back the position, the shown text and the signals. init() puts the spin edit
 * and a plain line edit into a new active window for every test and data row; the line edit is
 * where the focus goes when the spin edit must not have it. apply() turns an Input into events,
 * which lets the table-driven tests name a gesture in a row. Signal spies are created after the
 * starting value is set, so that they count only what the test itself causes.
 */
#include "ui/controls/tvxintedit.h"
#include "ui/controls/tvxintspin.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace Rlg {

namespace {

// A new value also needs a case in apply(), which has no default: without one nothing is sent, and
// a row that expects an unchanged value would pass for the wrong reason.
enum class Input {
    UpButton,
    DownButton,
    PageUp,
    PageDown,
    CtrlPageUp,
    CtrlPageDown,
    KeyUp,
    KeyDown,
    WheelForward,
    WheelBackward,
    DragUp3,
};

// Whether the target took the wheel (an ignored wheel goes on to the parent).
bool sendWheel(QWidget *target, int delta)
{
    const QPointF pos(target->width() / 2.0, target->height() / 2.0);
    // The delta goes in as a vertical angle, where 120 is one notch of a common wheel: 240 stands
    // for two notches and 60 for half of one.
    QWheelEvent event(pos,
                      target->mapToGlobal(pos),
                      QPoint(),
                      QPoint(0, delta),
                      Qt::NoButton,
                      Qt::NoModifier,
                      Qt::NoScrollPhase,
                      false);
    // Delivery is finished when sendEvent returns, so the accepted flag can be read from the event
    // on the stack.
    QApplication::sendEvent(target, &event);
    return event.isAccepted();
}

// Here button is the one that caused the event and buttons are those held after it: Left and Left
// for a press, none and Left for a drag move, Left and none for a release. The event goes straight
// to the target, with no search for a child under the point.
void sendMouse(QWidget *target,
               QEvent::Type type,
               QPoint pos,
               Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, target->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

// The spin edit: every way of changing the value, clamping, the changing
// handler and changed(), typing rules, auto-repeat, layout.
class TvxIntSpinTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void stepping_data();
    void stepping();
    void wheelChangesOnlyAFocusedSpin();
    void dragFollowsEveryMove();
    void upKeyRaisesByOneAndNotifiesOnce();
    void changingHandlerSeesOldValueAndMayChangeNew();
    void setPositionClampsAndNotifies();
    void boundsAreOnlyStored();

    void typing_data();
    void typing();
    void pasteIsRefusedAsAWhole_data();
    void pasteIsRefusedAsAWhole();
    void escapeDiscardsTypedText();
    void leavingTheBoxTakesTheText();

    void digitsPadWithZeros_data();
    void digitsPadWithZeros();

    void autoRepeat();
    void readOnlyRefusesTheUser_data();
    void readOnlyRefusesTheUser();
    void enteringFocusesTheBoxAndSelectsAll();
    void clickingIntoTheBoxSelectsItsText();
    void focusOutline();
    void layoutFollowsSizeAndSuffix();

private:
    void apply(Input input);

    // Owns the other two as child widgets; their pointers are stale after cleanup() until init()
    // sets them again.
    QWidget *m_window = nullptr;
    TvxIntSpin *m_spin = nullptr;
    QLineEdit *m_other = nullptr;
};

void TvxIntSpinTest::init()
{
    m_window = new QWidget;
    auto *layout = new QVBoxLayout(m_window);
    m_spin = new TvxIntSpin(m_window);
    m_other = new QLineEdit(m_window);
    layout->addWidget(m_spin);
    layout->addWidget(m_other);
    // The flat look and the fixed size are what the pixel positions in the drag, outline and
    // layout tests are worked out from.
    m_spin->setCtrl3D(false);
    m_spin->setFixedSize(80, 21);
    m_window->show();
    m_window->activateWindow();
    // Widgets get the keyboard focus only in an active window, and many of the tests depend on it.
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void TvxIntSpinTest::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

void TvxIntSpinTest::apply(Input input)
{
    TvxIntEdit *edit = m_spin->edit();
    switch (input) {
    case Input::UpButton:
        // The step comes with the press; the release stops the auto-repeat before it can add
        // another.
        QTest::mousePress(m_spin->upButton(), Qt::LeftButton);
        QTest::mouseRelease(m_spin->upButton(), Qt::LeftButton);
        break;
    case Input::DownButton:
        QTest::mousePress(m_spin->downButton(), Qt::LeftButton);
        QTest::mouseRelease(m_spin->downButton(), Qt::LeftButton);
        break;
    case Input::PageUp:
        // Keys are sent to the box itself, so these cases work wherever the focus is.
        QTest::keyClick(edit, Qt::Key_PageUp);
        break;
    case Input::PageDown:
        QTest::keyClick(edit, Qt::Key_PageDown);
        break;
    case Input::CtrlPageUp:
        QTest::keyClick(edit, Qt::Key_PageUp, Qt::ControlModifier);
        break;
    case Input::CtrlPageDown:
        QTest::keyClick(edit, Qt::Key_PageDown, Qt::ControlModifier);
        break;
    case Input::KeyUp:
        QTest::keyClick(edit, Qt::Key_Up);
        break;
    case Input::KeyDown:
        QTest::keyClick(edit, Qt::Key_Down);
        break;
    // The edit box passes the wheel on to the spin edit (Qt does that for
    // real wheel events; a sent one goes where it is sent).
    case Input::WheelForward:
        // The spin edit ignores the wheel unless its box has the focus, so the wheel cases set it
        // first.
        edit->setFocus();
        sendWheel(m_spin, 120);
        break;
    case Input::WheelBackward:
        edit->setFocus();
        sendWheel(m_spin, -120);
        break;
    case Input::DragUp3: {
        // The frame's left line lies outside the edit box and the buttons.
        const QPoint start(0, 10);
        sendMouse(m_spin, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        // Upwards means a smaller y, so three pixels up is minus 3 and raises the value.
        sendMouse(m_spin, QEvent::MouseMove, start - QPoint(0, 3), Qt::NoButton, Qt::LeftButton);
        sendMouse(m_spin,
                  QEvent::MouseButtonRelease,
                  start - QPoint(0, 3),
                  Qt::LeftButton,
                  Qt::NoButton);
        break;
    }
    }
}

void TvxIntSpinTest::stepping_data()
{
    QTest::addColumn<Input>("input");
    QTest::addColumn<int>("increment");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("expected");

    // The rows run within 1 to 255, the range set in stepping(). Where the increment is 5, a
    // result that is off by 5 or by 1 tells which step the gesture uses.
    QTest::newRow("up button") << Input::UpButton << 5 << 100 << 105;
    QTest::newRow("up button at max") << Input::UpButton << 1 << 255 << 255;
    // 250 + 10 is 260, which is cut to 255 and not refused, so the value still changes once.
    QTest::newRow("up button clamps") << Input::UpButton << 10 << 250 << 255;
    QTest::newRow("down button") << Input::DownButton << 5 << 100 << 95;
    QTest::newRow("down button clamps") << Input::DownButton << 10 << 5 << 1;
    QTest::newRow("page up") << Input::PageUp << 5 << 100 << 105;
    QTest::newRow("page up at max") << Input::PageUp << 1 << 255 << 255;
    QTest::newRow("page down") << Input::PageDown << 5 << 100 << 95;
    // With Ctrl the value goes right to the bound, whatever the increment.
    QTest::newRow("ctrl page up") << Input::CtrlPageUp << 5 << 100 << 255;
    QTest::newRow("ctrl page down") << Input::CtrlPageDown << 5 << 255 << 1;
    QTest::newRow("up key ignores increment") << Input::KeyUp << 5 << 100 << 101;
    QTest::newRow("down key ignores increment") << Input::KeyDown << 5 << 100 << 99;
    QTest::newRow("down key at min") << Input::KeyDown << 5 << 1 << 1;
    QTest::newRow("wheel with focus steps by one") << Input::WheelForward << 5 << 100 << 101;
    QTest::newRow("wheel at max") << Input::WheelForward << 1 << 255 << 255;
    QTest::newRow("wheel backward") << Input::WheelBackward << 5 << 100 << 99;
    // Each pixel is worth one increment: 3 * 2 makes 106 from 100, and in the next row 254 + 6 is
    // cut to 255.
    QTest::newRow("drag up three pixels") << Input::DragUp3 << 2 << 100 << 106;
    QTest::newRow("drag clamps") << Input::DragUp3 << 2 << 254 << 255;
}

void TvxIntSpinTest::stepping()
{
    QFETCH(Input, input);
    QFETCH(int, increment);
    QFETCH(int, start);
    QFETCH(int, expected);

    // The range has to come before the position, because setPosition() clamps to the bounds in
    // force at that moment.
    m_spin->setRange(1, 255);
    m_spin->setIncrement(increment);
    m_spin->setPosition(start);
    QSignalSpy changed(m_spin, &TvxIntSpin::changed);

    apply(input);

    QCOMPARE(m_spin->position(), expected);
    QCOMPARE(m_spin->edit()->text(), QString::number(expected));
    // A step that ends on the value it started from, such as up at 255, must stay silent.
    QCOMPARE(changed.count(), expected == start ? 0 : 1);
}

void TvxIntSpinTest::wheelChangesOnlyAFocusedSpin()
{
    m_spin->setRange(0, 200);
    m_spin->setIncrement(10);
    m_spin->setPosition(50);
    // Scrolling a page over a spin edit that does not have the focus leaves
    // its value alone: the wheel goes on to what lies beneath.
    m_other->setFocus();
    QVERIFY(!sendWheel(m_spin, 240));
    QCOMPARE(m_spin->position(), 50);
    // Half a notch without the focus, sent only to show below that it is not remembered.
    QVERIFY(!sendWheel(m_spin, 60));

    // With the focus in its box, each notch steps by one; half notches add
    // up (the half notch sent without the focus does not count).
    m_spin->edit()->setFocus();
    QVERIFY(sendWheel(m_spin, 240));
    // Two notches add 2 and not 20, so the increment of 10 plays no part.
    QCOMPARE(m_spin->position(), 52);
    sendWheel(m_spin, -60);
    QCOMPARE(m_spin->position(), 52);
    sendWheel(m_spin, -60);
    // The two halves make one notch down. Had the 60 from before been kept, it would have used up
    // the first of them, and the value would still be 52.
    QCOMPARE(m_spin->position(), 51);
}

void TvxIntSpinTest::dragFollowsEveryMove()
{
    m_spin->setRange(0, 100);
    m_spin->setIncrement(5);
    m_spin->setPosition(50);
    const QPoint start(0, 10);
    sendMouse(m_spin, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    sendMouse(m_spin, QEvent::MouseMove, start + QPoint(0, -2), Qt::NoButton, Qt::LeftButton);
    // Two pixels up at 5 each: 50 + 10.
    QCOMPARE(m_spin->position(), 60);
    sendMouse(m_spin, QEvent::MouseMove, start + QPoint(0, 3), Qt::NoButton, Qt::LeftButton);
    // Five pixels below the last point, 60 - 25, which is the same as three below the start, 50 -
    // 15.
    QCOMPARE(m_spin->position(), 35);
    // Without the button held the pointer moves freely.
    sendMouse(m_spin, QEvent::MouseButtonRelease, start + QPoint(0, 3), Qt::LeftButton, Qt::NoButton);
    sendMouse(m_spin, QEvent::MouseMove, start + QPoint(0, -10), Qt::NoButton, Qt::NoButton);
    QCOMPARE(m_spin->position(), 35);
}

void TvxIntSpinTest::upKeyRaisesByOneAndNotifiesOnce()
{
    m_spin->setRange(0, 100);
    m_spin->setPosition(10);
    QSignalSpy changed(m_spin, &TvxIntSpin::changed);
    QSignalSpy editChanged(m_spin->edit(), &TvxIntEdit::valueChanged);
    QTest::keyClick(m_spin->edit(), Qt::Key_Up);
    QCOMPARE(m_spin->position(), 11);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toInt(), 11);
    // One key press gives one signal from the box and one from the spin edit; a value handed back
    // between them as a second change would show up in these counts.
    QCOMPARE(editChanged.count(), 1);
}

void TvxIntSpinTest::changingHandlerSeesOldValueAndMayChangeNew()
{
    m_spin->setRange(0, 100);
    m_spin->setPosition(10);
    QList<std::pair<int, int>> calls;
    // The new value comes by reference, and what the handler leaves in it is what gets stored.
    m_spin->setOnChanging([&calls](int oldValue, int &newValue) {
        calls.append({oldValue, newValue});
        newValue *= 3;
    });
    QSignalSpy changed(m_spin, &TvxIntSpin::changed);

    apply(Input::UpButton);
    QCOMPARE(calls, (QList<std::pair<int, int>>{{10, 11}}));
    // The button proposed 11 and the handler made it 33, so the handler runs before the value is
    // taken.
    QCOMPARE(m_spin->position(), 33);

    // From typing too; the handler's result is clamped again.
    m_spin->edit()->setText(QStringLiteral("40"));
    QTest::keyClick(m_spin->edit(), Qt::Key_Return);
    QCOMPARE(calls.last(), (std::pair<int, int>{33, 40}));
    // The typed 40 becomes 120 in the handler and is then cut to the maximum.
    QCOMPARE(m_spin->position(), 100);
    QCOMPARE(changed.count(), 2);
}

void TvxIntSpinTest::setPositionClampsAndNotifies()
{
    m_spin->setRange(1, 255);
    QSignalSpy changed(m_spin, &TvxIntSpin::changed);
    m_spin->setPosition(1000);
    QCOMPARE(m_spin->position(), 255);
    m_spin->setPosition(-5);
    QCOMPARE(m_spin->position(), 1);
    m_spin->setPosition(1);
    // 1000 and -5 each moved the value, to 255 and to 1; setting 1 once more changes nothing and
    // gives no signal.
    QCOMPARE(changed.count(), 2);
}

void TvxIntSpinTest::boundsAreOnlyStored()
{
    m_spin->setRange(0, 100);
    m_spin->setPosition(90);
    m_spin->setMaximum(50);
    // Lowering the maximum leaves the position outside the range until something changes it.
    QCOMPARE(m_spin->position(), 90);
    // The next change clamps.
    apply(Input::DownButton);
    // One step down from 90 gives 89, still above the new maximum, so the result is 50.
    QCOMPARE(m_spin->position(), 50);
}

void TvxIntSpinTest::typing_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shownBeforeEnter");
    // Counts the beeps of the keys and of Enter together.
    QTest::addColumn<int>("beeps");
    QTest::addColumn<int>("expected");

    QTest::newRow("digits") << QStringLiteral("42") << QStringLiteral("42") << 0 << 42;
    QTest::newRow("letter beeps and is dropped")
        << QStringLiteral("12a") << QStringLiteral("12") << 1 << 12;
    QTest::newRow("space beeps") << QStringLiteral("1 2") << QStringLiteral("12") << 1 << 12;
    QTest::newRow("plus sign") << QStringLiteral("+7") << QStringLiteral("+7") << 0 << 7;
    QTest::newRow("above max clamps") << QStringLiteral("300") << QStringLiteral("300") << 0 << 255;
    QTest::newRow("zero clamps to min") << QStringLiteral("0") << QStringLiteral("0") << 0 << 1;
    // Signs pass the key filter wherever they stand, so this text is only refused as a whole on
    // Enter. The expected 50 is the starting value from typing().
    QTest::newRow("not a number beeps on enter")
        << QStringLiteral("1-2") << QStringLiteral("1-2") << 1 << 50;
    QTest::newRow("minus alone beeps on enter")
        << QStringLiteral("-") << QStringLiteral("-") << 1 << 50;
    // All digits, but beyond what a 32-bit int holds, so it is refused and not clamped like 300.
    QTest::newRow("too large for an integer")
        << QStringLiteral("99999999999") << QStringLiteral("99999999999") << 1 << 50;
}

void TvxIntSpinTest::typing()
{
    QFETCH(QString, keys);
    QFETCH(QString, shownBeforeEnter);
    QFETCH(int, beeps);
    QFETCH(int, expected);

    m_spin->setRange(1, 255);
    m_spin->setPosition(50);
    TvxIntEdit *edit = m_spin->edit();
    edit->setFocus();
    // With the old text selected the first key replaces it; otherwise the keys would be added to
    // the 50.
    edit->selectAll();
    QSignalSpy beeped(edit, &TvxIntEdit::beeped);
    QSignalSpy changed(m_spin, &TvxIntSpin::changed);

    QTest::keyClicks(edit, keys);
    QCOMPARE(edit->text(), shownBeforeEnter);
    // Typing alone leaves the value as it is; only Enter takes the text.
    QCOMPARE(m_spin->position(), 50);
    QTest::keyClick(edit, Qt::Key_Return);

    QCOMPARE(beeped.count(), beeps);
    QCOMPARE(m_spin->position(), expected);
    // After a refusal the box shows the old value again, and after clamping the clamped one: 300
    // turns into 255.
    QCOMPARE(edit->text(), QString::number(expected));
    QCOMPARE(changed.count(), expected == 50 ? 0 : 1);
}

void TvxIntSpinTest::pasteIsRefusedAsAWhole_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("beeps");

    QTest::newRow("digits") << QStringLiteral("34") << QStringLiteral("534") << 0;
    // The valid digits around the letter are not picked out: the box keeps its 5 and does not
    // become 534.
    QTest::newRow("a letter inside") << QStringLiteral("3x4") << QStringLiteral("5") << 1;
    QTest::newRow("a line break") << QStringLiteral("3\n4") << QStringLiteral("5") << 1;
}

void TvxIntSpinTest::pasteIsRefusedAsAWhole()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, shown);
    QFETCH(int, beeps);

    m_spin->setRange(0, 10000);
    m_spin->setPosition(5);
    TvxIntEdit *edit = m_spin->edit();
    edit->setFocus();
    // The cursor must stand behind the 5 with nothing selected, or the pasted 34 would replace it
    // instead of making 534.
    edit->deselect();
    edit->end(false);
    QSignalSpy beeped(edit, &TvxIntEdit::beeped);
    QApplication::clipboard()->setText(clipboard);
    // Reading the text back finds platforms where the clipboard does not hold what was set; the
    // paste would prove nothing there.
    if (QApplication::clipboard()->text() != clipboard) {
        QSKIP("no clipboard on this platform");
    }
    edit->paste();
    QCOMPARE(edit->text(), shown);
    QCOMPARE(beeped.count(), beeps);
}

void TvxIntSpinTest::escapeDiscardsTypedText()
{
    m_spin->setRange(0, 100);
    m_spin->setPosition(20);
    TvxIntEdit *edit = m_spin->edit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("77"));
    QTest::keyClick(edit, Qt::Key_Escape);
    // The keys never reached the value, so Escape only has to write the stored 20 back into the
    // box.
    QCOMPARE(edit->text(), QStringLiteral("20"));
    QCOMPARE(m_spin->position(), 20);

    // Cleared text and Enter: the beep, and the value stays and shows again.
    edit->clear();
    QSignalSpy beeped(edit, &TvxIntEdit::beeped);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(beeped.count(), 1);
    QCOMPARE(edit->text(), QStringLiteral("20"));
    QCOMPARE(m_spin->position(), 20);
}

void TvxIntSpinTest::leavingTheBoxTakesTheText()
{
    m_spin->setRange(0, 100);
    m_spin->setPosition(20);
    TvxIntEdit *edit = m_spin->edit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("64"));
    QSignalSpy exited(m_spin, &TvxIntSpin::exited);
    // Moving the focus away takes the 64 just as Enter would. The spy is in place before this, as
    // the signal comes during the call.
    m_other->setFocus(Qt::TabFocusReason);
    QCOMPARE(m_spin->position(), 64);
    QCOMPARE(exited.count(), 1);
}

void TvxIntSpinTest::digitsPadWithZeros_data()
{
    QTest::addColumn<int>("digits");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");

    QTest::newRow("7 in three") << 3 << 7 << QStringLiteral("007");
    // Padding works on the finished text: "-7" has two characters, so a single zero goes in front
    // of the sign.
    QTest::newRow("zeros before the minus") << 3 << -7 << QStringLiteral("0-7");
    // The digits are a least width and cut nothing off; 0 turns the padding off.
    QTest::newRow("wider than digits") << 2 << 1234 << QStringLiteral("1234");
    QTest::newRow("no digits") << 0 << 7 << QStringLiteral("7");
}

void TvxIntSpinTest::digitsPadWithZeros()
{
    QFETCH(int, digits);
    QFETCH(int, value);
    QFETCH(QString, shown);

    // Wide enough for -7 and 1234, which would otherwise be clamped before they are shown.
    m_spin->setRange(-100, 10000);
    m_spin->setPosition(value);
    // Set after the value, so the box has to show the text anew without any change of position.
    m_spin->setDigits(digits);
    QCOMPARE(m_spin->edit()->text(), shown);
}

void TvxIntSpinTest::autoRepeat()
{
    m_spin->setRange(0, 100);
    m_spin->setPosition(10);
    TvxControlButton *up = m_spin->upButton();

    QTest::mousePress(up, Qt::LeftButton);
    // The first step comes with the press itself and does not wait for the timer.
    QCOMPARE(m_spin->position(), 11);
    QVERIFY(up->isPressed());
    QTimer *timer = up->repeatTimer();
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), TvxControlButton::FirstRepeatDelay);

    // Emits the timer's own signal, which runs the repeat at once and spares the test the real
    // delay.
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    QCOMPARE(m_spin->position(), 12);
    // After the first repeat the timer goes over from the long first delay to the shorter
    // interval.
    QCOMPARE(timer->interval(), TvxControlButton::RepeatInterval);
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    QCOMPARE(m_spin->position(), 13);

    QTest::mouseRelease(up, Qt::LeftButton);
    QVERIFY(!up->isPressed());
    QVERIFY(!timer->isActive());
    // A timeout that arrives after the release must not move the value any more.
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    QCOMPARE(m_spin->position(), 13);

    // A second press starts with the long delay again.
    QTest::mousePress(up, Qt::LeftButton);
    QCOMPARE(timer->interval(), TvxControlButton::FirstRepeatDelay);
    QTest::mouseRelease(up, Qt::LeftButton);

    // The real timer: held down, the value keeps rising.
    QTest::mousePress(up, Qt::LeftButton);
    // The two presses since 13 have brought the value to 15, so 17 takes two real timeouts. The
    // check is for at least 17, as the value may run past it between two looks.
    QTRY_VERIFY_WITH_TIMEOUT(m_spin->position() >= 17, 5000);
    QTest::mouseRelease(up, Qt::LeftButton);
}

void TvxIntSpinTest::readOnlyRefusesTheUser_data()
{
    QTest::addColumn<Input>("input");
    QTest::newRow("up button") << Input::UpButton;
    QTest::newRow("page up") << Input::PageUp;
    QTest::newRow("up key") << Input::KeyUp;
    QTest::newRow("ctrl page down") << Input::CtrlPageDown;
    QTest::newRow("wheel") << Input::WheelForward;
    QTest::newRow("drag") << Input::DragUp3;
}

void TvxIntSpinTest::readOnlyRefusesTheUser()
{
    QFETCH(Input, input);
    m_spin->setRange(0, 100);
    // 10 lies inside the range, so each gesture in the table would move it if it were let through.
    m_spin->setPosition(10);
    m_spin->setReadOnly(true);
    apply(input);
    QCOMPARE(m_spin->position(), 10);
    // The program still sets it.
    m_spin->setPosition(30);
    QCOMPARE(m_spin->position(), 30);
}

void TvxIntSpinTest::enteringFocusesTheBoxAndSelectsAll()
{
    m_spin->setRange(0, 1000);
    m_spin->setPosition(123);
    // The focus has to start outside, or there would be no entering to report.
    m_other->setFocus();
    QSignalSpy entered(m_spin, &TvxIntSpin::entered);
    m_spin->setFocus(Qt::OtherFocusReason);
    QVERIFY(m_spin->edit()->hasFocus());
    QCOMPARE(m_spin->edit()->selectedText(), QStringLiteral("123"));
    // The focus is set on the spin edit and ends up in its box, yet this counts as one entry and
    // not two.
    QCOMPARE(entered.count(), 1);
}

void TvxIntSpinTest::clickingIntoTheBoxSelectsItsText()
{
    m_spin->setRange(0, 1000);
    m_spin->setPosition(123);
    m_other->setFocus();
    TvxIntEdit *edit = m_spin->edit();
    const QPoint inside(4, edit->height() / 2);
    QTest::mouseClick(edit, Qt::LeftButton, {}, inside);
    QVERIFY(edit->hasFocus());
    // A click normally places the cursor and drops the selection; the click that brings the focus
    // has to leave the whole text selected.
    QCOMPARE(edit->selectedText(), QStringLiteral("123"));
    // Typing replaces the value.
    QTest::keyClicks(edit, QStringLiteral("45"));
    // Enter takes the text but leaves the focus in the box, which makes the next click an ordinary
    // one.
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(m_spin->position(), 45);
    // A click into the box that has the focus places the cursor as usual.
    QTest::mouseClick(edit, Qt::LeftButton, {}, inside);
    QVERIFY(!edit->hasSelectedText());
}

void TvxIntSpinTest::focusOutline()
{
    m_spin->setBorderStyle(TvxBorderStyle::Single);
    m_spin->setBorderColor(QColor(0, 0, 128));
    m_spin->setFocusBorderColor(QColor(0, 0, 255));
    m_other->setFocus();
    // The point lies on the frame's left line, halfway down, the same spot the drags start from.
    QCOMPARE(m_spin->grab().toImage().pixelColor(0, 10), QColor(0, 0, 128));
    m_spin->setFocus();
    QCOMPARE(m_spin->grab().toImage().pixelColor(0, 10), QColor(0, 0, 255));
    m_other->setFocus();
    // Checked once more after the focus has left, so that the outline is seen to change back.
    QCOMPARE(m_spin->grab().toImage().pixelColor(0, 10), QColor(0, 0, 128));
}

void TvxIntSpinTest::layoutFollowsSizeAndSuffix()
{
    // Single border without the 3-D look: a frame one pixel wide.
    m_spin->setBorderStyle(TvxBorderStyle::Single);
    // The buttons are 21 wide at the right edge, 80 - 21 = 59. They cover rows 0 to 9 and 11 to
    // 20, which leaves row 10 between them.
    QCOMPARE(m_spin->upButton()->geometry(), QRect(59, 0, 21, 10));
    QCOMPARE(m_spin->downButton()->geometry(), QRect(59, 11, 21, 10));
    QCOMPARE(m_spin->edit()->geometry(), QRect(1, 2, 80 - 21 - 2 - 2, 21 - 2 - 1));

    m_spin->setSuffix(QStringLiteral("с"));
    // Measured with the box's own font, so the expected width holds for whatever font the machine
    // has.
    const int suffix = m_spin->edit()->fontMetrics().horizontalAdvance(QStringLiteral("с"));
    QCOMPARE(m_spin->edit()->width(), 80 - 21 - suffix - 2 - 2);

    m_spin->setCtrl3D(true);
    // The 3-D frame is one pixel wider, which moves the corner of the box from (1, 2) to (2, 3).
    QCOMPARE(m_spin->edit()->geometry().topLeft(), QPoint(2, 3));
}

} // namespace Rlg

QTEST_MAIN(Rlg::TvxIntSpinTest)
#include "tvxintspin_test.moc"
