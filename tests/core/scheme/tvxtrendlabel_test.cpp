/*
 * Checks how a scheme label's box follows its text. Setting the text or the bounds does not
 * measure anything; fitting to a font, or drawing with a painter, then works out right and bottom
 * from left and top as the text's size plus 6 pixels. The tests start from makeLabel(), whose box
 * has no size yet, and compute expected widths from the font in use, so no glyph width is written
 * down.
 */
#include "core/scheme/tvxtrendlabel.h"

#include "core/rlgerror.h"
#include "core/scheme/tvxarrow.h"
#include "schemetestsupport.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace Rlg {
namespace {

TEST(TvxTrendLabel, Construction)
{
    TvxTrendLabel label;
    EXPECT_EQ(label.Text(), QStringLiteral("Test"));
    EXPECT_EQ(label.Box(), (SchemeRect{0, 0, 50, 50}));
    EXPECT_EQ(label.ClassCode(), 200);
    EXPECT_EQ(label.Flags(), 3);
}

// Left and top stay put while right and bottom move: an advance of 20 and a height of 13 would
// give 30, 40, 56, 59.
TEST(TvxTrendLabel, FitToTextFollowsTheFont)
{
    const QFontMetrics metrics(testFont());
    auto label = makeLabel(QStringLiteral("12з"), 30, 40);
    label->FitToText(metrics);
    EXPECT_EQ(label->Box(),
              (SchemeRect{30,
                          40,
                          30 + metrics.horizontalAdvance(QStringLiteral("12з")) + 6,
                          40 + metrics.height() + 6}));
    // Without a canvas FitToText() does nothing.
    label->SetBounds({30, 40, 0, 0});
    label->FitToText();
    EXPECT_EQ(label->Box(), (SchemeRect{30, 40, 0, 0}));
}

TEST(TvxTrendLabel, EmptyTextKeepsAPickableBox)
{
    auto label = makeLabel(QString(), 10, 10);
    label->FitToText(QFontMetrics(testFont()));
    EXPECT_EQ(label->Box().width(), 6);
    EXPECT_EQ(label->HitTest({10, 10}), TvxSchemeObject::HitBody);
    EXPECT_EQ(label->HitTest({15, 12}), TvxSchemeObject::HitBody);
    // The box runs from 10 to 16 and its right edge is exclusive: x = 15 still hits, x = 16
    // misses.
    EXPECT_EQ(label->HitTest({16, 12}), TvxSchemeObject::HitNone);

    QImage map(40, 40, QImage::Format_RGB32);
    map.fill(Qt::black);
    QPainter painter(&map);
    painter.setFont(testFont());
    label->DrawInColor(painter, QColor(9, 9, 9));
    painter.end();
    EXPECT_EQ(map.pixel(12, 12), qRgb(9, 9, 9));
}

TEST(TvxTrendLabel, SizeFollowsTheTextAtTheNextDrawing)
{
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(testFont());
    auto label = makeLabel(QStringLiteral("1"), 5, 5);
    label->Draw(painter);
    const int narrow = label->Box().width();
    // A new text does not redraw; the box changes when the label is drawn.
    label->SetText(QStringLiteral("111"));
    EXPECT_EQ(label->Box().width(), narrow);
    // A resize from the canvas is undone by the next drawing too.
    label->SetBounds({5, 5, 90, 90});
    label->Draw(painter);
    EXPECT_EQ(label->Box().width(),
              painter.fontMetrics().horizontalAdvance(QStringLiteral("111")) + 6);
    // The bounds set above were 85 high (5 to 90), so a smaller height shows that the drawing
    // refitted this direction too.
    EXPECT_LT(label->Box().height(), 85);
}

TEST(TvxTrendLabel, MoveByAndAssign)
{
    auto label = makeLabel(QStringLiteral("2а"), 10, 20);
    label->MoveBy(5, -5);
    EXPECT_EQ(label->Box().left, 15);
    EXPECT_EQ(label->Box().top, 15);
    label->SetShown(false);
    label->SetSelected(true);
    TvxTrendLabel copy;
    copy.Assign(*label);
    EXPECT_EQ(copy.Text(), label->Text());
    EXPECT_EQ(copy.Box(), label->Box());
    // Assign() carries the hidden state over but leaves the selection behind.
    EXPECT_FALSE(copy.Shown());
    EXPECT_FALSE(copy.Selected());
    TvxArrow arrow;
    EXPECT_THROW(copy.Assign(arrow), RlgError);
}

TEST(TvxTrendLabel, FarAwayBoxIsNeitherDrawnNorOverflowing)
{
    // The left edge is 47 below the largest int, so the later move by 1000 would leave the int
    // range.
    auto label = makeLabel(QStringLiteral("1"), 2147483600, -2147483600);
    QImage image(50, 50, QImage::Format_RGB32);
    image.fill(Qt::white);
    // QImage shares its pixels until one copy is written to; painting on image detaches it and
    // this copy stays white.
    const QImage before = image;
    QPainter painter(&image);
    painter.setFont(testFont());
    label->Draw(painter);
    label->DrawInColor(painter, Qt::red);
    label->DrawDragImage(painter);
    label->MoveBy(1000, -1000);
    painter.end();
    EXPECT_EQ(image, before);
}

} // namespace
} // namespace Rlg
