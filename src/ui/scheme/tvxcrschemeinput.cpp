// The scheme canvas's input: hover cursors, the mouse's press, drag and
// release, the key table, the zoom wheel and hints.

#include "ui/scheme/tvxcrscheme.h"

#include "core/scheme/schemekeys.h"
#include "core/scheme/tvxschemeobject.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QWheelEvent>

namespace Rlg {

namespace {

// How long a hint stays, in milliseconds.
constexpr int HintHideTimeout = 1000;

// Codes 4 to 11 are the handles, running clockwise from the top left corner, as the edges moved in
// dragStep() show. Opposite handles differ by 4 and share a cursor: 4 (left and top) and 8 (right
// and bottom) both get the falling diagonal.
Qt::CursorShape cursorForHitCode(int hitCode)
{
    switch (hitCode) {
    case TvxSchemeObject::HitPoint:
        return Qt::CrossCursor;
    case 4:
    case 8:
        return Qt::SizeFDiagCursor;
    case 5:
    case 9:
        return Qt::SizeVerCursor;
    case 6:
    case 10:
        return Qt::SizeBDiagCursor;
    case 7:
    case 11:
        return Qt::SizeHorCursor;
    // The remaining codes, 0 among them, make dragStep() move the whole object, so the cursor
    // promises a move.
    default:
        return Qt::SizeAllCursor;
    }
}

// The step of an arrow key (or its numpad twin), or false for another key.
bool arrowStep(int key, Qt::KeyboardModifiers modifiers, int &dx, int &dy)
{
    dx = 0;
    dy = 0;
    if (isKey(key, modifiers, Qt::Key_Left, Qt::Key_4)) {
        dx = -1;
    } else if (isKey(key, modifiers, Qt::Key_Up, Qt::Key_8)) {
        dy = -1;
    } else if (isKey(key, modifiers, Qt::Key_Right, Qt::Key_6)) {
        dx = 1;
    } else if (isKey(key, modifiers, Qt::Key_Down, Qt::Key_2)) {
        dy = 1;
    } else {
        return false;
    }
    return true;
}

} // namespace

// Runs catchUpPaint() before the handlers of the listed events. A hint is finished here and never
// reaches QWidget::event(), which would show the same text with its own duration.
bool TvxCRScheme::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Paint:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::ToolTip:
        catchUpPaint();
        break;
    default:
        break;
    }
    if (event->type() == QEvent::ToolTip) {
        // Emitted before toolTip() is read, so a directly connected slot can still set the text
        // that this hint shows.
        emit hintShown();
        const auto *help = static_cast<QHelpEvent *>(event);
        if (!toolTip().isEmpty()) {
            QToolTip::showText(help->globalPos(), toolTip(), this, QRect(), HintHideTimeout);
        }
        return true;
    }
    return QWidget::event(event);
}

// Leaves in m_hitCode the part of the selected object under the pointer. A press does not compute
// it again, so the code of the last hover decides what the following drag does.
void TvxCRScheme::hover(QPoint p)
{
    TvxSchemeObject *object = ObjectAt(p);
    if (!object) {
        unsetCursor();
        return;
    }
    if (object != m_selected) {
        // Handles count only on the selected object. With code 0, a press that selects this object
        // and a drag that follows move it whole.
        m_hitCode = 0;
        setCursor(Qt::SizeAllCursor);
        return;
    }
    m_hitCode = object->HitTest(p);
    setCursor(cursorForHitCode(m_hitCode));
}

// A left press selects what lies under the pointer and sets the anchor from which the first
// dragStep() measures. Other buttons, and a canvas that is not editable, go to QWidget.
void TvxCRScheme::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !Editable()) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPoint p = schemePoint(event->position());
    TvxSchemeObject *object = ObjectAt(p);
    // Over empty space the object is null and is passed to Select() as well. The code below
    // therefore looks at m_selected again instead of using the object found.
    if (object != m_selected) {
        Select(object);
    }
    if (m_selected) {
        m_dragAnchor = p;
        m_selected->MouseDown(event->button(), event->buttons(), event->modifiers(), p);
    }
    update();
}

// Applies one mouse movement to the selection, which must not be null; mouseMoveEvent() checks
// that. With the anchor at (10, 10) and the pointer at (13, 9), dx is 3 and dy is -1: handle 4
// shifts the left edge by 3 and the top by -1, while code 0 asks for a move by that delta.
void TvxCRScheme::dragStep(QPoint p, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    if (m_hitCode == TvxSchemeObject::HitPoint) {
        m_selected->MouseMove(clientRect(), buttons, modifiers, p);
    } else {
        // Ctrl is looked at only while no drag is under way, so pressing it in the middle of a
        // drag does not make a copy.
        if (!m_dragging) {
            if (modifiers.testFlag(Qt::ControlModifier)) {
                Duplicate(m_selected);
            } else {
                StartDrag(m_selected);
            }
        } else {
            ContinueDrag(m_selected);
        }
        // Read only after Duplicate() or StartDrag() has returned, so the step applies to whatever
        // is selected by then.
        TvxSchemeObject *object = m_selected;
        const int dx = p.x() - m_dragAnchor.x();
        const int dy = p.y() - m_dragAnchor.y();
        if (m_hitCode >= TvxSchemeObject::HitFirstHandle
            && m_hitCode <= TvxSchemeObject::HitLastHandle) {
            SchemeRect r = object->GetBounds();
            // The first switch moves the vertical edges and the second the horizontal ones. A
            // corner code stands in both, a side code in one: 5 changes only the top, 11 only the
            // left.
            switch (m_hitCode) {
            case 4:
            case 10:
            case 11:
                r.left += dx;
                break;
            case 6:
            case 7:
            case 8:
                r.right += dx;
                break;
            default:
                break;
            }
            switch (m_hitCode) {
            case 4:
            case 5:
            case 6:
                r.top += dy;
                break;
            case 8:
            case 9:
            case 10:
                r.bottom += dy;
                break;
            default:
                break;
            }
            object->SetBounds(ClipToClient(r));
        } else {
            const QPoint delta = ClampDelta(object, dx, dy);
            object->MoveBy(delta.x(), delta.y());
        }
        drawOutline(object);
    }
    setInverting(false);
    // The object already holds the earlier steps, so the next delta must count from this point and
    // not from where the button went down.
    m_dragAnchor = p;
}

// Qt sends moves without a pressed button only while mouse tracking is on. Those moves choose the
// hit code; during a left drag hover() is not called, so the code stays the same until the button
// is up.
void TvxCRScheme::mouseMoveEvent(QMouseEvent *event)
{
    if (!Editable()) {
        return;
    }
    const QPoint p = schemePoint(event->position());
    if (!event->buttons().testFlag(Qt::LeftButton)) {
        hover(p);
        return;
    }
    if (m_selected) {
        dragStep(p, event->buttons(), event->modifiers());
        update();
    }
}

void TvxCRScheme::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !Editable()) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Every left click ends as an edit: the picture is composed anew and
    // changed() is emitted, dragged or not.
    TvxSchemeObject *object = m_selected;
    EndEdit(object);
    if (m_selected) {
        m_selected->MouseUp();
    }
}

// Returns whether the key was used. The commands return the object as a bool, so with nothing
// selected the answer is false and keyPressEvent() passes the key on to QWidget.
bool TvxCRScheme::handleKey(int key, Qt::KeyboardModifiers modifiers)
{
    TvxSchemeObject *object = m_selected;
    const Qt::KeyboardModifiers held = actionModifiers(modifiers);
    int dx = 0;
    int dy = 0;
    // Ctrl and Shift together always reach the object.
    if (held != (Qt::ControlModifier | Qt::ShiftModifier)) {
        const bool arrow = arrowStep(key, modifiers, dx, dy);
        if (held == Qt::NoModifier) {
            if (isKey(key, modifiers, Qt::Key_End, Qt::Key_1)) {
                SendToBack(object);
                return object;
            }
            if (isKey(key, modifiers, Qt::Key_Home, Qt::Key_7)) {
                BringToFront(object);
                return object;
            }
            if (arrow) {
                MoveObject(object, dx, dy);
                return object;
            }
            // Insert changes nothing, yet counts as used while an object is selected, so it
            // reaches neither KeyDown() nor QWidget.
            if (isKey(key, modifiers, Qt::Key_Insert, Qt::Key_0)) {
                return object;
            }
            if (isKey(key, modifiers, Qt::Key_Delete) || isKeypadDecimal(key, modifiers)) {
                DeleteObject(object);
                return object;
            }
        } else if (held == Qt::ShiftModifier && arrow) {
            ResizeObject(object, dx, dy);
            return object;
        } else if (held == Qt::ControlModifier && arrow) {
            if (!object) {
                return false;
            }
            // Ctrl with an arrow duplicates without moving. While m_dragging is set, further
            // presses move the selection instead, so a held key need not make a copy at each
            // repeat.
            if (m_dragging) {
                MoveObject(object, dx, dy);
            } else {
                Duplicate(object);
            }
            return true;
        }
    }
    return object && object->KeyDown(clientRect(), key, modifiers);
}

void TvxCRScheme::keyPressEvent(QKeyEvent *event)
{
    if (!Editable() || !handleKey(event->key(), event->modifiers())) {
        QWidget::keyPressEvent(event);
        return;
    }
    update();
}

// Unlike a mouse release, a key release ends an edit only if one is under way, so keys that
// started no change leave the project alone.
void TvxCRScheme::keyReleaseEvent(QKeyEvent *event)
{
    // A held key repeats as presses and releases; the change ends with the
    // last release.
    if (!event->isAutoRepeat() && m_dragging) {
        TvxSchemeObject *object = m_selected;
        EndEdit(object);
        if (m_selected) {
            m_selected->MouseUp();
        }
    }
    QWidget::keyReleaseEvent(event);
}

// Only the sign of the turn counts: deltas of 120 and 240 both ask for one step up. The zoom is
// requested by signal and m_zoom is not changed here. Accepting the event keeps a parent from
// scrolling too, even when the vertical delta is 0 and nothing is emitted.
void TvxCRScheme::wheelEvent(QWheelEvent *event)
{
    if (!event->modifiers().testFlag(Qt::ControlModifier)) {
        QWidget::wheelEvent(event);
        return;
    }
    const int steps = event->angleDelta().y();
    if (steps != 0) {
        emit zoomRequested(nextZoom(m_zoom, steps > 0));
    }
    event->accept();
}

} // namespace Rlg
