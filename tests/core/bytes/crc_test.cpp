/*
 * Checks the CRC-16 in its forms: byte by byte, over whole blocks, and as a two-byte trailer that
 * is appended and verified, in a device or a byte array. The forms are compared with each other,
 * and one published check value ties them to the standard.
 */
#include "core/bytes/crc.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace Rlg {
namespace {

TEST(Crc, CheckValue)
{
    EXPECT_EQ(crc16("123456789"), 0x2189);
    quint16 crc = 0;
    for (char c : QByteArrayView("123456789")) {
        crc = CrcUpdate(crc, quint8(c));
    }
    EXPECT_EQ(crc, 0x2189);
}

TEST(Crc, WholeBlocksAgreeWithByteByByteAtEveryLengthAndStart)
{
    // Eight bytes at a time must give what one byte at a time gives, for
    // every remainder and from any running value.
    QByteArray data;
    // 37 bytes are four blocks of eight and five more, so the lengths from 0 to 37 meet each
    // remainder from 0 to 7 several times.
    for (int i = 0; i < 37; ++i) {
        data.append(char((i * 151 + 7) & 0xFF));
    }
    for (const quint16 start : {quint16(0), quint16(0xFFFF), quint16(0x1D0F)}) {
        for (int length = 0; length <= data.size(); ++length) {
            quint16 expected = start;
            for (int i = 0; i < length; ++i) {
                expected = CrcUpdate(expected, quint8(data[i]));
            }
            EXPECT_EQ(crc16(QByteArrayView(data).first(length), start), expected)
                << "length " << length << ", start " << start;
        }
    }
}

TEST(Crc, SealedStreamEndsWithCrcLowByteFirstAndVerifies)
{
    const QByteArray content = QByteArrayLiteral("RLG project bytes \x00\xff");
    QBuffer buffer;
    buffer.setData(content);
    ASSERT_TRUE(buffer.open(QIODevice::ReadWrite));
    SealWithCrc(buffer);

    const quint16 crc = crc16(content);
    // Low byte first is the order in which this reflected CRC, run over content and trailer
    // together, comes back to 0.
    const QByteArray expected = content + char(crc & 0xFF) + char(crc >> 8);
    EXPECT_EQ(buffer.data(), expected);
    EXPECT_EQ(SealWithCrc(content), expected);

    // Moved away from the start on purpose: verification must cover the whole stream wherever the
    // device stands, and leaves it at 0.
    buffer.seek(5);
    EXPECT_TRUE(VerifyCrc(buffer));
    EXPECT_EQ(buffer.pos(), 0);
    EXPECT_TRUE(VerifyCrc(buffer.data()));
}

// Flips each bit in turn, those of the trailer included; a CRC detects any single-bit error.
TEST(Crc, AnyChangedByteFailsVerification)
{
    const QByteArray sealed = SealWithCrc(QByteArray("[General]\r\nMultiCascade=1\r\n"));
    for (qsizetype i = 0; i < sealed.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            QByteArray damaged = sealed;
            damaged[i] = char(damaged[i] ^ (1 << bit));
            EXPECT_FALSE(VerifyCrc(damaged)) << "byte " << i << " bit " << bit;
        }
    }
}

// From the start value 0 the CRC of no bytes is 0, which is just what two zero bytes hold.
TEST(Crc, EmptyAndZeroTrailerVerify)
{
    EXPECT_TRUE(VerifyCrc(QByteArray()));
    EXPECT_TRUE(VerifyCrc(QByteArray(2, '\0')));
    QBuffer empty;
    ASSERT_TRUE(empty.open(QIODevice::ReadOnly));
    EXPECT_TRUE(VerifyCrc(empty));
}

TEST(Crc, LargeStreamMatchesByteArray)
{
    QByteArray content;
    for (int i = 0; i < 200000; ++i) {
        // The shifted term makes the pattern repeat after 2048 bytes instead of 256.
        content.append(char(i * 7 + (i >> 3)));
    }
    QBuffer buffer;
    buffer.setData(content);
    ASSERT_TRUE(buffer.open(QIODevice::ReadWrite));
    SealWithCrc(buffer);
    EXPECT_EQ(buffer.data(), SealWithCrc(content));
    EXPECT_TRUE(VerifyCrc(buffer));
}

} // namespace
} // namespace Rlg
