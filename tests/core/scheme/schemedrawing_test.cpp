// Pixel tests of the drawing modes of trajectories and labels.

#include "core/scheme/schemecolors.h"
#include "core/scheme/tvxarrow.h"
#include "core/scheme/tvxarrowpoint.h"
#include "core/scheme/tvxtrendlabel.h"
#include "schemetestsupport.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <set>

namespace Rlg {
namespace {

// Pixels of an RGB32 image read back with alpha 255, so the colours compared with them must be
// opaque too.
constexpr QRgb Lime = SchemeColor::Lime;
constexpr QRgb Gray = SchemeColor::Gray;

// Serves both as the surface to draw on and as the expected result where nothing may be drawn.
QImage whiteImage(int side = 100)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

TEST(ArrowDrawing, DrawPaintsShadowThenLine)
{
    auto arrow = makeArrow({{10, 20}, {80, 20}});
    QImage image = whiteImage();
    {
        // The block destroys the painter, and so ends the painting, before the image is examined;
        // the other tests do the same or call end().
        QPainter painter(&image);
        arrow->Draw(painter);
    }
    // The line is three pixels thick around y = 20; its grey shadow shows one
    // pixel below it.
    EXPECT_EQ(image.pixel(40, 20), Lime);
    // Column 40 is far from both ends. The line covers rows 19 to 21 and the shadow, shifted down
    // by one, rows 20 to 22; the line is painted second, so only row 22 stays grey.
    EXPECT_EQ(image.pixel(40, 19), Lime);
    EXPECT_EQ(image.pixel(40, 21), Lime);
    EXPECT_EQ(image.pixel(40, 22), Gray);
    EXPECT_EQ(image.pixel(40, 18), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(40, 23), qRgb(255, 255, 255));
}

TEST(ArrowDrawing, HiddenArrowDrawsNothing)
{
    auto arrow = makeArrow({{10, 20}, {80, 20}});
    arrow->SetShown(false);
    QImage image = whiteImage();
    {
        QPainter painter(&image);
        arrow->Draw(painter);
    }
    EXPECT_EQ(image, whiteImage());
}

TEST(ArrowDrawing, NoShadowUnlessThePainterCopies)
{
    auto arrow = makeArrow({{10, 20}, {80, 20}});
    QImage image = whiteImage();
    {
        QPainter painter(&image);
        // This mode combines source and destination bits with AND. On white it leaves the source
        // colour as it is, so the line still comes out lime and a shadow would show as plain grey.
        painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        arrow->Draw(painter);
    }
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ASSERT_NE(image.pixel(x, y), Gray) << x << "," << y;
        }
    }
    EXPECT_EQ(image.pixel(40, 20), Lime);
}

TEST(ArrowDrawing, SelectedArrowShowsMarkersAndHandles)
{
    // The third number of the middle point is the radius of its arc. The last flag gives the arrow
    // a head at its end.
    auto arrow = makeArrow({{20, 50}, {20, 20, 20}, {70, 20}}, false, true);
    arrow->SetSelected(true);
    arrow->Points().SelectPoint(arrow->Points().Items(1));
    QImage image = whiteImage();
    {
        QPainter painter(&image);
        arrow->Draw(painter);
    }
    // The selected point's marker is blue inside a black ring, the others
    // white; the handles are black squares.
    EXPECT_EQ(image.pixel(20, 20), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(20, 50), qRgb(255, 255, 255));
    // The ring is found three pixels left of the marker's centre: 20 - 3 = 17.
    EXPECT_EQ(image.pixel(17, 50), qRgb(0, 0, 0));
    const SchemeRect handle = arrow->Points().Handle(4);
    // The right and bottom of a rectangle lie outside it, so its last black pixel is at right - 1
    // and bottom - 1.
    EXPECT_EQ(image.pixel(handle.left, handle.top), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(handle.right - 1, handle.bottom - 1), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(handle.right, handle.bottom), qRgb(255, 255, 255));
    // The end head is filled in the line colour, tip at (80, 20).
    EXPECT_EQ(image.pixel(76, 20), Lime);
}

TEST(ArrowDrawing, ArcIsDrawnThroughItsMidpoint)
{
    auto arrow = makeArrow({{20, 80}, {20, 20, 40}, {80, 20}});
    QImage image = whiteImage();
    {
        QPainter painter(&image);
        // DrawLine is called directly to get the bare line, without shadow or markers.
        arrow->Points().DrawLine(painter);
    }
    // The sharp corner's pixel stays empty; the curve passes near the middle
    // of the arc, (60 - 40 / sqrt 2) on both axes.
    EXPECT_EQ(image.pixel(20, 20), qRgb(255, 255, 255));
    int near = 0;
    // The arc has radius 40 around (60, 60), so its middle is at 60 - 28.3 = 31.7 on both axes.
    // Probing from 29 to 35 along the diagonal allows for rounding when the curve is drawn.
    for (int d = -3; d <= 3; ++d) {
        near += image.pixel(32 + d, 32 + d) == Lime;
    }
    EXPECT_GT(near, 0);
}

TEST(ArrowDrawing, DrawInColorUsesOnlyThatColour)
{
    auto arrow = makeArrow({{20, 50}, {20, 20, 20}, {70, 20}}, true, true);
    arrow->SetSelected(true);
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        // Smoothing is switched on to prove that DrawInColor does not use it: a blended edge would
        // add shades between black and (7, 7, 7), and a colour that identifies an object must be
        // exact.
        painter.setRenderHint(QPainter::Antialiasing);
        arrow->DrawInColor(painter, QColor(7, 7, 7));
    }
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            colours.insert(image.pixel(x, y));
        }
    }
    EXPECT_EQ(colours, (std::set<QRgb>{qRgb(0, 0, 0), qRgb(7, 7, 7)}));
    // Line, point markers and handles are all pickable; the line colour is
    // restored.
    EXPECT_EQ(image.pixel(45, 20), qRgb(7, 7, 7));
    EXPECT_EQ(image.pixel(20, 50), qRgb(7, 7, 7));
    const SchemeRect handle = arrow->Points().Handle(8);
    // Two pixels inside the corner, so the handle has to be filled and not just outlined.
    EXPECT_EQ(image.pixel(handle.left + 2, handle.top + 2), qRgb(7, 7, 7));
    EXPECT_EQ(arrow->Points().LineColor(), QColor(Lime));
}

TEST(ArrowDrawing, DragImageTwiceRestoresEveryPixel)
{
    // Arcs, both heads, markers and handles are all present, so parts of the outline meet and
    // overlap.
    auto arrow = makeArrow({{20, 80}, {20, 20, 30}, {80, 20}, {90, 70, 10}, {40, 60}}, true, true);
    arrow->SetSelected(true);
    // On noise a pixel that is shifted or wrongly restored shows up, which a plain background
    // could hide.
    const QImage original = noiseImage({100, 100}, 17);
    QImage image = original;
    QPainter painter(&image);
    arrow->DrawDragImage(painter);
    painter.end();
    // Once: the line pixels are inverted, nothing else changes.
    EXPECT_EQ(image.pixel(50, 20), ~original.pixel(50, 20) | 0xff000000);
    EXPECT_EQ(image.pixel(5, 95), original.pixel(5, 95));
    EXPECT_GT(differingPixels(image, original), 200);
    painter.begin(&image);
    // Inverting is its own undo, so the second pass must cover exactly the pixels of the first.
    arrow->DrawDragImage(painter);
    painter.end();
    EXPECT_EQ(image, original);
}

TEST(ArrowDrawing, DragImageNearTheEdgeAndFarAway)
{
    QImage image = whiteImage(50);
    const QImage original = image;
    // Both ends lie outside the 50-pixel image, so the outline is cut off at the left and at the
    // right.
    auto atEdge = makeArrow({{-10, 5}, {60, 5}}, true, true);
    // Nothing of this one is visible; a buffer for its whole extent would be 60,000 pixels wide.
    auto far = makeArrow({{30000, 30000}, {-30000, 30000}});
    QPainter painter(&image);
    atEdge->DrawDragImage(painter);
    far->DrawDragImage(painter);
    painter.end();
    // White inverted is black.
    EXPECT_EQ(image.pixel(25, 5), qRgb(0, 0, 0));
    painter.begin(&image);
    atEdge->DrawDragImage(painter);
    far->DrawDragImage(painter);
    painter.end();
    EXPECT_EQ(image, original);
}

TEST(ArrowDrawing, ScaledDragImageIsSharpAndTwiceRestores)
{
    // A zoomed canvas draws in a scaled painter: the outline is made in the
    // device's pixels, so a line three scheme pixels wide inverts 7 or 8
    // device pixels across at 2.5 times, and drawing it again restores all.
    auto arrow = makeArrow({{10, 20}, {70, 20}}, false, true);
    const QImage original = noiseImage({200, 200}, 3);
    QImage image = original;
    QPainter painter(&image);
    painter.scale(2.5, 2.5);
    arrow->DrawDragImage(painter);
    painter.end();
    int inverted = 0;
    // Device column 100 is scheme x = 40, midway between the ends. The line is 3 * 2.5 = 7.5
    // device pixels thick, hence 7 or 8, and an inverted pixel always differs from the original.
    for (int y = 0; y < image.height(); ++y) {
        inverted += image.pixel(100, y) != original.pixel(100, y);
    }
    EXPECT_GE(inverted, 7);
    EXPECT_LE(inverted, 8);
    painter.begin(&image);
    // begin() resets the painter's state, so the scale has to be set again or the second outline
    // would miss the first.
    painter.scale(2.5, 2.5);
    arrow->DrawDragImage(painter);
    painter.end();
    EXPECT_EQ(image, original);
}

TEST(ArrowDrawing, ReverseKeepsTheLineAsDrawn)
{
    auto arrow = makeArrow({{20, 80}, {20, 20, 30}, {80, 20}, {90, 70, 10}, {40, 60}});
    QImage before = whiteImage();
    {
        QPainter painter(&before);
        arrow->Points().DrawLine(painter);
    }
    // The radii have to stay with their corners when the point order is turned round, or the arcs
    // would change shape.
    arrow->Reverse();
    QImage after = whiteImage();
    {
        QPainter painter(&after);
        arrow->Points().DrawLine(painter);
    }
    // A curve traced from the other end may round a few pixels differently, so up to four may
    // differ.
    EXPECT_LE(differingPixels(before, after), 4);
}

TEST(LabelDrawing, DrawShowsShadowBoxAndText)
{
    auto label = makeLabel(QStringLiteral("12з"), 10, 10);
    QImage image = whiteImage();
    {
        QPainter painter(&image);
        // A fixed test font keeps the text independent of the painter's default font.
        painter.setFont(testFont());
        label->Draw(painter);
    }
    const SchemeRect box = label->Box();
    EXPECT_EQ(image.pixel(box.left, box.top), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(box.right - 1, box.bottom - 1), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(box.left + 1, box.top + 1), SchemeColor::InfoBk);
    // The shadow shows two pixels right of and below the box.
    EXPECT_EQ(image.pixel(box.right + 1, box.bottom + 1), Gray);
    EXPECT_EQ(image.pixel(box.right + 2, box.bottom + 2), qRgb(255, 255, 255));
    // The shadow is shifted right as well as down, so it begins two pixels in from the left edge
    // and this spot below the box stays white.
    EXPECT_EQ(image.pixel(box.left + 1, box.bottom + 1), qRgb(255, 255, 255));
    // Some text pixels are dark.
    int dark = 0;
    // The margin of two pixels keeps the black border out of the count, so the dark pixels come
    // from the text.
    for (int y = box.top + 2; y < box.bottom - 2; ++y) {
        for (int x = box.left + 2; x < box.right - 2; ++x) {
            dark += qGray(image.pixel(x, y)) < 128;
        }
    }
    EXPECT_GT(dark, 10);
}

TEST(LabelDrawing, SelectedLabelHasAFocusFrame)
{
    auto label = makeLabel(QStringLiteral("1"), 10, 10);
    label->SetSelected(true);
    QImage image = whiteImage();
    {
        QPainter painter(&image);
        painter.setFont(testFont());
        label->Draw(painter);
    }
    const SchemeRect box = label->Box();
    // The frame inverts every other pixel of the box's edge over the label's background colour. It
    // takes the place of the black border, since the pixels between its dots show the plain
    // background.
    const QRgb inverted = ~SchemeColor::InfoBk | 0xff000000;
    EXPECT_EQ(image.pixel(box.left, box.top), inverted);
    EXPECT_EQ(image.pixel(box.left + 1, box.top), SchemeColor::InfoBk);
    EXPECT_EQ(image.pixel(box.left + 2, box.top), inverted);
}

TEST(LabelDrawing, DragImageTwiceRestoresEveryPixel)
{
    auto label = makeLabel(QStringLiteral("12з"), 20, 30);
    const QImage original = noiseImage({100, 100}, 5);
    QImage image = original;
    QPainter painter(&image);
    painter.setFont(testFont());
    label->DrawDragImage(painter);
    const SchemeRect box = label->Box();
    painter.end();
    EXPECT_EQ(image.pixel(box.left, box.top), ~original.pixel(box.left, box.top) | 0xff000000);
    // Only the outline is inverted; the pixel just inside it and the one at the excluded corner
    // keep their values.
    EXPECT_EQ(image.pixel(box.left + 1, box.top + 1), original.pixel(box.left + 1, box.top + 1));
    EXPECT_EQ(image.pixel(box.right, box.bottom), original.pixel(box.right, box.bottom));
    painter.begin(&image);
    // The font is reset by begin() as well, so it is set again to give the second pass the same
    // conditions as the first.
    painter.setFont(testFont());
    label->DrawDragImage(painter);
    painter.end();
    EXPECT_EQ(image, original);
}

TEST(LabelDrawing, DrawInColorFillsTheWholeBox)
{
    auto label = makeLabel(QStringLiteral("5"), 10, 10);
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        painter.setFont(testFont());
        label->DrawInColor(painter, QColor(3, 3, 3));
    }
    const SchemeRect box = label->Box();
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            // Each counter counts the pixels that have the colour expected on their side of the
            // edge.
            const bool in = box.contains({x, y});
            (in ? inside : outside) += image.pixel(x, y) == (in ? qRgb(3, 3, 3) : qRgb(0, 0, 0));
        }
    }
    // Equality with the full area means there are no gaps at the letters or the border, and the
    // next check that nothing spills outside.
    EXPECT_EQ(inside, box.width() * box.height());
    EXPECT_EQ(outside, 60 * 60 - box.width() * box.height());
}

} // namespace
} // namespace Rlg
