/*
 * Turns lines and formatted text into byte reads and writes of the base buffer, and ties the end
 * of buffering to the end of the device. The writers all funnel into WriteAll, which checks both
 * the count and the base's failure flag. ReadLn takes single bytes and puts one back when it has
 * read too far. Shutdown has a fixed order, flush and then release, and m_released keeps Close and
 * the destructor from doing it twice.
 */
#include "core/io/report/ts_textstream.h"

#include "core/rlgerror.h"

#include <QFile>

#include <cstdarg>
#include <cstdio>

namespace Rlg {

namespace {

constexpr char Cr = '\r';
constexpr char Lf = '\n';

std::unique_ptr<QFile> openFile(const QString &fileName, TS_TextStream::Mode mode)
{
    auto file = std::make_unique<QFile>(fileName);
    // The stream buffers; a second buffer in the file would only copy.
    const QIODevice::OpenMode openMode = mode == TS_TextStream::Mode::Read
                                             ? QIODevice::ReadOnly | QIODevice::Unbuffered
                                             : QIODevice::WriteOnly | QIODevice::Truncate
                                                   | QIODevice::Unbuffered;
    if (!file->open(openMode)) {
        throw RlgError((mode == TS_TextStream::Mode::Read
                            ? QStringLiteral("Не удалось открыть файл %1: %2")
                            : QStringLiteral("Не удалось создать файл %1: %2"))
                           .arg(fileName, file->errorString()));
    }
    return file;
}

} // namespace

TS_TextStream::TS_TextStream(const QString &fileName, Mode mode)
    : TS_TextStream(openFile(fileName, mode), fileName)
{}

// The base is initialised before the members, so file.get() still yields the pointer that m_file
// takes over afterwards.
TS_TextStream::TS_TextStream(std::unique_ptr<QFile> file, const QString &fileName)
    : TS_BufferStream(file.get())
    , m_fileName(fileName)
    , m_file(std::move(file))
{}

TS_TextStream::TS_TextStream(QIODevice *device)
    : TS_BufferStream(device)
{}

TS_TextStream::~TS_TextStream()
{
    // This cannot be left to the base destructor: m_file is destroyed before that runs, and the
    // base would flush into a freed file.
    if (!m_released) {
        Flush();
        Release();
    }
}

void TS_TextStream::Release()
{
    // The base must forget the device before the file is freed, or it would keep a dangling
    // pointer.
    detach();
    if (m_file) {
        m_file->close();
        m_file.reset();
    }
    m_released = true;
}

void TS_TextStream::Close()
{
    if (m_released) {
        return;
    }
    const bool flushed = Flush();
    // writeFailed() also catches a block lost earlier, when the last flush itself had nothing to
    // report.
    const bool failed = !flushed || writeFailed()
                        || (m_file && m_file->error() != QFileDevice::NoError);
    // Copied now because Release destroys m_file. For a device that is not owned the reason stays
    // empty.
    QString reason = m_file ? m_file->errorString() : QString();
    Release();
    if (failed) {
        throw RlgError(QStringLiteral("Не удалось записать файл %1: %2").arg(m_fileName, reason));
    }
}

void TS_TextStream::throwWriteError() const
{
    throw RlgError(QStringLiteral("Не удалось записать файл %1: %2")
                       .arg(m_fileName, device() ? device()->errorString() : QString()));
}

void TS_TextStream::WriteAll(const char *data, qint64 count)
{
    // The failure flag stays set, so after one failed block later calls throw even if their bytes
    // fit in the buffer.
    if (Write(data, count) != count || writeFailed()) {
        throwWriteError();
    }
}

TS_TextStream &TS_TextStream::Write(char c)
{
    WriteAll(&c, 1);
    return *this;
}

TS_TextStream &TS_TextStream::Write(QByteArrayView text)
{
    WriteAll(text.data(), text.size());
    return *this;
}

TS_TextStream &TS_TextStream::WriteLn(QByteArrayView text)
{
    Write(text);
    return WriteLn();
}

TS_TextStream &TS_TextStream::WriteLn()
{
    static constexpr char LineBreak[] = {Cr, Lf};
    WriteAll(LineBreak, 2);
    return *this;
}

TS_TextStream &TS_TextStream::WriteLnFmt(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    va_list measure;
    va_copy(measure, args);
    // Formatting consumes a va_list, so the measuring pass works on a copy. For "abc" it returns
    // 3, the buffer gets 4 bytes for the terminating zero, and chop leaves 3.
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    QByteArray text;
    if (length > 0) {
        text.resize(length + 1);
        std::vsnprintf(text.data(), size_t(length) + 1, format, args);
        text.chop(1);
    }
    va_end(args);
    return WriteLn(text);
}

bool TS_TextStream::ReadLn(QByteArray &line)
{
    line.clear();
    char c = 0;
    if (Read(&c, 1) != 1) {
        return false;
    }
    do {
        if (c == Lf) {
            return true;
        }
        if (c == Cr) {
            char next = 0;
            // In "a CR b" the b belongs to the next line and goes back; in "a CR LF b" the LF is
            // swallowed.
            if (Read(&next, 1) == 1 && next != Lf) {
                PutBack(next);
            }
            return true;
        }
        line.append(c);
    } while (Read(&c, 1) == 1);
    // The data ended without a line break, and what was collected still counts as a line.
    return true;
}

} // namespace Rlg
