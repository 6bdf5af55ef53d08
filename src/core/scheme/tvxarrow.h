#pragma once

// TvxArrow: a trajectory on the scheme, a polyline with rounded inner corners
// and optional arrow heads at its ends. It owns its point list, which holds
// the geometry; the trajectory adds the object protocol (flags, drawing
// modes, hit testing, the drag protocol) and the edits the editor and the
// canvas's keys and mouse perform. A trajectory has at least two points:
// every way of creating one adds two or more, and DeletePoint refuses to go
// below two.

#include "core/scheme/tvxarrowpoints.h"
#include "core/scheme/tvxschemeobject.h"

namespace Rlg {

class TvxArrow : public TvxSchemeObject
{
public:
    static constexpr int ArrowClassCode = 100;

    TvxArrow();
    ~TvxArrow() override;

    std::unique_ptr<TvxSchemeObject> NewInstance() const override;
    // Takes the source's points, line, heads and head template.
    void Assign(const TvxSchemeObject &source) override;

    TvxArrowPoints &Points() { return m_points; }
    const TvxArrowPoints &Points() const { return m_points; }

    SchemeRect GetBounds() const override;
    // Fits the trajectory into rect (ScaleTo).
    void SetBounds(const SchemeRect &rect) override;
    // Also drops the point selection when deselected.
    void SetSelected(bool selected) override;
    int ClassCode() const override;

    // When shown: the grey shadow (only while the painter composes by plain
    // copying), the line and heads, and the markers and handles when selected.
    void Draw(QPainter &painter) override;
    // The line and heads, and the markers and handles when selected, all in
    // color, without shadow or antialiasing.
    void DrawInColor(QPainter &painter, const QColor &color) override;
    // The line and heads inverted, without shadow or markers.
    void DrawDragImage(QPainter &painter) override;

    void LoadFromStream(BinaryReader &reader) override;
    void SaveToStream(BinaryWriter &writer, bool withView = true) const override;

    // A handle number (4 to 11); else HitPoint when selected and on a point;
    // else HitNone.
    int HitTest(QPoint p) const override;

    // Page Up or numpad 3: FlipVertical; Page Down or numpad 9:
    // FlipHorizontal; numpad 5: Reverse. With Ctrl+Shift: the arrows (numpad
    // 4, 6, 8, 2) move the selected point by one pixel within clientRect;
    // Insert (numpad 0) inserts and Delete (numpad decimal point) deletes a
    // point; plus (numpad plus, "=") and minus (numpad minus, "_") change the
    // radius by one.
    bool KeyDown(const SchemeRect &clientRect, int key, Qt::KeyboardModifiers modifiers) override;
    // A left press with nothing else held on a selected trajectory selects the
    // point under pos (none when there is none).
    void MouseDown(Qt::MouseButton button,
                   Qt::MouseButtons buttons,
                   Qt::KeyboardModifiers modifiers,
                   QPoint pos) override;
    // While a point is selected: the left button alone drags it within
    // clientRect; Alt with the left button sets its radius to the distance
    // from its vertex to pos.
    void MouseMove(const SchemeRect &clientRect,
                   Qt::MouseButtons buttons,
                   Qt::KeyboardModifiers modifiers,
                   QPoint pos) override;

    void MoveBy(int dx, int dy) override;

    // Edits of the editor. The first four fire OnChange; the last two are
    // drag steps and draw the drag outline on the canvas.
    // A new point halfway to the previous point (to the next one for the
    // first point) becomes the selected point.
    void InsertPoint();
    // Deletes the selected point; refused with a beep (OnBeep) when no point
    // is selected or only two are left.
    void DeletePoint();
    void FlipVertical();
    void FlipHorizontal();
    void Reverse();
    // Moves the selected point to (x, y), kept half a marker inside rect.
    void MoveSelectedPoint(const SchemeRect &rect, int x, int y);
    // Changes the selected point's radius by delta.
    void ChangeRadius(int delta);

private:
    TvxArrowPoints m_points;
};

} // namespace Rlg
