// Damaged scheme sections must end in an error, never in a crash, a hang or
// a read past the section. Run under the sanitizers in CI.

#include "core/io/projectfile/schemesection.h"

#include "core/rlgerror.h"
#include "core/scheme/scheme.h"
#include "core/scheme/schemenumerics.h"
#include "core/scheme/schemerenderer.h"
#include "core/scheme/tvxarrow.h"
#include "core/scheme/tvxtrendlabel.h"
#include "schemetestsupport.h"

#include <QBuffer>
#include <QPainter>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace Rlg {
namespace {

// Reads a section followed by bytes that must never be read; a scheme read
// successfully must also paint.
void readEither(const QByteArray &section, int rowCount)
{
    // The trailing bytes can be read from the buffer like any others, so reading too far would not
    // fail by itself. It shows only as a position beyond section.size().
    QByteArray file = section + QByteArray(8, '\xee');
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    try {
        auto scheme = SchemeSection::ReadScheme(buffer,
                                                section.size(),
                                                rowCount,
                                                QStringLiteral("f"));
        // The section starts at offset 0, so its size is also the position where it ends.
        ASSERT_LE(buffer.pos(), section.size());
        ASSERT_EQ(scheme->rowCount(), rowCount);
        SchemeRenderer renderer;
        renderer.setEditable(true);
        renderer.paint(*scheme, nullptr);
    } catch (const RlgError &e) {
        // Only RlgError is caught. An exception of another type leaves this function and fails the
        // test.
        EXPECT_FALSE(e.message().isEmpty());
        ASSERT_LE(buffer.pos(), section.size());
    }
}

// Rows 0 and 2 hold a trajectory and a label each and row 1 holds nothing, so edits can hit both
// kinds of record and an empty row entry.
QByteArray validSection()
{
    Scheme scheme(3);
    scheme.addObject(makeArrow({{20, 100}, {20, 10, 5}, {80, 10}}, true, true), 0);
    scheme.addObject(makeLabel(QStringLiteral("1к"), 25, 30), 0);
    scheme.addObject(makeArrow({{10, 50}, {10, 10, 20}, {50, 10}, {60, 70, 9}}, false, true), 2);
    scheme.addObject(makeLabel(QStringLiteral("3п"), 150, 160), 2);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    SchemeSection::WriteScheme(buffer, scheme);
    return bytes;
}

TEST(SchemeSectionFuzz, RandomBytes)
{
    // The fixed seed gives the same inputs on each run, so a failure can be repeated.
    QRandomGenerator random(4242);
    for (int i = 0; i < 500; ++i) {
        QByteArray bytes(int(random.bounded(200)), Qt::Uninitialized);
        for (char &c : bytes) {
            c = char(random.bounded(256));
        }
        // Lengths run from 0 to 199 and row counts from 0 to 4, so an empty section and a scheme
        // without rows can both come up.
        readEither(bytes, int(random.bounded(5)));
    }
}

TEST(SchemeSectionFuzz, MutatedValidSections)
{
    const QByteArray valid = validSection();
    // The lengths are given because a zero byte would otherwise end the string. In little-endian
    // order, 64 00 is 100 and c8 00 is 200, the class codes of trajectories and labels; the
    // four-byte values include the largest and the smallest qint32.
    const QByteArray interesting[] = {QByteArray("\x00", 1),
                                      QByteArray("\xff", 1),
                                      QByteArray("\x7f", 1),
                                      QByteArray("\x80", 1),
                                      QByteArray("\x64\x00", 2),
                                      QByteArray("\xc8\x00", 2),
                                      QByteArray("\xff\xff\xff\x7f", 4),
                                      QByteArray("\x00\x00\x00\x80", 4),
                                      QByteArray("\x02\x00\x00\x00", 4)};
    QRandomGenerator random(99);
    for (int i = 0; i < 3000; ++i) {
        QByteArray bytes = valid;
        const int edits = int(random.bounded(1, 4));
        // One to three edits are made. The loop stops once the bytes are gone, since there is then
        // no position left to choose.
        for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
            const int at = int(random.bounded(bytes.size()));
            switch (random.bounded(4)) {
            case 0:
                bytes[at] = char(random.bounded(256));
                break;
            case 1: {
                const QByteArray &value = interesting[random.bounded(int(std::size(interesting)))];
                // Near the end this can lengthen the section: a four-byte value put at the last
                // byte replaces one byte with four.
                bytes.replace(at, value.size(), value);
                break;
            }
            case 2:
                bytes.remove(at, int(random.bounded(1, 12)));
                break;
            default:
                // Cutting at position 0 leaves an empty section, which is read as it is.
                bytes.truncate(at);
                break;
            }
        }
        // The caller still asks for three rows, even when an edit has changed the row count stored
        // in the bytes.
        readEither(bytes, 3);
    }
}

// Coordinates at the ends of their ranges: every computation must stay
// defined (the sanitizers check it) and the object must paint.
TEST(SchemeSectionFuzz, ExtremeCoordinates)
{
    const qint32 values[] = {0, 1, -1, 32767, -32768, 65535, 2147483647, -2147483647 - 1};
    for (qint32 x : values) {
        for (qint32 y : values) {
            TvxArrow arrow;
            // The negation is done in 64 bits because -2147483648 has no positive counterpart in
            // 32 bits; wrap32 then turns the result back into an int.
            const int minusX = wrap32(-qint64(x));
            const int minusY = wrap32(-qint64(y));
            arrow.Points().SetPoints(
                {{QPoint(x, y), 32767}, {QPoint(minusX, y), 32767}, {QPoint(y, x), 1}});
            arrow.Points().SetStartHead(true);
            arrow.Points().SetEndHead(true);
            arrow.Points().FlipHorizontal();
            arrow.Points().FlipVertical();
            arrow.Points().Reverse();
            arrow.MoveBy(x, y);
            // The second call passes the same two pairs in exchanged order, so the trajectory is
            // resized again from a state that is already extreme.
            arrow.SetBounds({x, y, minusX, minusY});
            arrow.SetBounds({minusX, minusY, x, y});
            arrow.SetSelected(true);
            // Nothing is expected of the pixels; the drawing calls only have to run to their end
            // for all 64 pairs of x and y.
            QImage image(50, 50, QImage::Format_RGB32);
            QPainter painter(&image);
            arrow.Draw(painter);
            arrow.DrawInColor(painter, Qt::red);
            arrow.DrawDragImage(painter);
        }
    }
}

} // namespace
} // namespace Rlg
