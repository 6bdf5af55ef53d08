// The scheme canvas: its objects, selection, painting, drag protocol and
// zoom.

#include "ui/scheme/tvxcrscheme.h"

#include "core/scheme/scheme.h"
#include "core/scheme/tvxschemeobject.h"

#include <QApplication>
#include <QPainter>
#include <QScopeGuard>

#include <cmath>

namespace Rlg {

namespace {

// Ends an update also when the code inside throws.
class UpdateGuard
{
public:
    explicit UpdateGuard(TvxCRScheme &canvas)
        : m_canvas(canvas)
    {
        m_canvas.BeginUpdate();
    }
    // With nested guards only the outermost one brings the count to 0 and repaints.
    ~UpdateGuard() { m_canvas.EndUpdate(); }
    Q_DISABLE_COPY_MOVE(UpdateGuard)

private:
    TvxCRScheme &m_canvas;
};

} // namespace

TvxCRScheme::TvxCRScheme(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CRScheme"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // paintEvent covers the whole widget with the frame, so Qt need not erase the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(ClientSide, ClientSide);
    // The frame and its painter must exist before Paint, which returns at once without a painter.
    rebuildFrame();
    Paint();
}

TvxCRScheme::~TvxCRScheme()
{
    // Takes the painter and the hooks, which capture this canvas, away from objects that live on
    // in the scheme.
    setScheme(nullptr);
}

// The old scheme's objects are released while m_scheme still points to it. The selection is reset
// without selected() being emitted.
void TvxCRScheme::setScheme(Scheme *scheme)
{
    if (m_scheme) {
        for (int i = 0; i < m_scheme->objectCount(); ++i) {
            release(m_scheme->object(i));
        }
        // The selection is the canvas's; the scheme keeps no selected object.
        if (m_selected && m_scheme->indexOf(m_selected) >= 0) {
            m_selected->SetSelected(false);
        }
    }
    m_scheme = scheme;
    m_selected = nullptr;
    m_dragging = false;
    m_hitCode = 0;
    if (m_scheme) {
        for (int i = 0; i < m_scheme->objectCount(); ++i) {
            adopt(m_scheme->object(i));
        }
    }
    // The renderer gets the new picture at once, and only the composing is put off. The pending
    // mark stays until a Paint really runs, so a call during an update does not lose it.
    if (m_deferHiddenPaint && !isVisible()) {
        m_renderer.setPicture(m_scheme ? m_scheme->background() : QImage());
        m_paintPending = true;
    } else {
        refreshBackground();
    }
}

void TvxCRScheme::catchUpPaint()
{
    if (m_paintPending) {
        Paint();
    }
}

void TvxCRScheme::refreshBackground()
{
    m_renderer.setPicture(m_scheme ? m_scheme->background() : QImage());
    Paint();
}

void TvxCRScheme::SetEditable(bool editable)
{
    m_renderer.setEditable(editable);
    // Needed when editing is turned on, because the hit map is composed only by a Paint of an
    // editable canvas.
    Paint();
}

void TvxCRScheme::adopt(TvxSchemeObject *object)
{
    // An object added during an update gets no painter yet. EndUpdate hands it out when the count
    // returns to 0.
    object->SetCanvas(m_updateCount > 0 ? nullptr : m_canvas.get());
    object->OnDragStart = [this](TvxSchemeObject *sender) {
        StartDrag(sender);
    };
    object->OnDragMove = [this](TvxSchemeObject *sender) {
        ContinueDrag(sender);
    };
    object->OnChange = [this](TvxSchemeObject *sender) {
        EndEdit(sender);
    };
    object->OnBeep = [] {
        QApplication::beep();
    };
}

// Undoes adopt in full: a hook added there must be cleared here, or it would go on calling this
// canvas.
void TvxCRScheme::release(TvxSchemeObject *object)
{
    object->SetCanvas(nullptr);
    object->OnDragStart = nullptr;
    object->OnDragMove = nullptr;
    object->OnChange = nullptr;
    object->OnBeep = nullptr;
}

void TvxCRScheme::handCanvasToObjects(QPainter *canvas)
{
    if (!m_scheme) {
        return;
    }
    for (int i = 0; i < m_scheme->objectCount(); ++i) {
        m_scheme->object(i)->SetCanvas(canvas);
    }
}

// The scheme takes ownership and the returned pointer only refers to the object. Without a scheme
// the object passed in is destroyed on return.
TvxSchemeObject *TvxCRScheme::AddObject(std::unique_ptr<TvxSchemeObject> object, int row)
{
    if (!m_scheme || !object) {
        return nullptr;
    }
    TvxSchemeObject *added = m_scheme->addObject(std::move(object), row);
    adopt(added);
    return added;
}

void TvxCRScheme::RemoveObject(TvxSchemeObject *object)
{
    if (!m_scheme || !object || m_scheme->indexOf(object) < 0) {
        return;
    }
    // The selection is dropped before the object is destroyed, so m_selected never points to freed
    // memory here.
    if (m_selected == object) {
        m_selected = nullptr;
    }
    m_scheme->deleteObject(object);
}

void TvxCRScheme::DeleteObject(TvxSchemeObject *object)
{
    if (!object) {
        return;
    }
    RemoveObject(object);
    Paint();
    // Null is sent because the object no longer exists.
    emit changed(nullptr);
}

void TvxCRScheme::SendToBack(TvxSchemeObject *object)
{
    reorder(object, true);
}

void TvxCRScheme::BringToFront(TvxSchemeObject *object)
{
    reorder(object, false);
}

void TvxCRScheme::reorder(TvxSchemeObject *object, bool toBack)
{
    if (!m_scheme || !object) {
        return;
    }
    if (toBack) {
        m_scheme->sendToBack(object);
    } else {
        m_scheme->bringToFront(object);
    }
    Paint();
    emit reordered(m_selected);
}

void TvxCRScheme::Select(TvxSchemeObject *object)
{
    if (object == m_selected) {
        return;
    }
    // While the guard holds, the objects have no painter, so changing both selection marks draws
    // nothing. The single repaint comes when the guard ends, after the handlers of selected() have
    // run.
    UpdateGuard update(*this);
    if (m_selected) {
        m_selected->SetSelected(false);
    }
    m_selected = object;
    if (m_selected) {
        m_selected->SetSelected(true);
    }
    emit selected();
}

void TvxCRScheme::Clear()
{
    if (m_scheme) {
        m_scheme->clearObjects();
    }
    // clearObjects has destroyed the selected object, so the pointer must go before Paint uses it.
    m_selected = nullptr;
    m_dragging = false;
    Paint();
    emit changed(nullptr);
}

void TvxCRScheme::BeginUpdate()
{
    ++m_updateCount;
    handCanvasToObjects(nullptr);
}

void TvxCRScheme::EndUpdate()
{
    // An EndUpdate without a BeginUpdate leaves the count at 0 instead of making it negative, and
    // still repaints.
    if (m_updateCount > 0) {
        --m_updateCount;
    }
    if (m_updateCount == 0) {
        handCanvasToObjects(m_canvas.get());
        Paint();
    }
}

int TvxCRScheme::ObjectCount() const
{
    return m_scheme ? m_scheme->objectCount() : 0;
}

TvxSchemeObject *TvxCRScheme::Objects(int index) const
{
    return m_scheme ? m_scheme->object(index) : nullptr;
}

int TvxCRScheme::IndexOf(const TvxSchemeObject *object) const
{
    return m_scheme ? m_scheme->indexOf(object) : -1;
}

TvxSchemeObject *TvxCRScheme::ObjectAt(QPoint schemePoint)
{
    if (!m_scheme) {
        return nullptr;
    }
    // Picking reads the hit map, which a deferred scheme does not have until it is painted.
    catchUpPaint();
    return m_renderer.ObjectAt(*m_scheme, schemePoint);
}

void TvxCRScheme::dropStaleSelection()
{
    // The rows of a deleted direction take their objects with them; a
    // selection among them must not outlive them.
    if (m_selected && (!m_scheme || m_scheme->indexOf(m_selected) < 0)) {
        m_selected = nullptr;
        m_dragging = false;
    }
}

void TvxCRScheme::Paint()
{
    if (m_updateCount > 0 || !m_canvas) {
        return;
    }
    {
        // The handler runs as inside an update, so nothing it does paints;
        // the count is lowered again without the repaint of EndUpdate.
        ++m_updateCount;
        const auto lower = qScopeGuard([this] { --m_updateCount; });
        emit this->painting();
    }
    m_paintPending = false;
    // Comes after painting(), whose handlers may have removed objects from the scheme.
    dropStaleSelection();
    QPainter &painter = *m_canvas;
    painter.save();
    // A drag may have left the painter inverting. The picture needs normal drawing, and restore()
    // then brings the drag's mode back.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // At the scheme's own size the picture is drawn pixel for pixel, as the
    // report pictures are; enlarged, lines and the plan are smoothed.
    const bool enlarged = painter.worldTransform().m11() > 1.0;
    painter.setRenderHint(QPainter::Antialiasing, enlarged);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, enlarged);
    m_renderer.paintBackground(painter);
    if (m_scheme) {
        if (Editable()) {
            m_renderer.paintHitMap(*m_scheme, m_selected);
        }
        painter.setFont(m_renderer.panel().font);
        m_renderer.paintObjects(painter, *m_scheme, m_selected);
    } else if (Editable()) {
        const Scheme empty;
        m_renderer.paintHitMap(empty, nullptr);
    }
    painter.restore();
    update();
    emit painted();
}

// Under exclusive or, drawing the same outline twice restores the pixels beneath, so a drag step
// needs no repaint of the scheme.
void TvxCRScheme::setInverting(bool inverting)
{
    if (m_canvas) {
        m_canvas->setCompositionMode(inverting ? QPainter::RasterOp_SourceXorDestination
                                               : QPainter::CompositionMode_SourceOver);
    }
}

void TvxCRScheme::StartDrag(TvxSchemeObject *object)
{
    if (m_dragging || !m_selected || !object) {
        return;
    }
    // The picture without the object; its outline is drawn over it.
    object->SetShown(false);
    Paint();
    object->SetShown(true);
    m_dragging = true;
    setInverting(true);
}

void TvxCRScheme::ContinueDrag(TvxSchemeObject *object)
{
    if (!object) {
        return;
    }
    setInverting(true);
    // Erases the outline of the previous step.
    drawOutline(object);
    update();
}

// Listeners of changed() run before the repaint, so the picture includes what they alter.
// Dragging() remains true until both are done.
void TvxCRScheme::EndEdit(TvxSchemeObject *object)
{
    setInverting(false);
    emit changed(object);
    Paint();
    m_dragging = false;
}

void TvxCRScheme::Duplicate(TvxSchemeObject *object)
{
    if (m_dragging || !object || !m_scheme) {
        return;
    }
    TvxSchemeObject *copy = AddObject(object->Clone());
    copy->SetData(nullptr);
    object->SetSelected(false);
    // Set directly and not through Select, which would emit selected() and repaint with the copy
    // still shown.
    m_selected = copy;
    copy->SetSelected(true);
    // As a drag start: the picture shows the source, the copy only as the
    // outline that follows.
    copy->SetShown(false);
    Paint();
    copy->SetShown(true);
    m_dragging = true;
    setInverting(true);
}

// Each axis is judged alone, in 64 bits so that the sums cannot overflow. With left at 5, a dx of
// -2 leaves 1 and is kept, while -4 gives -1 and becomes 1. With right at 190, a dx of 10 gives
// 202 against 200 and becomes -1. The left and top edges are tested first and win if both sides
// are too close.
QPoint TvxCRScheme::ClampDelta(const TvxSchemeObject *object, int dx, int dy) const
{
    const SchemeRect r = object->GetBounds();
    const SchemeRect c = clientRect();
    if (qint64(r.left) + dx - ClampMargin <= c.left) {
        dx = 1;
    } else if (qint64(r.right) + dx + ClampMargin >= c.right) {
        dx = -1;
    }
    if (qint64(r.top) + dy - ClampMargin <= c.top) {
        dy = 1;
    } else if (qint64(r.bottom) + dy + ClampMargin >= c.bottom) {
        dy = -1;
    }
    return {dx, dy};
}

// Each edge is limited on its own, so a rectangle reaching over an edge is cut and not shifted: a
// right of 205 becomes 200 and left stays.
SchemeRect TvxCRScheme::ClipToClient(SchemeRect rect) const
{
    const SchemeRect c = clientRect();
    rect.left = std::max(rect.left, c.left);
    rect.top = std::max(rect.top, c.top);
    rect.right = std::min(rect.right, c.right);
    rect.bottom = std::min(rect.bottom, c.bottom);
    return rect;
}

void TvxCRScheme::dragStepOf(TvxSchemeObject *object)
{
    if (m_dragging) {
        ContinueDrag(object);
    } else {
        StartDrag(object);
    }
}

void TvxCRScheme::drawOutline(TvxSchemeObject *object)
{
    if (m_canvas && m_updateCount == 0) {
        object->DrawDragImage(*m_canvas);
    }
}

// The order matters: the old outline is erased at the old place, the object moves, and the outline
// is drawn at the new one. Inverting is then switched off, and ContinueDrag turns it on again for
// the next step.
void TvxCRScheme::MoveObject(TvxSchemeObject *object, int dx, int dy)
{
    if (!object) {
        return;
    }
    dragStepOf(object);
    const QPoint delta = ClampDelta(object, dx, dy);
    object->MoveBy(delta.x(), delta.y());
    drawOutline(object);
    setInverting(false);
    update();
}

void TvxCRScheme::ResizeObject(TvxSchemeObject *object, int dx, int dy)
{
    if (!object) {
        return;
    }
    dragStepOf(object);
    SchemeRect r = object->GetBounds();
    // Only the right and bottom edges follow the mouse. The top left corner stays, apart from the
    // clipping.
    r.right += dx;
    r.bottom += dy;
    object->SetBounds(ClipToClient(r));
    drawOutline(object);
    update();
}

void TvxCRScheme::setZoom(double zoom)
{
    // The side is a whole number of pixels and the zoom is recomputed from it: 1.333 gives 266.6,
    // so 267 pixels and a zoom of 1.335. A request that leads to the present side does nothing and
    // emits nothing.
    const int side = qRound(ClientSide * std::clamp(zoom, MinZoom, MaxZoom));
    if (side == width() && side == height()) {
        return;
    }
    // The size is set first because rebuildFrame takes the frame's pixels from width(). The new
    // frame is blank until Paint.
    setFixedSize(side, side);
    m_zoom = double(side) / ClientSide;
    rebuildFrame();
    Paint();
    emit zoomChanged(m_zoom);
}

// The zoom need not be one of the steps: from 1.335 the next is 1.5 upwards and 1.25 downwards.
// The tolerance keeps a zoom that differs from a step only by rounding from being given that same
// step.
double TvxCRScheme::nextZoom(double zoom, bool larger)
{
    constexpr double Tolerance = 1e-6;
    if (larger) {
        for (const double step : ZoomSteps) {
            if (step > zoom + Tolerance) {
                return step;
            }
        }
    } else {
        for (auto it = ZoomSteps.rbegin(); it != ZoomSteps.rend(); ++it) {
            if (*it < zoom - Tolerance) {
                return *it;
            }
        }
    }
    return zoom;
}

QPoint TvxCRScheme::schemePoint(QPointF widgetPos) const
{
    // Rounds down and not towards zero: at zoom 2 a position of -1 is -0.5 and gives -1, outside
    // the scheme, where truncation would give pixel 0.
    return QPoint(int(std::floor(widgetPos.x() / m_zoom)), int(std::floor(widgetPos.y() / m_zoom)));
}

QSize TvxCRScheme::sizeHint() const
{
    return size();
}

void TvxCRScheme::rebuildFrame()
{
    // The objects lose the old painter before it ends.
    handCanvasToObjects(nullptr);
    // A QPainter must end before its image is replaced, so the old one goes before m_frame is
    // assigned.
    m_canvas.reset();
    const qreal ratio = devicePixelRatioF();
    const int pixels = std::max(1, qRound(width() * ratio));
    m_frame = QImage(pixels, pixels, QImage::Format_RGB32);
    m_frame.fill(m_renderer.panel().color);
    m_canvas = std::make_unique<QPainter>(&m_frame);
    // At zoom 1.5 and pixel ratio 2 the widget is 300 wide, the frame 600, and the scale 3.
    // Objects go on drawing in scheme pixels.
    const double scale = double(pixels) / ClientSide;
    m_canvas->scale(scale, scale);
    m_canvas->setFont(m_renderer.panel().font);
    if (m_updateCount == 0) {
        handCanvasToObjects(m_canvas.get());
    }
}

void TvxCRScheme::paintEvent(QPaintEvent *)
{
    // The new frame matches this width, so the update() inside Paint leads to one more paint event
    // and not to an endless series.
    if (qRound(width() * devicePixelRatioF()) != m_frame.width()) {
        // Moved to a screen of another pixel ratio.
        rebuildFrame();
        Paint();
    }
    QPainter painter(this);
    // The target is in widget units and the frame in device pixels, so the frame is shown at its
    // full resolution.
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(size())), m_frame);
}

} // namespace Rlg
