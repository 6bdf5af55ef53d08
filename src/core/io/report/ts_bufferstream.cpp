/*
 * Puts one buffer between callers and a QIODevice and uses it for reading or for writing, but not
 * for both at once. The state tells which: when reading, m_end counts the valid bytes and the
 * device stands ahead of the caller; when writing, m_end is the capacity and the device stands
 * behind. Switching direction or seeking elsewhere first settles the buffer, by flushing pending
 * bytes or dropping those read ahead. Optional callbacks run after each fill and flush.
 */
#include "core/io/report/ts_bufferstream.h"

#include "core/io/report/ts_stringresource.h"
#include "core/rlgerror.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace Rlg {

namespace {

// Numbers of the stream messages in the table "S_STREAM".
constexpr int SeekError = 1;
constexpr int InvalidSeekOrigin = 2;
constexpr int PutbackOverflow = 3;

QString streamMessage(int number)
{
    return TS_StringResource::LoadResString(QStringLiteral("S_STREAM"), number);
}

} // namespace

TS_BufferStream::TS_BufferStream(QIODevice *stream)
    : m_stream(stream)
    , m_buffer(size_t(DefaultBufferSize))
{}

TS_BufferStream::~TS_BufferStream()
{
    // Pending bytes go out here, so the device must still be alive unless detach() was called
    // first. A destructor has no result to return, so callers who need to know the outcome call
    // Flush() before.
    if (m_stream && m_state == State::Writing) {
        FlushBuffer();
    }
}

// Pending bytes are discarded, not written; flush first to keep them.
void TS_BufferStream::detach()
{
    m_stream = nullptr;
    dropBuffer();
}

void TS_BufferStream::dropBuffer()
{
    m_current = 0;
    m_end = 0;
    m_state = State::Idle;
}

qint64 TS_BufferStream::Position() const
{
    // The device's own position is corrected by the buffer. If 100 bytes were read from the start
    // and 30 used, the result is 100 - (100 - 30) = 30; with 30 bytes waiting at device position
    // 100 it is 130.
    const qint64 position = m_stream ? m_stream->pos() : 0;
    switch (m_state) {
    case State::Writing:
        return position + m_current;
    case State::Reading:
        return position - (m_end - m_current);
    case State::Idle:
        break;
    }
    return position;
}

bool TS_BufferStream::AtEnd() const
{
    return m_current >= m_end && m_stream && m_stream->pos() == m_stream->size();
}

qint64 TS_BufferStream::Write(const char *data, qint64 count)
{
    if (!m_stream || count <= 0) {
        return 0;
    }
    if (m_state == State::Reading) {
        // The device goes back to where the reader stands; what was read
        // ahead is dropped.
        const qint64 position = Position();
        // The position is taken before dropBuffer(), because it is computed from the counters that
        // call clears.
        m_stream->seek(position);
        dropBuffer();
    }
    qint64 copied = 0;
    while (copied < count) {
        // An empty buffer offers its full capacity. With room for 10 bytes and 7 waiting, a write
        // of 5 copies 3, flushes, then comes back here and copies the other 2.
        if (m_current == 0) {
            m_end = qsizetype(m_buffer.size());
        }
        const qint64 room = m_end - m_current;
        const qint64 n = std::min(room, count - copied);
        std::memcpy(m_buffer.data() + m_current, data + copied, size_t(n));
        m_current += qsizetype(n);
        copied += n;
        m_state = State::Writing;
        // A full buffer is flushed at once, so the next pass has room and the loop moves forward.
        if (m_current == m_end && !FlushBuffer()) {
            break;
        }
    }
    if (m_current == 0 && m_state == State::Writing) {
        m_state = State::Idle;
    }
    return copied;
}

bool TS_BufferStream::Flush()
{
    return m_state != State::Writing || FlushBuffer();
}

bool TS_BufferStream::FlushBuffer()
{
    const qint64 pending = m_current;
    const bool ok = m_stream
                    && (pending == 0 || m_stream->write(m_buffer.data(), pending) == pending);
    if (!ok) {
        m_writeFailed = true;
    }
    // The buffer is emptied on failure too, so a failed block is not tried again; m_writeFailed
    // keeps the fact. This happens before AfterFlush(), so the callback finds the stream idle.
    dropBuffer();
    AfterFlush();
    return ok;
}

qint64 TS_BufferStream::Read(char *data, qint64 count)
{
    if (!m_stream || count <= 0) {
        return 0;
    }
    if (m_state == State::Writing) {
        FlushBuffer();
    }
    qint64 copied = 0;
    while (copied < count) {
        // After a flush both counters are 0, so this test leads to a fill. A device with no more
        // data ends the loop, and the count returned is then smaller than asked.
        if (m_current >= m_end && !FillBuffer()) {
            break;
        }
        const qint64 n = std::min(qint64(m_end - m_current), count - copied);
        std::memcpy(data + copied, m_buffer.data() + m_current, size_t(n));
        m_current += qsizetype(n);
        copied += n;
    }
    return copied;
}

bool TS_BufferStream::FillBuffer()
{
    const qint64 got = m_stream ? m_stream->read(m_buffer.data(), qint64(m_buffer.size())) : 0;
    m_current = 0;
    // QIODevice::read returns -1 on an error; raising it to 0 treats an error like the end of data
    // and keeps m_end from going negative.
    m_end = qsizetype(std::max<qint64>(got, 0));
    m_state = m_end > 0 ? State::Reading : State::Idle;
    AfterFill();
    return m_end > 0;
}

qint64 TS_BufferStream::Seek(qint64 offset, int origin)
{
    qint64 target = 0;
    switch (origin) {
    case FromBeginning:
        target = offset;
        break;
    case FromCurrent:
        target = Position() + offset;
        break;
    case FromEnd:
        // The offset counts backwards from the end: 10 on a device of 100 bytes gives 90.
        target = (m_stream ? m_stream->size() : 0) - offset;
        break;
    default:
        throw RlgError(
            streamMessage(InvalidSeekOrigin).replace(QStringLiteral("%d"), QString::number(origin)));
    }
    // A seek to the current position leaves the buffer as it is, so Seek(0, FromCurrent) is a
    // cheap way to ask for the position.
    if (target != Position()) {
        if (m_state == State::Writing && !FlushBuffer()) {
            throw RlgError(streamMessage(SeekError));
        }
        if (!m_stream || target < 0 || !m_stream->seek(target)) {
            throw RlgError(streamMessage(SeekError));
        }
        dropBuffer();
    }
    return target;
}

void TS_BufferStream::PutBack(char c)
{
    // There is room only for bytes already taken from the current buffer. Right after a fill or a
    // seek that moved, m_current is 0 and this throws.
    if (m_current == 0) {
        throw RlgError(streamMessage(PutbackOverflow));
    }
    --m_current;
    // The character replaces the one in the buffer; the device's data is not touched.
    m_buffer[size_t(m_current)] = c;
}

void TS_BufferStream::AfterFill()
{
    if (m_onFill) {
        m_onFill(*this);
    }
}

void TS_BufferStream::AfterFlush()
{
    if (m_onFlush) {
        m_onFlush(*this);
    }
}

} // namespace Rlg
