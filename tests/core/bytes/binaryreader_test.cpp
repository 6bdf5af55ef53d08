/*
 * Checks that the binary reader and writer agree on the byte order and that the reader keeps to
 * its limits, over a device as well as over bytes in memory. A read that does not fit must throw
 * an error carrying the text given to the constructor.
 */
#include "core/bytes/binaryreader.h"

#include "core/bytes/binarywriter.h"
#include "core/rlgerror.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace Rlg {
namespace {

const QString Damaged = QStringLiteral("damaged");

TEST(BinaryReader, RoundTripLittleEndian)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryWriter writer(buffer);
    writer.writeUInt8(0xab);
    writer.writeInt16(-2);
    writer.writeInt32(0x12345678);
    writer.writeUInt32(0xfffffffe);
    writer.writeBytes("xyz");
    EXPECT_TRUE(writer.ok());
    buffer.close();
    // Lowest byte first: ab, then -2 as fe ff, 0x12345678 as 78 56 34 12, 0xfffffffe as fe ff ff
    // ff, and xyz.
    EXPECT_EQ(bytes.toHex(), QByteArray("abfeff78563412feffffff78797a"));

    buffer.open(QIODevice::ReadOnly);
    BinaryReader reader(buffer, bytes.size(), Damaged);
    EXPECT_EQ(reader.readUInt8(), 0xab);
    EXPECT_EQ(reader.readInt16(), -2);
    EXPECT_EQ(reader.readInt32(), 0x12345678);
    EXPECT_EQ(reader.readUInt32(), 0xfffffffeu);
    EXPECT_EQ(reader.readBytes(3), QByteArray("xyz"));
    EXPECT_EQ(reader.remaining(), 0);
}

TEST(BinaryReader, NeverReadsPastItsEnd)
{
    QByteArray bytes("0123456789");
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // The reader starts at the device's current position, while its second argument is an absolute
    // end: from 2 to 6 leaves 4 bytes.
    buffer.seek(2);
    BinaryReader reader(buffer, 6, Damaged); // bytes 2 to 5
    EXPECT_EQ(reader.remaining(), 4);
    // Bytes 2 and 3 are the digits "2" (0x32) and "3" (0x33), so the low byte 0x32 comes first.
    EXPECT_EQ(reader.readInt16(), qint16(0x3332));
    try {
        // Two bytes are left and four are wanted, though the device itself still holds enough.
        reader.readInt32();
        FAIL() << "read past the end";
    } catch (const RlgError &e) {
        EXPECT_EQ(e.message(), Damaged);
    }
    EXPECT_THROW(reader.readBytes(-1), RlgError);
    EXPECT_THROW(reader.require(3, QString()), RlgError);

    // An end beyond the device is the device's end.
    buffer.seek(8);
    BinaryReader beyond(buffer, 1000, Damaged);
    EXPECT_EQ(beyond.remaining(), 2);
    EXPECT_THROW(beyond.readBytes(3), RlgError);
}

TEST(BinaryReader, InMemoryKeepsTheSameLimits)
{
    const QByteArray bytes("0123456789");
    BinaryReader reader(bytes, 2, 6, Damaged); // bytes 2 to 5
    EXPECT_EQ(reader.remaining(), 4);
    EXPECT_EQ(reader.readInt16(), qint16(0x3332));
    EXPECT_EQ(reader.readBytes(2), QByteArray("45"));
    EXPECT_THROW(reader.readUInt8(), RlgError);

    // Limits beyond the bytes are the bytes' ends.
    BinaryReader beyond(bytes, 8, 1000, Damaged);
    EXPECT_EQ(beyond.remaining(), 2);
    EXPECT_THROW(beyond.readInt32(), RlgError);
    // A start of 20 is cut to the size of 10, which leaves nothing; below, a start of -5 becomes
    // 0.
    EXPECT_EQ(BinaryReader(bytes, 20, 30, Damaged).remaining(), 0);
    EXPECT_EQ(BinaryReader(bytes, -5, 3, Damaged).readBytes(3), QByteArray("012"));
}

TEST(BinaryWriter, ReportsAShortWrite)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly); // not writable
    BinaryWriter writer(buffer);
    writer.writeInt32(1);
    EXPECT_FALSE(writer.ok());
}

} // namespace
} // namespace Rlg
