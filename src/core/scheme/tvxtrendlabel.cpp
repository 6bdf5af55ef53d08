/*
 * Holds one text and its box, paints them in three ways and reads and writes them as a record. The
 * three painting methods refit the box with the painter's font before using it, so painting
 * changes the label's state. Draw and DrawDragImage then share drawContent, which relies on that
 * fit to centre the text. Between paintings, GetBounds and HitTest answer from the box as last
 * fitted, set or moved.
 */
#include "core/scheme/tvxtrendlabel.h"

#include "core/bytes/binaryreader.h"
#include "core/bytes/binarywriter.h"
#include "core/bytes/cp1251.h"
#include "core/scheme/schemecolors.h"
#include "core/scheme/schemenumerics.h"
#include "core/scheme/schemepainting.h"

#include <QFontMetrics>
#include <QPainter>

namespace Rlg {

TvxTrendLabel::TvxTrendLabel() = default;

TvxTrendLabel::~TvxTrendLabel() = default;

std::unique_ptr<TvxSchemeObject> TvxTrendLabel::NewInstance() const
{
    return std::make_unique<TvxTrendLabel>();
}

void TvxTrendLabel::Assign(const TvxSchemeObject &source)
{
    // The pointer form of the cast gives null for another kind of object, which is then left to
    // the base class. The selection is not copied here.
    const auto *label = dynamic_cast<const TvxTrendLabel *>(&source);
    if (!label) {
        TvxSchemeObject::Assign(source);
        return;
    }
    m_box = label->m_box;
    m_text = label->m_text;
    SetCanvas(label->Canvas());
    SetShown(label->Shown());
    SetSpareFlag(label->SpareFlag());
}

void TvxTrendLabel::FitToText(const QFontMetrics &metrics)
{
    // Added in 64 bits, so a left edge near the int32 limit cannot overflow before wrap32. With
    // left 100 and a text 40 wide, right becomes 100 + 40 + 6 = 146.
    m_box.right = wrap32(qint64(m_box.left) + metrics.horizontalAdvance(m_text) + TextPadding);
    m_box.bottom = wrap32(qint64(m_box.top) + metrics.height() + TextPadding);
}

void TvxTrendLabel::FitToText()
{
    if (QPainter *canvas = Canvas()) {
        FitToText(canvas->fontMetrics());
    }
}

SchemeRect TvxTrendLabel::GetBounds() const
{
    return m_box;
}

void TvxTrendLabel::SetBounds(const SchemeRect &rect)
{
    // The right and bottom given here last only until the next fit.
    m_box = rect;
}

int TvxTrendLabel::ClassCode() const
{
    return LabelClassCode;
}

void TvxTrendLabel::drawContent(QPainter &painter, const QColor &textColor) const
{
    const QFontMetrics metrics = painter.fontMetrics();
    const int x = m_box.left + (m_box.width() - metrics.horizontalAdvance(m_text)) / 2;
    const int y = m_box.top + (m_box.height() - metrics.height()) / 2;
    painter.setPen(textColor);
    // drawText takes a point on the baseline, hence the ascent added to the top of the text.
    painter.drawText(QPoint(x, y + metrics.ascent()), m_text);
}

void TvxTrendLabel::Draw(QPainter &painter)
{
    if (!Shown()) {
        return;
    }
    // A hidden label has already returned, so its box is not refitted here.
    FitToText(painter.fontMetrics());
    if (!m_box.isDrawable()) {
        return;
    }
    painter.save();
    // The shadow goes first; the box painted over it leaves a two-pixel strip at the right and
    // bottom.
    painter.fillRect(m_box.translated(2, 2).toQRect(), QColor(SchemeColor::Gray));
    if (Selected()) {
        painter.fillRect(m_box.toQRect(), QColor(SchemeColor::InfoBk));
        drawFocusRect(painter, m_box);
    } else {
        drawOutlinedRect(painter, m_box, QColor(SchemeColor::Black), QColor(SchemeColor::InfoBk));
    }
    drawContent(painter, QColor(SchemeColor::Black));
    painter.restore();
}

void TvxTrendLabel::DrawInColor(QPainter &painter, const QColor &color)
{
    FitToText(painter.fontMetrics());
    if (!m_box.isDrawable()) {
        return;
    }
    painter.save();
    // Source mode replaces the pixels instead of blending, even for a translucent colour.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(m_box.toQRect(), color);
    painter.restore();
}

void TvxTrendLabel::DrawDragImage(QPainter &painter)
{
    FitToText(painter.fontMetrics());
    if (!m_box.isDrawable()) {
        return;
    }
    drawXorMask(painter, m_box.toQRect(), [this](QPainter &maskPainter) {
        drawOutlinedRect(maskPainter, m_box, Qt::white, Qt::black);
        drawContent(maskPainter, Qt::white);
    });
}

void TvxTrendLabel::LoadFromStream(BinaryReader &reader)
{
    const qint32 left = reader.readInt32();
    const qint32 top = reader.readInt32();
    // The record has no right or bottom, so both stay 0, even with left at 100, until FitToText
    // runs.
    m_box = {left, top, 0, 0};
    const quint8 length = reader.readUInt8();
    m_text = fromCp1251(reader.readBytes(length));
}

void TvxTrendLabel::SaveToStream(BinaryWriter &writer, bool) const
{
    // A label's record holds no flags.
    writer.writeInt32(m_box.left);
    writer.writeInt32(m_box.top);
    const QByteArray text = toCp1251(m_text);
    // Counted in encoded bytes. A text of 300 bytes gives 44, and just its first 44 bytes follow,
    // so the length always matches what LoadFromStream reads next.
    const quint8 length = quint8(text.size() % 256);
    writer.writeUInt8(length);
    writer.writeBytes(QByteArrayView(text).first(length));
}

int TvxTrendLabel::HitTest(QPoint p) const
{
    return m_box.contains(p) ? HitBody : HitNone;
}

void TvxTrendLabel::MoveBy(int dx, int dy)
{
    m_box = m_box.translated(dx, dy);
}

} // namespace Rlg
