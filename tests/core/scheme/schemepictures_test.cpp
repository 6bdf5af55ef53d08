/*
 * Checks the pictures made from a project: one for a phase, one for the whole scheme, and their
 * GIF forms. The pictures show rows as open or closed, but the project's own objects must come out
 * with the flags and colours they had. The tests sample pixels on the two vertical trajectories at
 * x = 20 and x = 120.
 */
#include "core/scheme/schemepictures.h"

#include "core/model/catalogue.h"
#include "core/model/project.h"
#include "core/scheme/gifcodec.h"
#include "core/scheme/schemecolors.h"
#include "core/scheme/tvxarrow.h"
#include "sampleprojects.h"
#include "schemetestsupport.h"
#include "testsupport.h"

#include <QBuffer>

#include <functional>

#include <gtest/gtest.h>

namespace Rlg {
namespace {

int countPixels(const QImage &image, const std::function<bool(QRgb)> &test)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // A true result adds 1 and a false one adds 0.
            count += test(image.pixel(x, y));
        }
    }
    return count;
}

int countColour(const QImage &image, QRgb colour)
{
    return countPixels(image, [colour](QRgb pixel) { return pixel == colour; });
}

// Flags and line colour of every object, to see that pictures leave them.
QString objectStates(const Scheme &scheme)
{
    QString states;
    for (int i = 0; i < scheme.objectCount(); ++i) {
        const TvxSchemeObject *object = scheme.object(i);
        states += QString::number(object->Flags());
        // Labels have no line colour here, so they add their flags alone.
        if (const auto *arrow = dynamic_cast<const TvxArrow *>(object)) {
            states += arrow->Points().LineColor().name();
        }
        states += QLatin1Char(' ');
    }
    return states;
}

class SchemePicturesTest : public testing::Test
{
protected:
    // Must stay above project: members are initialised in this order, and the project is built
    // from the catalogue.
    std::unique_ptr<Catalogue> catalogue = sampleCatalogue();
    std::unique_ptr<Project> project = minimalProject(*catalogue);

    // A lime trajectory on the open vehicle row, a second direction's closed
    // one, no background.
    SchemePicturesTest()
    {
        project->AddDirection(1);
        project->scheme().addObject(makeArrow({{20, 20}, {20, 180}}, false, true), 0);
        project->scheme().addObject(makeArrow({{120, 20}, {120, 180}}, false, true), 1);
    }
};

TEST_F(SchemePicturesTest, PhaseShowsTheOpenRowsInLimeOnly)
{
    // Taken before the first picture and compared after the last, so that a change made by either
    // one shows up.
    const QString before = objectStates(project->scheme());
    SchemePictures pictures(*project);
    // RGB32 fixes alpha at 0xff, which lets whole pixel values be compared.
    const QImage phase = pictures.phaseImage(0).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(phase.size(), QSize(200, 200));
    EXPECT_EQ(phase.pixel(20, 100), SchemeColor::Lime);
    // The closed row's trajectory is hidden.
    EXPECT_EQ(countColour(phase.copy(115, 20, 10, 60), SchemeColor::Silver), 0);

    const QImage scheme = pictures.schemeImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(scheme.pixel(20, 100), SchemeColor::Silver);
    EXPECT_EQ(scheme.pixel(120, 100), SchemeColor::Silver);
    EXPECT_EQ(countColour(scheme, SchemeColor::Lime), 0);
    // Without a background: the panel colour and the caption.
    EXPECT_EQ(scheme.pixel(180, 30), SchemeColor::BtnFace);
    EXPECT_GT(countPixels(scheme.copy(60, 90, 80, 20), [](QRgb p) { return qGray(p) < 100; }), 0);

    EXPECT_EQ(objectStates(project->scheme()), before);
}

TEST_F(SchemePicturesTest, GifsAreThePicturesQuantised)
{
    SchemePictures pictures(*project);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The device must already be open for writing; the result tells whether the picture was
    // written.
    ASSERT_TRUE(pictures.RenderPhasePicture(0, buffer));
    const QImage decoded = GifCodec::decode(buffer.data()).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(decoded.size(), QSize(200, 200));
    // Lime must come through the reduction to a GIF palette exactly, not as a near shade.
    EXPECT_EQ(decoded.pixel(20, 100), SchemeColor::Lime);

    QByteArray refused;
    QBuffer readOnly(&refused);
    readOnly.open(QIODevice::ReadOnly);
    // A device open only for reading makes the call return false.
    EXPECT_FALSE(pictures.RenderSchemePicture(readOnly));
}

TEST_F(SchemePicturesTest, PhaseOfNoIndexShowsNothingOpen)
{
    SchemePictures pictures(*project);
    // An index past the phases still gives a picture, with the rows treated as closed.
    const QImage none = pictures.phaseImage(7).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(countColour(none, SchemeColor::Lime), 0);
    // The strip covers x from 10 to 29, around the first row's line: it is hidden, not merely
    // recoloured.
    EXPECT_EQ(countColour(none.copy(10, 0, 20, 200), SchemeColor::Silver), 0);
}

} // namespace
} // namespace Rlg
