#pragma once

// TvxSchemeObject: the base of everything drawn on the intersection scheme
// (trajectories and direction labels). It keeps the state flags, the drag
// protocol towards the canvas and the hooks the canvas installs. The object
// owns nothing of its surroundings: Data is an opaque tag of the editor (the
// tree row it belongs to) that the object never dereferences, and Canvas is a
// painter the canvas keeps active while it lets the object draw on its own
// (selection changes, drag outlines); with no canvas such drawing is skipped.
// Drawing on request (the renderer, the hit map, the report pictures) takes
// the painter as an argument instead.

#include "core/scheme/schemerect.h"

#include <QColor>
#include <QPoint>
#include <QtGlobal>

#include <functional>
#include <memory>

class QPainter;

namespace Rlg {

class BinaryReader;
class BinaryWriter;

class TvxSchemeObject
{
public:
    // Bits of Flags.
    static constexpr quint8 ShownBit = 0x01;
    static constexpr quint8 SpareBit = 0x02; // kept and stored, read by nothing
    static constexpr quint8 SelectedBit = 0x04;
    static constexpr quint8 InitialFlags = ShownBit | SpareBit;
    // The bits the editor's views set (the colouring shows and hides
    // objects, the user selects them): stored with the object, but no edit.
    static constexpr quint8 ViewBits = ShownBit | SelectedBit;

    // Results of HitTest.
    static constexpr int HitNone = 0;
    static constexpr int HitBody = 1;  // inside a label
    static constexpr int HitPoint = 2; // on a point of the selected trajectory
    static constexpr int HitFirstHandle = 4;
    static constexpr int HitLastHandle = 11;

    using Event = std::function<void(TvxSchemeObject *sender)>;

    TvxSchemeObject() = default;
    virtual ~TvxSchemeObject();
    Q_DISABLE_COPY_MOVE(TvxSchemeObject)

    // A new object of the same class as its constructor leaves it (the
    // virtual constructor).
    virtual std::unique_ptr<TvxSchemeObject> NewInstance() const = 0;
    // The object a stored record of this class code describes: 100 gives a
    // trajectory, 200 a label, any other code null.
    static std::unique_ptr<TvxSchemeObject> CreateByClassCode(int classCode);
    // Copies what the class copies from an object of the same class; throws
    // RlgError for an object of another class.
    virtual void Assign(const TvxSchemeObject &source);
    // NewInstance followed by Assign.
    std::unique_ptr<TvxSchemeObject> Clone() const;

    void *Data() const { return m_data; }
    virtual void SetData(void *node);

    virtual SchemeRect GetBounds() const;
    virtual void SetBounds(const SchemeRect &rect);

    QPainter *Canvas() const { return m_canvas; }
    virtual void SetCanvas(QPainter *canvas);

    quint8 Flags() const { return m_flags; }
    // Takes a stored flags byte over as it is.
    void SetFlags(quint8 flags) { m_flags = flags; }
    bool Shown() const { return m_flags & ShownBit; }
    virtual void SetShown(bool shown);
    bool SpareFlag() const { return m_flags & SpareBit; }
    virtual void SetSpareFlag(bool on);
    bool Selected() const { return m_flags & SelectedBit; }
    // Sets the bit and draws the object on its canvas.
    virtual void SetSelected(bool selected);

    // The class code of the stored record: 0 here, 100 trajectory, 200 label.
    virtual int ClassCode() const;

    // The object as the scheme shows it.
    virtual void Draw(QPainter &painter);
    // The object's pickable pixels in one exact colour (antialiasing off).
    virtual void DrawInColor(QPainter &painter, const QColor &color);
    // The drag outline, combined with the picture by exclusive or, so drawing
    // it twice at the same place restores every pixel.
    virtual void DrawDragImage(QPainter &painter);

    // The rest of the object's record after its class code; reading throws
    // the reader's RlgError when the record is damaged. Without the view,
    // the record holds the object shown and not selected, as every scheme
    // is when a project is installed.
    virtual void LoadFromStream(BinaryReader &reader);
    virtual void SaveToStream(BinaryWriter &writer, bool withView = true) const;

    // HitNone, HitBody, HitPoint or a handle number (4 to 11).
    virtual int HitTest(QPoint p) const;

    // Input the canvas passes on: clientRect is the area points may be moved
    // in. KeyDown returns whether the key did something.
    virtual bool KeyDown(const SchemeRect &clientRect, int key, Qt::KeyboardModifiers modifiers);
    virtual void MouseDown(Qt::MouseButton button,
                           Qt::MouseButtons buttons,
                           Qt::KeyboardModifiers modifiers,
                           QPoint pos);
    virtual void MouseMove(const SchemeRect &clientRect,
                           Qt::MouseButtons buttons,
                           Qt::KeyboardModifiers modifiers,
                           QPoint pos);
    // Ends a drag in progress.
    virtual void MouseUp();

    virtual void MoveBy(int dx, int dy);

    // The drag protocol: true from the first step of an interactive change
    // until the canvas ends it.
    bool Dragging() const { return m_dragging; }
    // Sets Dragging and fires OnDragStart.
    void BeginDrag();
    // Fires OnDragMove while Dragging.
    void DragMove();
    void EndDrag();

    // Installed by the canvas that adopts the object.
    Event OnDragStart;
    Event OnDragMove;
    // An edit complete in itself (a point inserted or deleted, a flip, a
    // reversal) has happened.
    Event OnChange;
    // An edit was refused; the canvas sounds the system's beep.
    std::function<void()> OnBeep;

protected:
    // BeginDrag on the first step of a change, DragMove on every later one.
    void dragStep();
    void drawOnCanvas();
    void drawDragImageOnCanvas();
    void fireChange();
    void beep();

private:
    void *m_data = nullptr;
    QPainter *m_canvas = nullptr;
    quint8 m_flags = InitialFlags;
    bool m_dragging = false;
};

} // namespace Rlg
