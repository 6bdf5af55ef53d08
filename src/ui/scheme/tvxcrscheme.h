#pragma once

// TvxCRScheme: the canvas on which the intersection scheme is shown and
// edited. It shows a Scheme (owned by the project, never by the canvas) over
// its plan picture, keeps the selection, turns mouse and keys into the
// objects' edits, drags with an inverting outline and picks objects with one
// pixel read of the renderer's hit map.
//
// Every coordinate the canvas hands to the objects, and every value it
// changes, is in the scheme's own 200 by 200 pixels: the zoom (1 to 4 times)
// and the screen's device pixel ratio only scale what is shown. The picture is
// composed at the screen's resolution in the frame image; the canvas painter
// stays active on the frame, and objects draw on it on their own (selection
// marks, drag outlines) whenever no update is in progress. The scheme must
// outlive the canvas or be detached (setScheme(nullptr)) before it goes.

#include "core/scheme/schemerect.h"
#include "core/scheme/schemerenderer.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <memory>

class QPainter;

namespace Rlg {

class Scheme;
class TvxSchemeObject;

class TvxCRScheme : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ClientSide = SchemeRenderer::DefaultClientSide;
    // Kept between an object being dragged and the client area's edge.
    static constexpr int ClampMargin = 2;
    static constexpr double MinZoom = 1.0;
    static constexpr double MaxZoom = 4.0;
    static constexpr std::array<double, 7> ZoomSteps = {1.0, 1.25, 1.5, 2.0, 2.5, 3.0, 4.0};

    explicit TvxCRScheme(QWidget *parent = nullptr);
    ~TvxCRScheme() override;

    Scheme *scheme() const { return m_scheme; }
    // Shows scheme (null: the empty panel), adopts its objects (canvas and
    // hooks) and lets go of the previous scheme's; nothing is selected.
    void setScheme(Scheme *scheme);
    // The scheme's background picture changed: rebuild the background.
    void refreshBackground();

    SchemeRenderer &renderer() { return m_renderer; }
    const SchemeRenderer &renderer() const { return m_renderer; }

    // While editable the canvas keeps a hit map and answers the mouse.
    bool Editable() const { return m_renderer.isEditable(); }
    void SetEditable(bool editable);

    // Adds an object to the scheme (in row, or in none for -1), gives it the
    // canvas and installs its hooks. No repaint.
    TvxSchemeObject *AddObject(std::unique_ptr<TvxSchemeObject> object, int row = -1);
    // Destroys the object (dropping the selection when it is selected). No
    // repaint.
    void RemoveObject(TvxSchemeObject *object);
    // RemoveObject, repaint, changed(). Nothing for null.
    void DeleteObject(TvxSchemeObject *object);
    void SendToBack(TvxSchemeObject *object);
    void BringToFront(TvxSchemeObject *object);
    // Selects object (null: none) and emits selected(); nothing when it is
    // selected already.
    void Select(TvxSchemeObject *object);
    TvxSchemeObject *SelectedObject() const { return m_selected; }
    // Destroys every object of the scheme and emits changed().
    void Clear();

    // Nested: while the count is above 0 nothing draws; the last EndUpdate
    // repaints.
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return m_updateCount; }

    int ObjectCount() const;
    TvxSchemeObject *Objects(int index) const;
    int IndexOf(const TvxSchemeObject *object) const;
    // The object at a point of the scheme; null off the client area, while
    // not editable or on no object.
    TvxSchemeObject *ObjectAt(QPoint schemePoint);

    // Composes the picture anew (and the hit map while editable); nothing
    // while an update is in progress.
    void Paint();

    // On: a scheme set while the canvas is hidden (the editor window closed)
    // is composed only when it is next needed (the canvas shown, given
    // input, asked for its frame or an object), so that swapping projects
    // (undo, redo) costs a hidden editor nothing. Off at first.
    void setDeferHiddenPaint(bool on) { m_deferHiddenPaint = on; }

    // The drag protocol and the edits of the mouse and keys.
    bool Dragging() const { return m_dragging; }
    int HitCode() const { return m_hitCode; }
    void StartDrag(TvxSchemeObject *object);
    void ContinueDrag(TvxSchemeObject *object);
    void EndEdit(TvxSchemeObject *object);
    // A copy of object in no row becomes the selected object and the drag in
    // progress. selected() is not emitted.
    void Duplicate(TvxSchemeObject *object);
    void MoveObject(TvxSchemeObject *object, int dx, int dy);
    void ResizeObject(TvxSchemeObject *object, int dx, int dy);
    // The delta an object may move by: pushed against an edge (within the
    // margin) it creeps back by one pixel instead.
    QPoint ClampDelta(const TvxSchemeObject *object, int dx, int dy) const;
    SchemeRect ClipToClient(SchemeRect rect) const;
    static SchemeRect clientRect() { return {0, 0, ClientSide, ClientSide}; }

    // Zoom: the canvas shows the scheme zoom times as large (1 to 4); its
    // size follows.
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    // The next of ZoomSteps above (larger) or below zoom, or zoom itself at
    // the end of the steps.
    static double nextZoom(double zoom, bool larger);
    // The scheme pixel under a position of the widget.
    QPoint schemePoint(QPointF widgetPos) const;

    // The composed picture at the screen's resolution.
    const QImage &frame()
    {
        catchUpPaint();
        return m_frame;
    }

    QSize sizeHint() const override;

signals:
    // Before every repaint; the canvas is in an update while it runs.
    void painting();
    void painted();
    // The selection changed (OnSelect).
    void selected();
    // An edit was completed (OnChange): a drag or key change ended, an object
    // was deleted, a point inserted or deleted, a trajectory flipped or
    // reversed, the objects cleared. object is the one edited, or null.
    void changed(Rlg::TvxSchemeObject *object);
    // The drawing order changed (OnReOrder); object is the selected object.
    void reordered(Rlg::TvxSchemeObject *object);
    void hintShown();
    void zoomChanged(double zoom);
    // Ctrl with the wheel asks for another zoom; the window decides.
    void zoomRequested(double zoom);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void adopt(TvxSchemeObject *object);
    void release(TvxSchemeObject *object);
    void handCanvasToObjects(QPainter *canvas);
    void reorder(TvxSchemeObject *object, bool toBack);
    // StartDrag on the first step of a change, ContinueDrag on the others.
    void dragStepOf(TvxSchemeObject *object);
    // The object's drag outline on the canvas, unless in an update.
    void drawOutline(TvxSchemeObject *object);
    void rebuildFrame();
    // Composes the picture when a deferred scheme is still to be painted.
    void catchUpPaint();
    void dropStaleSelection();
    void setInverting(bool inverting);
    void hover(QPoint p);
    void dragStep(QPoint p, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    bool handleKey(int key, Qt::KeyboardModifiers modifiers);

    Scheme *m_scheme = nullptr;
    SchemeRenderer m_renderer;
    // Declared after the frame, the painter ends before the frame goes.
    QImage m_frame;
    std::unique_ptr<QPainter> m_canvas;
    TvxSchemeObject *m_selected = nullptr;
    bool m_dragging = false;
    int m_hitCode = 0;
    QPoint m_dragAnchor;
    int m_updateCount = 0;
    bool m_deferHiddenPaint = false;
    bool m_paintPending = false;
    double m_zoom = 1.0;
};

} // namespace Rlg

// The canvas's signals carry the object they concern.
Q_DECLARE_OPAQUE_POINTER(Rlg::TvxSchemeObject *)
Q_DECLARE_METATYPE(Rlg::TvxSchemeObject *)
