/*
 * Exercises the streams that report files are written and read through. Message texts come from a
 * string table, text streams add line handling, and a buffer stream below collects bytes and
 * tracks the logical position. Written bytes stay in the buffer until it fills, the position moves
 * elsewhere, or the stream is closed or destroyed, so many checks look at the device's size or
 * content at such a point. Failures arrive as RlgError, and those of seeking and putting back use
 * the table's messages.
 */
#include "core/io/report/ts_bufferstream.h"
#include "core/io/report/ts_stringresource.h"
#include "core/io/report/ts_textstream.h"

#include "core/rlgerror.h"
#include "testsupport.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Rlg {
namespace {

struct StreamMessage
{
    int number;
    const char *text;
};

class StreamMessages : public testing::TestWithParam<StreamMessage>
{};

// A number the table lacks, zero and negative ones included, gives an empty string and no
// exception. Only an unknown table name throws.
TEST_P(StreamMessages, ComeFromTheStringTable)
{
    EXPECT_EQ(TS_StringResource::LoadResString(QStringLiteral("S_STREAM"), GetParam().number),
              QString::fromLatin1(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(SStream,
                         StreamMessages,
                         testing::Values(StreamMessage{1, "Seek error"},
                                         StreamMessage{2, "Invalid seek origin (%d)"},
                                         StreamMessage{3, "Putback overflow"},
                                         StreamMessage{4, "Cannot find resource"},
                                         StreamMessage{5, "Cannot access resource"},
                                         StreamMessage{6, "Seek past end of resource stream"},
                                         StreamMessage{7, "Cannot write to a resource stream"},
                                         // Not in the table: empty.
                                         StreamMessage{8, ""},
                                         StreamMessage{0, ""},
                                         StreamMessage{-1, ""}));

TEST(StringResource, UnknownTableIsRefusedByName)
{
    try {
        // The constructor looks the table up, so the error comes before a message is asked for.
        TS_StringResource table(QStringLiteral("S_NOTHING"));
        FAIL() << "no exception";
    } catch (const RlgError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("No such string resource: S_NOTHING"));
    }
}

// A file written through a text stream, read back whole.
class TextStreamFile : public testing::Test
{
protected:
    // Comes before path, whose initialiser uses it. The directory and its files are removed when
    // the test ends.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("out.txt"));

    QByteArray content() const
    {
        QFile file(path);
        // The marker tells a file that can't be opened from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
};

TEST_F(TextStreamFile, TwoCharactersAndALineBreakMakeFourBytes)
{
    {
        // Close is not called here: leaving the scope has to write the pending bytes.
        TS_TextStream stream(path, TS_TextStream::Mode::Create);
        stream.Write('a').Write('b').WriteLn();
    }
    EXPECT_EQ(content(), QByteArray("ab\r\n"));
}

TEST_F(TextStreamFile, FormattedLinesEndInCrLf)
{
    TS_TextStream stream(path, TS_TextStream::Mode::Create);
    stream.WriteLnFmt("\tItems[%d] = new DayPlanItem('%s', %d);", 0, "06:30:00", -2);
    // The length is given, so exactly one raw byte is written. It is not ASCII and must pass
    // unconverted, with no line end added.
    stream.WriteLn("}").Write(QByteArrayView("\xc6", 1));
    stream.Close();
    EXPECT_EQ(content(), QByteArray("\tItems[0] = new DayPlanItem('06:30:00', -2);\r\n}\r\n\xc6"));
}

TEST_F(TextStreamFile, ExactlyOneBufferIsFlushedOnceWhileWriting)
{
    // Lives outside the stream's scope, as the callback holds a reference to it and may run during
    // destruction.
    int flushes = 0;
    {
        TS_TextStream stream(path, TS_TextStream::Mode::Create);
        stream.setOnFlush([&](TS_BufferStream &) { ++flushes; });
        const QByteArray block(TS_BufferStream::DefaultBufferSize, 'x');
        // A block of exactly the buffer's size goes out within Write. Nothing is left pending, so
        // the destructor must not flush again.
        stream.Write(block);
        EXPECT_EQ(flushes, 1);
        // Asked through a second QFile, so only bytes that have really reached the file count.
        EXPECT_EQ(QFile(path).size(), TS_BufferStream::DefaultBufferSize);
        EXPECT_EQ(stream.state(), TS_BufferStream::State::Idle);
    }
    EXPECT_EQ(flushes, 1);
    EXPECT_EQ(content().size(), TS_BufferStream::DefaultBufferSize);
}

TEST_F(TextStreamFile, SmallWritesReachTheFileInBlocks)
{
    TS_TextStream stream(path, TS_TextStream::Mode::Create);
    std::vector<qint64> sizes;
    stream.setOnFlush([&](TS_BufferStream &) { sizes.push_back(QFile(path).size()); });
    // Lines of 16 to 18 bytes, 17890 in all, cross the block borders. The blocks must still be
    // exactly one buffer long.
    for (int i = 0; i < 1000; ++i) {
        stream.WriteLnFmt("TProms[%d] = %d;", i, 6);
    }
    // Flushes the rest while sizes still exists: it is declared after the stream and so destroyed
    // before it.
    stream.Close();
    ASSERT_GE(sizes.size(), 2u);
    EXPECT_EQ(sizes[0], TS_BufferStream::DefaultBufferSize);
    EXPECT_EQ(sizes[1], 2 * TS_BufferStream::DefaultBufferSize);
}

TEST_F(TextStreamFile, LinesEndAtCrLfOrCrLf)
{
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A lone CR, a lone LF and a last line with no end at all: three lines.
        file.write("x\ry\nz");
    }
    TS_TextStream stream(path, TS_TextStream::Mode::Read);
    QByteArray line;
    QList<QByteArray> lines;
    while (stream.ReadLn(line)) {
        lines.append(line);
    }
    EXPECT_EQ(lines, (QList<QByteArray>{"x", "y", "z"}));
}

TEST_F(TextStreamFile, CrLfAcrossTheBufferBoundaryIsOneLineEnd)
{
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The CR is the last byte of the first buffer and the LF the first of the next. Taken
        // separately, they would give an extra empty line.
        file.write(QByteArray(TS_BufferStream::DefaultBufferSize - 1, 'a') + "\r\nb\r\n\r\n");
    }
    TS_TextStream stream(path, TS_TextStream::Mode::Read);
    QByteArray line;
    ASSERT_TRUE(stream.ReadLn(line));
    EXPECT_EQ(line.size(), TS_BufferStream::DefaultBufferSize - 1);
    ASSERT_TRUE(stream.ReadLn(line));
    EXPECT_EQ(line, QByteArray("b"));
    ASSERT_TRUE(stream.ReadLn(line));
    // The second of two line ends in a row makes an empty line, which still counts as read. The
    // end of the data after it starts no further line.
    EXPECT_TRUE(line.isEmpty());
    EXPECT_FALSE(stream.ReadLn(line));
    EXPECT_TRUE(stream.AtEnd());
}

TEST_F(TextStreamFile, MissingFileIsNamed)
{
    try {
        TS_TextStream stream(dir.filePath(QStringLiteral("none/Temp.Hhp")),
                             TS_TextStream::Mode::Read);
        FAIL() << "no exception";
    } catch (const RlgError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Не удалось открыть файл ")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("none/Temp.Hhp")));
    }
}

TEST(BufferStream, SeekWritesPendingBytesAndMovesTheLogicalPosition)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    TS_BufferStream stream(&buffer);
    EXPECT_EQ(stream.Write("0123456789", 10), 10);
    EXPECT_EQ(stream.Position(), 10);
    EXPECT_EQ(buffer.size(), 0); // still buffered
    EXPECT_EQ(stream.Seek(0, TS_BufferStream::FromCurrent), 10);
    EXPECT_EQ(buffer.size(), 0); // the same position: nothing moves
    // Moving to another position first writes the ten pending bytes, then continues at 2.
    EXPECT_EQ(stream.Seek(2, TS_BufferStream::FromBeginning), 2);
    EXPECT_EQ(buffer.data(), QByteArray("0123456789"));
    stream.Write("ab", 2);
    // The offset counts back from the end: 10 - 3 = 7. The pending "ab" is written first, over
    // bytes 2 and 3.
    EXPECT_EQ(stream.Seek(3, TS_BufferStream::FromEnd), 7);
    EXPECT_EQ(buffer.data(), QByteArray("01ab456789"));

    char read[3] = {};
    EXPECT_EQ(stream.Read(read, 3), 3);
    EXPECT_EQ(QByteArray(read, 3), QByteArray("789"));
    EXPECT_TRUE(stream.AtEnd());
    // Steps back from 10 to 9, and the next read returns the X in place of the 9 that stood there.
    stream.PutBack('X');
    EXPECT_EQ(stream.Position(), 9);
    EXPECT_EQ(stream.Read(read, 1), 1);
    EXPECT_EQ(read[0], 'X');
}

TEST(BufferStream, SeekAndPutBackErrorsUseTheStreamMessages)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    // One stream serves all three checks, so it has to stay usable after each exception.
    TS_BufferStream stream(&buffer);
    try {
        // 7 is not one of the origins, and the message shows it in place of %d.
        stream.Seek(0, 7);
        FAIL() << "no exception";
    } catch (const RlgError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Invalid seek origin (7)"));
    }
    try {
        // Nothing has been read yet, so there is no room before the position.
        stream.PutBack('a');
        FAIL() << "no exception";
    } catch (const RlgError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Putback overflow"));
    }
    try {
        stream.Seek(-5, TS_BufferStream::FromBeginning);
        FAIL() << "no exception";
    } catch (const RlgError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Seek error"));
    }
}

TEST(BufferStream, AFailedWriteIsReported)
{
    QByteArray data;
    QBuffer readOnly(&data);
    readOnly.open(QIODevice::ReadOnly);
    TS_TextStream stream(&readOnly);
    // A short write is buffered; the failure shows when it must reach the
    // device.
    stream.WriteLn("short");
    // The line fitted the buffer, so Close is the first call that needs the device, and it must
    // not swallow the failure.
    EXPECT_THROW(stream.Close(), RlgError);

    QBuffer other(&data);
    other.open(QIODevice::ReadOnly);
    TS_TextStream full(&other);
    // A full buffer has to go out at once, so here Write itself throws.
    EXPECT_THROW(full.Write(QByteArray(TS_BufferStream::DefaultBufferSize, 'x')), RlgError);
}

} // namespace
} // namespace Rlg
