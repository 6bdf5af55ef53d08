/*
 * Supplies the neutral behaviour of a scheme object: drawing, streaming, moving and most input
 * handlers do nothing here, and hit tests and bounds come back empty, so a derived class overrides
 * just what it supports. What works already is the flag byte, the drag state and the guarded calls
 * to the hooks. An interactive change calls dragStep repeatedly, and MouseUp closes the sequence
 * so that the next step counts as a first one again.
 */
#include "core/scheme/tvxschemeobject.h"

#include "core/rlgerror.h"
#include "core/scheme/tvxarrow.h"
#include "core/scheme/tvxtrendlabel.h"

namespace Rlg {

TvxSchemeObject::~TvxSchemeObject() = default;

std::unique_ptr<TvxSchemeObject> TvxSchemeObject::CreateByClassCode(int classCode)
{
    switch (classCode) {
    case TvxArrow::ArrowClassCode:
        return std::make_unique<TvxArrow>();
    case TvxTrendLabel::LabelClassCode:
        return std::make_unique<TvxTrendLabel>();
    default:
        return nullptr;
    }
}

// Throws unconditionally, even for two objects of one class, so a class that is to be cloned must
// override it.
void TvxSchemeObject::Assign(const TvxSchemeObject &source)
{
    throw RlgError(
        QStringLiteral("A scheme object of class %1 cannot be assigned to one of class %2")
            .arg(source.ClassCode())
            .arg(ClassCode()));
}

std::unique_ptr<TvxSchemeObject> TvxSchemeObject::Clone() const
{
    std::unique_ptr<TvxSchemeObject> copy = NewInstance();
    // Dispatches to the override of the concrete class; if it throws, the unique_ptr frees the
    // half-filled copy.
    copy->Assign(*this);
    return copy;
}

void TvxSchemeObject::SetData(void *node)
{
    m_data = node;
}

SchemeRect TvxSchemeObject::GetBounds() const
{
    return {};
}

void TvxSchemeObject::SetBounds(const SchemeRect &) {}

void TvxSchemeObject::SetCanvas(QPainter *canvas)
{
    m_canvas = canvas;
}

void TvxSchemeObject::SetShown(bool shown)
{
    // Touches one bit only: hiding an object with the initial flags 0x03 leaves 0x02.
    m_flags = shown ? (m_flags | ShownBit) : (m_flags & ~ShownBit);
}

void TvxSchemeObject::SetSpareFlag(bool on)
{
    m_flags = on ? (m_flags | SpareBit) : (m_flags & ~SpareBit);
}

void TvxSchemeObject::SetSelected(bool selected)
{
    m_flags = selected ? (m_flags | SelectedBit) : (m_flags & ~SelectedBit);
    // Comes after the flag change so that Draw already sees the new state.
    drawOnCanvas();
}

int TvxSchemeObject::ClassCode() const
{
    return 0;
}

void TvxSchemeObject::Draw(QPainter &) {}

void TvxSchemeObject::DrawInColor(QPainter &, const QColor &) {}

void TvxSchemeObject::DrawDragImage(QPainter &) {}

void TvxSchemeObject::LoadFromStream(BinaryReader &) {}

void TvxSchemeObject::SaveToStream(BinaryWriter &, bool) const {}

int TvxSchemeObject::HitTest(QPoint) const
{
    return HitNone;
}

bool TvxSchemeObject::KeyDown(const SchemeRect &, int, Qt::KeyboardModifiers)
{
    return false;
}

void TvxSchemeObject::MouseDown(Qt::MouseButton, Qt::MouseButtons, Qt::KeyboardModifiers, QPoint) {}

void TvxSchemeObject::MouseMove(const SchemeRect &, Qt::MouseButtons, Qt::KeyboardModifiers, QPoint)
{}

void TvxSchemeObject::MouseUp()
{
    if (m_dragging) {
        EndDrag();
    }
}

void TvxSchemeObject::MoveBy(int, int) {}

void TvxSchemeObject::BeginDrag()
{
    // Set before the hook runs, so a handler that asks Dragging() gets true.
    m_dragging = true;
    if (OnDragStart) {
        OnDragStart(this);
    }
}

void TvxSchemeObject::DragMove()
{
    if (m_dragging && OnDragMove) {
        OnDragMove(this);
    }
}

void TvxSchemeObject::EndDrag()
{
    m_dragging = false;
}

// Three steps in a row fire OnDragStart once and then OnDragMove twice.
void TvxSchemeObject::dragStep()
{
    if (m_dragging) {
        DragMove();
    } else {
        BeginDrag();
    }
}

void TvxSchemeObject::drawOnCanvas()
{
    if (m_canvas) {
        Draw(*m_canvas);
    }
}

void TvxSchemeObject::drawDragImageOnCanvas()
{
    if (m_canvas) {
        DrawDragImage(*m_canvas);
    }
}

void TvxSchemeObject::fireChange()
{
    // Calling an empty std::function would throw std::bad_function_call.
    if (OnChange) {
        OnChange(this);
    }
}

void TvxSchemeObject::beep()
{
    if (OnBeep) {
        OnBeep();
    }
}

} // namespace Rlg
