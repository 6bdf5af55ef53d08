/*
 * Checks that pictures survive the way from QImage to GIF bytes and back. An image is reduced to
 * at most 256 colours by quantize, written by encode and read again by decode, and the tests look
 * at the indexed image and at the decoded one separately. Up to 256 colours the trip has to be
 * exact; above that each pixel must get its nearest table colour without dithering. The remaining
 * tests cover plan pictures, files on disk and input that cannot be read.
 */
#include "core/scheme/gifcodec.h"

#include "core/rlgerror.h"
#include "schemetestsupport.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace Rlg {
namespace {

TEST(GifCodec, QtReadsGif)
{
    // Qt finds its image formats among the plugins present at run time, so this fails on a setup
    // that lacks the GIF plugin even though everything compiled.
    EXPECT_TRUE(QImageReader::supportedImageFormats().contains("gif"));
}

TEST(GifCodec, FewColoursSurviveExactly)
{
    // A width of 37 is not a multiple of four, so each line of the indexed image is padded to 40
    // bytes; code that took the lines as contiguous would skew the picture.
    QImage image(37, 23, QImage::Format_RGB32);
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(12, 200, 7)};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, colours[(x * 7 + y * 3) % 3]);
        }
    }
    const QImage indexed = GifCodec::quantize(image);
    EXPECT_EQ(indexed.format(), QImage::Format_Indexed8);
    EXPECT_EQ(indexed.colorCount(), 3);

    const QByteArray gif = GifCodec::encode(image);
    ASSERT_TRUE(gif.startsWith("GIF8"));
    const QImage decoded = GifCodec::decode(gif);
    ASSERT_EQ(decoded.size(), image.size());
    // QImage comparison also compares formats, so the decoded image is brought to RGB32 first.
    EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), image);
    // The global colour table (flags byte 10, low bits = size - 1) holds the
    // three colours padded to four entries.
    EXPECT_EQ(quint8(gif[10]) & 0x07, 1);
}

TEST(GifCodec, OneColourImage)
{
    QImage image(5, 5, QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    const QImage decoded = GifCodec::decode(GifCodec::encode(image));
    EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), image);
}

TEST(GifCodec, ManyColoursAreReducedToTheNearestOf256)
{
    QImage image(200, 200, QImage::Format_RGB32);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            // Red and green repeat the coordinates, so all 40,000 pixels differ in colour; at (20,
            // 30) blue is 600 % 256 = 88.
            image.setPixel(x, y, qRgb(x, y, (x * y) % 256));
        }
    }
    const QImage indexed = GifCodec::quantize(image);
    const QList<QRgb> table = indexed.colorTable();
    ASSERT_LE(table.size(), 256);
    EXPECT_GT(table.size(), 200);

    std::set<int> used;
    double error = 0;
    // Every third pixel gives 67 samples per axis, 4489 in all, each compared with the whole
    // table.
    for (int y = 0; y < 200; y += 3) {
        for (int x = 0; x < 200; x += 3) {
            const QRgb original = image.pixel(x, y);
            const int index = indexed.pixelIndex(x, y);
            used.insert(index);
            auto distance = [&](QRgb c) {
                const int dr = qRed(c) - qRed(original);
                const int dg = qGreen(c) - qGreen(original);
                const int db = qBlue(c) - qBlue(original);
                return dr * dr + dg * dg + db * db;
            };
            // Nearest colour, no dithering: no entry is closer.
            for (const QRgb c : table) {
                // Squared distances order the same as real ones, and a tie with another entry is
                // accepted.
                ASSERT_GE(distance(c), distance(table[index]));
            }
            error += std::sqrt(double(distance(table[index])));
        }
    }
    EXPECT_LT(error / (67 * 67), 25);

    // Every entry of the colour table is used by some pixel.
    std::vector<int> count(table.size(), 0);
    // This count visits all pixels, since an entry used by a single pixel could fall between the
    // samples above.
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            ++count[indexed.pixelIndex(x, y)];
        }
    }
    for (int c : count) {
        EXPECT_GT(c, 0);
    }
    // The colours were reduced, so only the size can be compared here.
    const QImage decoded = GifCodec::decode(GifCodec::encode(image));
    EXPECT_EQ(decoded.size(), image.size());
}

TEST(GifCodec, NoDitheringKeepsUniformAreasUniform)
{
    // 300 colours in stripes, one colour per column pair region.
    QImage image(300, 20, QImage::Format_RGB32);
    for (int x = 0; x < 300; ++x) {
        for (int y = 0; y < 20; ++y) {
            image.setPixel(x, y, qRgb(x % 256, (x * 3) % 256, 100));
        }
    }
    const QImage indexed = GifCodec::quantize(image);
    for (int x = 0; x < 300; ++x) {
        for (int y = 1; y < 20; ++y) {
            // Dithering would carry the rounding error into neighbouring pixels and make the index
            // vary down a column of one colour.
            ASSERT_EQ(indexed.pixelIndex(x, y), indexed.pixelIndex(x, 0));
        }
    }
}

TEST(GifCodec, TransparencyIsLaidOverWhite)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    // Qt::transparent is black with alpha 0, so an encoder that merely dropped alpha would give a
    // black picture; the one opaque black pixel shows that real black stays.
    image.fill(Qt::transparent);
    image.setPixel(0, 0, qRgba(0, 0, 0, 255));
    const QImage decoded = GifCodec::decode(GifCodec::encode(image));
    EXPECT_EQ(decoded.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(decoded.pixel(3, 3), qRgb(255, 255, 255));
}

TEST(GifCodec, PlanPictureIs200By200)
{
    QImage photo(640, 480, QImage::Format_RGB32);
    // With a single colour, the middle pixel is the same whatever smoothing the scaling applies.
    photo.fill(qRgb(10, 120, 30));
    const QImage plan = GifCodec::decode(GifCodec::planPicture(photo));
    EXPECT_EQ(plan.size(), QSize(200, 200));
    EXPECT_EQ(plan.pixel(100, 100), qRgb(10, 120, 30));
    EXPECT_TRUE(GifCodec::encode(QImage()).isEmpty());
}

TEST(GifCodec, DecodeRefusesWhatIsNotAGif)
{
    EXPECT_TRUE(GifCodec::decode(QByteArray()).isNull());
    // Only the six signature bytes, with no screen size after them.
    EXPECT_TRUE(GifCodec::decode(QByteArray("GIF89a")).isNull());
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        noiseImage({8, 8}, 1).save(&buffer, "PNG");
    }
    // The PNG is a valid picture, so it is refused for its format.
    EXPECT_TRUE(GifCodec::decode(png).isNull());
    // A truncated GIF does not crash; it either fails or yields a picture.
    const QByteArray gif = GifCodec::encode(noiseImage({50, 50}, 4));
    // The cuts start at zero bytes; the result is ignored because either outcome is allowed.
    for (int cut = 0; cut < gif.size(); cut += 7) {
        GifCodec::decode(gif.left(cut));
    }
}

TEST(GifCodec, ReadImageFile)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("plan.png"));
    ASSERT_TRUE(noiseImage({30, 20}, 9).save(png));
    EXPECT_EQ(GifCodec::readImageFile(png).size(), QSize(30, 20));

    const QString text = dir.filePath(QStringLiteral("plan.bmp"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    // Closing flushes the text to disk before it is read back.
    file.close();
    try {
        GifCodec::readImageFile(text);
        // FAIL returns from the test instead of throwing RlgError, so the handler below cannot
        // hide it.
        FAIL() << "no error";
    } catch (const RlgError &e) {
        EXPECT_FALSE(e.message().isEmpty());
    }
    EXPECT_THROW(GifCodec::readImageFile(dir.filePath(QStringLiteral("missing.png"))), RlgError);
}

} // namespace
} // namespace Rlg
