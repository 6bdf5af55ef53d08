#pragma once

// TvxTrendLabel: a direction label on the scheme, a small boxed text naming
// the signal its trajectories belong to. Only the box's top-left corner is
// the label's own position; its right and bottom edges follow the text and
// are refitted from the painter's font before every drawing, so the label
// cannot be resized.

#include "core/scheme/tvxschemeobject.h"

#include <QString>

class QFontMetrics;

namespace Rlg {

class TvxTrendLabel : public TvxSchemeObject
{
public:
    static constexpr int LabelClassCode = 200;
    // Space around the text inside the box, both sides together.
    static constexpr int TextPadding = 6;

    TvxTrendLabel();
    ~TvxTrendLabel() override;

    std::unique_ptr<TvxSchemeObject> NewInstance() const override;
    // Takes the box, the text, the canvas and the shown and spare flags.
    void Assign(const TvxSchemeObject &source) override;

    const QString &Text() const { return m_text; }
    // Sets the text without redrawing; the box follows at the next drawing.
    void SetText(const QString &text) { m_text = text; }
    const SchemeRect &Box() const { return m_box; }

    // Right and bottom from the text's size plus the padding.
    void FitToText(const QFontMetrics &metrics);
    // FitToText with the font of the canvas; nothing without a canvas.
    void FitToText();

    SchemeRect GetBounds() const override;
    void SetBounds(const SchemeRect &rect) override;
    int ClassCode() const override;

    // When shown: a grey shadow, the box on the tooltip colour (outlined when
    // not selected, with a focus frame when selected) and the text centred.
    void Draw(QPainter &painter) override;
    // The whole box in color.
    void DrawInColor(QPainter &painter, const QColor &color) override;
    // The box outline and the text, inverted.
    void DrawDragImage(QPainter &painter) override;

    // The label record: left and top as int32, the text length modulo 256 as
    // one byte and the text in Windows-1251. A label read back is shown and
    // not selected.
    void LoadFromStream(BinaryReader &reader) override;
    void SaveToStream(BinaryWriter &writer, bool withView = true) const override;

    // HitBody inside the box, else HitNone.
    int HitTest(QPoint p) const override;
    void MoveBy(int dx, int dy) override;

private:
    void drawContent(QPainter &painter, const QColor &textColor) const;

    QString m_text = QStringLiteral("Test");
    SchemeRect m_box{0, 0, 50, 50};
};

} // namespace Rlg
