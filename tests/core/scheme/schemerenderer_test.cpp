/*
 * Checks the renderer from its background up to picking an object under the cursor. The panel
 * settings and an optional picture make the background, and paint then draws the scheme's shown
 * objects over it in passes. When the renderer is editable, paint also fills a hit map, in which
 * an object's colour encodes its position in the scheme's list; ObjectAt reads that map. So
 * setEditable(true) and a paint must come before picking.
 */
#include "core/scheme/schemerenderer.h"

#include "core/scheme/gifcodec.h"
#include "core/scheme/scheme.h"
#include "core/scheme/schemecolors.h"
#include "core/scheme/tvxarrow.h"
#include "core/scheme/tvxarrowpoint.h"
#include "core/scheme/tvxtrendlabel.h"
#include "schemetestsupport.h"

#include <QDir>
#include <QPainter>

#include <gtest/gtest.h>

namespace Rlg {
namespace {

constexpr QRgb Lime = SchemeColor::Lime;
constexpr QRgb Silver = SchemeColor::Silver;

// Sets the font alone and keeps the panel's other defaults, so the caption tests do not depend on
// the default font.
SchemeRenderer::Panel testPanel()
{
    SchemeRenderer::Panel panel;
    panel.font = testFont();
    return panel;
}

int darkPixels(const QImage &image, const QRect &area)
{
    // QRect's bottom() and right() are the last row and column inside it, hence the <= in both
    // loops. The area must lie within the image.
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            dark += qGray(image.pixel(x, y)) < 100;
        }
    }
    return dark;
}

TEST(SchemeRenderer, BackgroundWithoutPictureShowsTheCaption)
{
    SchemeRenderer renderer;
    renderer.setPanel(testPanel());
    const QImage &background = renderer.backgroundBitmap();
    ASSERT_EQ(background.size(), QSize(200, 200));
    EXPECT_EQ(background.pixel(0, 0), SchemeColor::BtnFace);
    EXPECT_EQ(background.pixel(5, 5), SchemeColor::BtnFace);
    EXPECT_EQ(renderer.panel().caption, QStringLiteral("[Нет схемы]"));
    // Centred: the caption's pixels lie around the middle row only.
    EXPECT_GT(darkPixels(background, QRect(20, 90, 160, 20)), 20);
    EXPECT_EQ(darkPixels(background, QRect(0, 0, 200, 80)), 0);
    EXPECT_EQ(darkPixels(background, QRect(0, 120, 200, 80)), 0);
}

// The alignment moves the caption vertically too: left puts it in the top 20 rows, right in the
// bottom 20.
TEST(SchemeRenderer, CaptionAlignments)
{
    SchemeRenderer renderer;
    SchemeRenderer::Panel panel = testPanel();
    panel.alignment = Qt::AlignLeft;
    renderer.setPanel(panel);
    EXPECT_GT(darkPixels(renderer.backgroundBitmap(), QRect(0, 0, 100, 20)), 20);
    panel.alignment = Qt::AlignRight;
    renderer.setPanel(panel);
    EXPECT_GT(darkPixels(renderer.backgroundBitmap(), QRect(100, 180, 100, 20)), 20);
    EXPECT_EQ(darkPixels(renderer.backgroundBitmap(), QRect(0, 0, 200, 150)), 0);
}

TEST(SchemeRenderer, PictureIsStretchedUnderTheFrame)
{
    SchemeRenderer renderer;
    QImage picture(50, 50, QImage::Format_RGB32);
    picture.fill(Qt::red);
    renderer.setPicture(picture);
    const QImage &background = renderer.backgroundBitmap();
    // The 50 by 50 picture fills the 200 by 200 panel; the red at (1, 1) shows that it reaches
    // right up to the one-pixel frame.
    EXPECT_EQ(background.pixel(100, 100), qRgb(255, 0, 0));
    EXPECT_EQ(background.pixel(1, 1), qRgb(255, 0, 0));
    // The one-pixel border in the panel colour.
    EXPECT_EQ(background.pixel(0, 0), SchemeColor::BtnFace);
    EXPECT_EQ(background.pixel(199, 100), SchemeColor::BtnFace);
}

TEST(SchemeRenderer, RaisedBevelsFrameThePanel)
{
    SchemeRenderer renderer(QSize(40, 40));
    SchemeRenderer::Panel panel = testPanel();
    // No caption, so that no text can fall on the sampled pixels.
    panel.caption.clear();
    panel.bevelOuter = SchemeRenderer::Bevel::Raised;
    panel.bevelInner = SchemeRenderer::Bevel::Lowered;
    // The outer bevel takes one pixel and the border two, so the inner bevel lies at x = 0 + 1 + 2
    // = 3 on the left and x = 39 - 1 - 2 = 36 on the right.
    panel.borderWidth = 2;
    renderer.setPanel(panel);
    const QImage &b = renderer.backgroundBitmap();
    // A raised bevel is light on the left and dark on the right; a lowered one is the reverse.
    EXPECT_EQ(b.pixel(0, 10), SchemeColor::BtnHighlight);
    EXPECT_EQ(b.pixel(39, 10), SchemeColor::BtnShadow);
    EXPECT_EQ(b.pixel(3, 10), SchemeColor::BtnShadow); // the lowered inner bevel
    EXPECT_EQ(b.pixel(36, 10), SchemeColor::BtnHighlight);
}

// A lime and a silver trajectory crossing at (100, 50), a label over both
// and a selected trajectory; list order deliberately against the passes.
class RendererScene : public testing::Test
{
protected:
    void SetUp() override
    {
        renderer.setPanel(testPanel());
        // The order of these calls fixes the list positions the hit map test relies on: label 0,
        // lime 1, silver 2, selected 3, hidden 4.
        label = scheme.addObject(makeLabel(QStringLiteral("1к"), 95, 45), 0);
        lime = scheme.addObject(makeArrow({{100, 10}, {100, 90}}), 0);
        silver = scheme.addObject(makeArrow({{60, 50}, {140, 50}}, false, false, QColor(Silver)), 1);
        selected = scheme.addObject(makeArrow({{20, 150}, {180, 150}}), 1);
        hidden = scheme.addObject(makeArrow({{20, 120}, {180, 120}}), 1);
        hidden->SetShown(false);
        selected->SetSelected(true);
    }

    Scheme scheme{2};
    SchemeRenderer renderer;
    // The scheme owns the objects; these pointers dangle once it is cleared.
    TvxSchemeObject *label = nullptr;
    TvxSchemeObject *lime = nullptr;
    TvxSchemeObject *silver = nullptr;
    TvxSchemeObject *selected = nullptr;
    TvxSchemeObject *hidden = nullptr;
};

TEST_F(RendererScene, PassesPutSilverUnderLimeAndLabelsOnTop)
{
    // The hidden trajectory is left out of the order altogether, and the selected one comes after
    // the label.
    EXPECT_EQ(SchemeRenderer::paintOrder(scheme, selected),
              (std::vector<TvxSchemeObject *>{silver, lime, label, selected}));
    const QImage image = renderer.paint(scheme, selected);
    // The silver line is added after the lime one but painted under it.
    EXPECT_EQ(image.pixel(100, 30), Lime);
    // At x = 70 the silver line is clear of both the crossing and the label.
    EXPECT_EQ(image.pixel(70, 50), Silver);
    // The label covers both lines where it lies.
    const SchemeRect box = static_cast<TvxTrendLabel *>(label)->Box();
    // The label has a black edge and a filled inside, so one pixel of each shows that it covers
    // the lines.
    EXPECT_EQ(image.pixel(box.left, box.top), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(box.left + 1, box.bottom - 2), SchemeColor::InfoBk);
    // The hidden trajectory is not drawn.
    EXPECT_EQ(image.pixel(60, 120), SchemeColor::BtnFace);
}

TEST_F(RendererScene, SelectedObjectIsPaintedLast)
{
    // Selecting the lime trajectory puts it over the label.
    selected->SetSelected(false);
    lime->SetSelected(true);
    const QImage image = renderer.paint(scheme, lime);
    const SchemeRect box = static_cast<TvxTrendLabel *>(label)->Box();
    // Three rows below the label's top edge the lime line would be covered if the label were still
    // painted last.
    EXPECT_EQ(image.pixel(100, box.top + 3), Lime);
}

TEST_F(RendererScene, HitMapEncodesDrawingPositions)
{
    EXPECT_EQ(renderer.ObjectAt(scheme, {100, 30}), nullptr); // not editable
    renderer.setEditable(true);
    // The paint fills the map; ObjectAt only looks up what the last paint left there.
    renderer.paint(scheme, selected);
    const QImage &map = renderer.hitMap();
    // The colour is the list position plus one, which keeps black free for places without an
    // object. It does not follow the paint order: silver is painted first but still gets 3.
    EXPECT_EQ(map.pixel(100, 30), qRgb(2, 2, 2)); // lime is object 1
    EXPECT_EQ(map.pixel(70, 50), qRgb(3, 3, 3));  // silver is object 2
    EXPECT_EQ(renderer.ObjectAt(scheme, {100, 30}), lime);
    EXPECT_EQ(renderer.ObjectAt(scheme, {70, 50}), silver);
    // Inside the label's box, where the label lies over the lines, the map gives the label as the
    // picture does.
    EXPECT_EQ(renderer.ObjectAt(scheme, {97, 47}), label);
    EXPECT_EQ(renderer.ObjectAt(scheme, {50, 150}), selected);
    // A selected trajectory is pickable on its handles too.
    const SchemeRect handle = static_cast<TvxArrow *>(selected)->Points().Handle(9);
    // One pixel in from the corner is inside the handle, away from the line itself.
    EXPECT_EQ(renderer.ObjectAt(scheme, {handle.left + 1, handle.top + 1}), selected);
    EXPECT_EQ(renderer.ObjectAt(scheme, {60, 120}), nullptr); // hidden
    EXPECT_EQ(renderer.ObjectAt(scheme, {5, 5}), nullptr);
    // Points outside the 200 by 200 map give null; 200 is already one past the last column or row.
    EXPECT_EQ(renderer.ObjectAt(scheme, {-1, 5}), nullptr);
    EXPECT_EQ(renderer.ObjectAt(scheme, {200, 5}), nullptr);
    EXPECT_EQ(renderer.ObjectAt(scheme, {5, 200}), nullptr);
    // Objects deleted since the last paint are not handed out.
    scheme.clearObjects();
    // The map still has the colour of object 1 at this place, so the position must be checked
    // against the current list before it is used.
    EXPECT_EQ(renderer.ObjectAt(scheme, {100, 30}), nullptr);
    renderer.setEditable(false);
    // Turning editing off drops the map.
    EXPECT_TRUE(renderer.hitMap().isNull());
}

TEST(SchemeRenderer, HitColoursAreGreyUpTo255AndNeverGreyBeyond)
{
    // The first 255 positions use the greys from (1, 1, 1) to (255, 255, 255), which leaves no
    // grey for position 255.
    for (int i = 0; i < 255; ++i) {
        const QRgb c = SchemeRenderer::hitColor(i);
        ASSERT_EQ(c, qRgb(i + 1, i + 1, i + 1));
        ASSERT_EQ(SchemeRenderer::hitIndex(c), i);
    }
    // Steps of 37 sample the range instead of walking through it. A colour that came out grey here
    // would be read back as one of the first 255 positions.
    for (int i = 255; i < 0x010100; i += 37) {
        const QRgb c = SchemeRenderer::hitColor(i);
        ASSERT_FALSE(qRed(c) == qGreen(c) && qGreen(c) == qBlue(c)) << i;
        ASSERT_EQ(SchemeRenderer::hitIndex(c), i);
    }
    // Black is read as no object, given as -1.
    EXPECT_EQ(SchemeRenderer::hitIndex(qRgb(0, 0, 0)), -1);
}

TEST(SchemeRenderer, ObjectsBeyond255ArePickable)
{
    Scheme scheme(1);
    SchemeRenderer renderer;
    renderer.setEditable(true);
    // These 300 trajectories share one line and take positions 0 to 299, so the next one gets 300,
    // beyond the greys.
    for (int i = 0; i < 300; ++i) {
        scheme.addObject(makeArrow({{10, 10}, {190, 10}}), 0);
    }
    TvxSchemeObject *last = scheme.addObject(makeArrow({{10, 100}, {190, 100}}), 0);
    renderer.paint(scheme, nullptr);
    EXPECT_EQ(renderer.ObjectAt(scheme, {100, 100}), last);
    // Of objects in the same place, the one added last is on top and is picked.
    EXPECT_EQ(renderer.ObjectAt(scheme, {100, 10}), scheme.object(299));
}

// Renders a whole scheme on a plan picture into the build folder, for a
// look by eye; also checks that it survives the GIF conversion of the report.
TEST(SchemeRenderer, SampleScheme)
{
    QImage plan(400, 400, QImage::Format_RGB32);
    plan.fill(QColor(120, 170, 100));
    {
        // The painter must be destroyed before the plan is copied or drawn, hence the inner block.
        QPainter painter(&plan);
        // The plan is twice the canvas size, so this road from x = 150 to 250 appears between 75
        // and 125 in the painted scheme.
        painter.fillRect(QRect(150, 0, 100, 400), QColor(90, 90, 95));
        painter.fillRect(QRect(0, 150, 400, 100), QColor(90, 90, 95));
        painter.setPen(QPen(Qt::white, 4, Qt::DashLine));
        painter.drawLine(200, 0, 200, 150);
        painter.drawLine(200, 250, 200, 400);
        painter.drawLine(0, 200, 150, 200);
        painter.drawLine(250, 200, 400, 200);
    }
    Scheme scheme(3);
    scheme.setBackgroundImage(plan);
    SchemeRenderer renderer;
    renderer.setPanel(testPanel());
    // The renderer does not get the picture from the scheme by itself in paint; it has to be
    // handed over here.
    renderer.setPicture(scheme.background());

    scheme.addObject(makeArrow({{110, 190}, {110, 10}}, false, true), 0);
    scheme.addObject(makeArrow({{110, 190}, {110, 110, 20}, {190, 110}}, false, true), 0);
    scheme.addObject(makeArrow({{190, 90}, {90, 90, 20}, {90, 190}}, false, true, QColor(Silver)),
                     1);
    scheme.addObject(makeArrow({{10, 90}, {190, 90}}, false, true, QColor(Silver)), 1);
    scheme.addObject(makeArrow({{60, 20}, {60, 70}}, true, true), 2);
    auto *chosen = static_cast<TvxArrow *>(
        scheme.addObject(makeArrow({{20, 110}, {70, 110}, {90, 150, 30}, {130, 150}}, false, true),
                         2));
    scheme.addObject(makeLabel(QStringLiteral("1к"), 116, 160), 0);
    scheme.addObject(makeLabel(QStringLiteral("2к"), 150, 64), 1);
    scheme.addObject(makeLabel(QStringLiteral("3п"), 30, 40), 2);
    chosen->SetSelected(true);
    // The third point, with radius 30, is selected so that the picture also shows a point
    // selection on a rounded corner.
    chosen->Points().SelectPoint(chosen->Points().Items(2));

    const QImage image = renderer.paint(scheme, chosen);
    const QString dir = QStringLiteral(TEST_OUTPUT_DIR);
    // Saving does not create folders, so the path is made first.
    QDir().mkpath(dir);
    ASSERT_TRUE(image.save(dir + QStringLiteral("/scheme_sample.png")));

    // This second renderer gets no picture, so the same scheme is drawn on the bare panel.
    SchemeRenderer empty;
    empty.setPanel(testPanel());
    // Deselected first, to keep the marks of a selection out of the report picture.
    chosen->SetSelected(false);
    const QImage report = GifCodec::decode(GifCodec::encode(empty.paint(scheme, nullptr)));
    ASSERT_TRUE(report.save(dir + QStringLiteral("/scheme_sample_without_plan.png")));
    EXPECT_EQ(report.size(), QSize(200, 200));
    // Only the first trajectory passes here, and its lime must survive the GIF palette unchanged.
    EXPECT_EQ(report.pixel(110, 50), Lime);
}

} // namespace
} // namespace Rlg
