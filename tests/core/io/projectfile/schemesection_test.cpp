/*
 * Pins down the bytes of a scheme section and what the reader accepts or refuses. Schemes go to
 * bytes and back through in-memory buffers, while the expected bytes are put together by hand from
 * little-endian numbers, so a layout change made alike in writing and reading is still noticed. A
 * section is a row count, then for each row its index, its object count and the object records.
 * The reader is told separately how many rows to expect and where the section ends, and it reports
 * damage by throwing RlgError.
 */
#include "core/io/projectfile/schemesection.h"

#include "core/bytes/cp1251.h"
#include "core/rlgerror.h"
#include "core/scheme/scheme.h"
#include "core/scheme/tvxarrow.h"
#include "core/scheme/tvxarrowpoint.h"
#include "core/scheme/tvxtrendlabel.h"
#include "schemetestsupport.h"

#include <QBuffer>
#include <QtEndian>

#include <gtest/gtest.h>

namespace Rlg {
namespace {

// The name appears in the message expected for damaged sections, so the two texts must be changed
// together.
const QString FileName = QStringLiteral("Перекресток.RLG");

QByteArray write(const Scheme &scheme)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(SchemeSection::WriteScheme(buffer, scheme));
    return bytes;
}

// QBuffer needs an array it may modify, hence the copy. The size passed on is the position where
// the section ends, which equals its length because reading starts at 0.
std::unique_ptr<Scheme> read(const QByteArray &bytes, int rowCount)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return SchemeSection::ReadScheme(buffer, bytes.size(), rowCount, FileName);
}

// qToLittleEndian gives the same bytes on a host of either byte order.
QByteArray le32(qint32 v)
{
    QByteArray b(4, 0);
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray le16(qint16 v)
{
    QByteArray b(2, 0);
    qToLittleEndian(v, b.data());
    return b;
}

// Rows 0..3: a trajectory with a start head and a label in row 0, nothing in
// row 1, a selected trajectory with an end head in row 2, a label in row 3,
// and a loose copy in no row.
std::unique_ptr<Scheme> sampleScheme()
{
    auto scheme = std::make_unique<Scheme>(4);
    scheme->addObject(makeArrow({{20, 100}, {20, 10}}, true, true), 0);
    scheme->addObject(makeLabel(QStringLiteral("1к"), 25, 30), 0);
    auto *selected = scheme->addObject(makeArrow({{10, 50}, {10, 10, 20}, {50, 10}}, false, true),
                                       2);
    // Selection is stored with the object, so it has to survive writing and reading.
    selected->SetSelected(true);
    scheme->addObject(makeLabel(QStringLiteral("3п"), 150, 160), 3);
    // Being in no row, this one is not written: of the five objects here, four come back.
    scheme->addObject(makeArrow({{1, 2}, {3, 4}}));
    return scheme;
}

TEST(SchemeSection, LabelRecordIsThirteenBytes)
{
    Scheme scheme(1);
    scheme.addObject(makeLabel(QStringLiteral("12"), 7, -3), 0);
    const QByteArray bytes = write(scheme);
    // The text is split after \x02 because the digits of "12" would otherwise be taken as part of
    // the hex escape.
    const QByteArray expected = le32(1) + le32(0) + le32(1) + le16(200) + le32(7) + le32(-3)
                                + QByteArray("\x02"
                                             "12",
                                             3);
    EXPECT_EQ(bytes, expected);
    // The first 12 bytes are the row count, the row index and the object count. The record is 2
    // bytes of class code, 8 of position, 1 of text length and 2 of text, which makes 13.
    EXPECT_EQ(bytes.size() - 12, 13);
}

TEST(SchemeSection, TrajectoryRecordKeepsItsFlags)
{
    Scheme scheme(1);
    TvxSchemeObject *arrow = scheme.addObject(makeArrow({{1, 2}, {300, -4, 7}}, false, true), 0);
    // After class code 100 come a flag byte, the point count, ten bytes per point (x, y and a
    // 16-bit corner radius) and a last byte for the heads, here 1 for the end head alone.
    QByteArray expected = le32(1) + le32(0) + le32(1) + le16(100) + QByteArray(1, 3) + le32(2)
                          + le32(1) + le32(2) + le16(0) + le32(300) + le32(-4) + le16(7)
                          + QByteArray(1, 1);
    EXPECT_EQ(write(scheme), expected);
    arrow->SetSelected(true);
    // Offset 14 is the flag byte, after 12 bytes of counts and index and 2 of class code.
    // Selecting adds 4 to the 3 stored before, and nothing else in the section may change.
    expected[14] = 7;
    EXPECT_EQ(write(scheme), expected);
}

TEST(SchemeSection, RowsWithoutObjectsAndLooseObjects)
{
    Scheme scheme(2);
    scheme.addObject(makeLabel(QStringLiteral("x"), 0, 0)); // in no row
    // Two rows, then index 0 with no objects and index 1 with no objects. The loose label leaves
    // no trace.
    EXPECT_EQ(write(scheme), le32(2) + le32(0) + le32(0) + le32(1) + le32(0));
}

TEST(SchemeSection, RoundTrip)
{
    const auto scheme = sampleScheme();
    const QByteArray bytes = write(*scheme);
    const auto back = read(bytes, 4);
    ASSERT_EQ(back->rowCount(), 4);
    EXPECT_EQ(back->objectCount(), 4);
    EXPECT_EQ(back->rowObjects(0).size(), 2u);
    EXPECT_TRUE(back->rowObjects(1).empty());
    // Writing the scheme again compares everything that is stored at once; the checks below cover
    // values worked out while reading.
    EXPECT_EQ(write(*back), bytes);

    const auto *first = dynamic_cast<const TvxArrow *>(back->rowObjects(0)[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Points().HasStartHead());
    // The trajectory leaves (20, 100) towards (20, 10), so this corner of the head lies ten units
    // behind the start, on the side away from the second point.
    EXPECT_EQ(first->Points().StartHead()[2], QPoint(20, 110));
    const auto *label = dynamic_cast<const TvxTrendLabel *>(back->rowObjects(3)[0]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), QStringLiteral("3п"));
    // A label record holds only a position, so the other two numbers of the box come back as 0.
    EXPECT_EQ(label->Box(), (SchemeRect{150, 160, 0, 0}));
    EXPECT_TRUE(label->Shown());
    EXPECT_FALSE(label->Selected());

    // The selected trajectory comes back selected, its corner recomputed and
    // its end head alone at its last point.
    const auto *corner = dynamic_cast<const TvxArrow *>(back->rowObjects(2)[0]);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->Flags(), 7);
    // The record has no centre. The corner at (10, 10) with radius 20 joins a leg from below and a
    // leg to the right, so the centre lies 20 units from both, at (30, 30).
    EXPECT_EQ(corner->Points().Items(1)->Centre(), QPoint(30, 30));
    EXPECT_EQ(corner->Points().HeadFlags(), TvxArrowPoints::EndHeadBit);
    EXPECT_TRUE(corner->Points().StartHead().isEmpty());
    EXPECT_EQ(corner->Points().EndHead()[0], QPoint(50, 10));
}

TEST(SchemeSection, ReadsFromTheMiddleOfAFile)
{
    const QByteArray section = write(*sampleScheme());
    QByteArray file = QByteArray(101, 'H') + section + QByteArray("\x12\x34", 2);
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    buffer.seek(101);
    const auto scheme = SchemeSection::ReadScheme(buffer, file.size() - 2, 4, FileName);
    EXPECT_EQ(scheme->objectCount(), 4);
    // Reading must stop exactly where the section ends, in front of the two foreign bytes, because
    // other data may follow in the file.
    EXPECT_EQ(buffer.pos(), file.size() - 2);
}

TEST(SchemeSection, RowEntriesBeyondTheRowsAreIgnored)
{
    const QByteArray bytes = write(*sampleScheme());
    // Of the four stored entries only rows 0 and 1 are taken. Row 0 has two objects and row 1 has
    // none, so two are left.
    const auto fewer = read(bytes, 2);
    EXPECT_EQ(fewer->rowCount(), 2);
    EXPECT_EQ(fewer->objectCount(), 2);
    // More rows than the section holds entries for is damage.
    EXPECT_THROW(read(bytes, 5), RlgError);
}

TEST(SchemeSection, LabelTextLengthIsTakenModulo256)
{
    Scheme scheme(1);
    // The letter takes one byte in Windows-1251, so 300 characters are 300 bytes, and 300 - 256 =
    // 44.
    scheme.addObject(makeLabel(QString(300, u'ж'), 0, 0), 0);
    // This second label shows that the text itself is cut along with its length byte; surplus text
    // bytes would put the reader in the wrong place for this record.
    scheme.addObject(makeLabel(QStringLiteral("ok"), 1, 1), 0);
    const QByteArray bytes = write(scheme);
    // 300 bytes of text are stored as 44.
    EXPECT_EQ(quint8(bytes[12 + 2 + 8]), 44);
    const auto back = read(bytes, 1);
    ASSERT_EQ(back->objectCount(), 2);
    EXPECT_EQ(static_cast<TvxTrendLabel *>(back->object(0))->Text(), QString(44, u'ж'));
    EXPECT_EQ(static_cast<TvxTrendLabel *>(back->object(1))->Text(), QStringLiteral("ok"));
}

TEST(SchemeSection, UnknownClassCode)
{
    // 150 is neither of the two class codes, 100 and 200. The zeros after it keep the section from
    // simply ending too early, which would be reported as damage instead.
    const QByteArray bytes = le32(1) + le32(0) + le32(1) + le16(150) + QByteArray(20, 0);
    try {
        read(bytes, 1);
        FAIL() << "no error";
    } catch (const RlgError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Unknown Scheme Object"));
    }
}

TEST(SchemeSection, DamagedSectionsAreRefused)
{
    const QString damaged = QStringLiteral(
        "Файл Перекресток.RLG поврежден или имеет неправильный формат");
    const QByteArray header = le32(1) + le32(0);
    // The cases start from one row with index 0 and go on with its object count. The count of
    // 1000000 is followed by a single 11-byte label record, so the section cannot hold that many
    // objects.
    const QByteArray cases[] = {
        // A negative or impossible object count.
        header + le32(-1),
        header + le32(1000000) + le16(200) + le32(0) + le32(0) + QByteArray(1, 0),
        // A trajectory with fewer than two points, a negative or huge count.
        header + le32(1) + le16(100) + QByteArray(1, 3) + le32(1) + le32(0) + le32(0) + le16(0)
            + QByteArray(1, 0),
        header + le32(1) + le16(100) + QByteArray(1, 3) + le32(-5) + QByteArray(30, 0),
        header + le32(1) + le16(100) + QByteArray(1, 3) + le32(0x7fffffff) + QByteArray(30, 0),
        // A label text running past the end.
        header + le32(1) + le16(200) + le32(0) + le32(0) + QByteArray(1, 10) + "abc",
    };
    for (const QByteArray &bytes : cases) {
        try {
            read(bytes, 1);
            // ADD_FAILURE lets the remaining cases run, where FAIL would leave the test at the
            // first one accepted.
            ADD_FAILURE() << "accepted " << bytes.toHex().constData();
        } catch (const RlgError &e) {
            EXPECT_EQ(e.message(), damaged);
        }
    }
}

TEST(SchemeSection, EveryTruncationIsRefused)
{
    const QByteArray bytes = write(*sampleScheme());
    // The full length is left out because it is valid. The longest cut loses just the last text
    // byte of the label in row 3.
    for (int size = 0; size < bytes.size(); ++size) {
        EXPECT_THROW(read(bytes.left(size), 4), RlgError) << size;
    }
}

} // namespace
} // namespace Rlg
