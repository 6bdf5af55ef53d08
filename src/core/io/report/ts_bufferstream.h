#pragma once

// TS_BufferStream: a stream that buffers the reads and writes of another
// stream (a QIODevice, not owned), so that many small writes reach the
// device in blocks of one buffer. The buffer is in one of three states: idle
// (nothing buffered), reading (it holds data read ahead, from the current
// position to the end of the valid data) or writing (it holds bytes from its
// start to the current position not yet written). Seeking to another
// position writes what is pending and drops the buffer.
//
// The device should be unbuffered itself (QIODevice::Unbuffered) for the
// blocks to reach the file as they are. Errors are the stream messages of the
// string table "S_STREAM", thrown as RlgError.

#include <QtGlobal>

#include <functional>
#include <vector>

class QIODevice;

namespace Rlg {

class TS_BufferStream
{
public:
    static constexpr int DefaultBufferSize = 8192;

    enum class State { Idle, Reading, Writing };
    // Seek origins, as numbers: from the start, from the current position,
    // back from the end.
    enum Origin { FromBeginning = 0, FromCurrent = 1, FromEnd = 2 };

    using Event = std::function<void(TS_BufferStream &stream)>;

    // stream must outlive this object, or be released by a subclass first.
    explicit TS_BufferStream(QIODevice *stream);
    // Writes what is pending (a failure is ignored here: callers that must
    // know flush first).
    virtual ~TS_BufferStream();
    Q_DISABLE_COPY_MOVE(TS_BufferStream)

    // The number of bytes moved; fewer than count at the end of the data
    // (read) or when writing to the device failed (write).
    qint64 Read(char *data, qint64 count);
    qint64 Write(const char *data, qint64 count);
    // Moves to offset from origin (FromEnd: offset bytes back from the end)
    // and returns the new position. Throws "Invalid seek origin (%d)" for
    // another origin, "Seek error" when pending bytes cannot be written or the
    // device refuses the position.
    qint64 Seek(qint64 offset, int origin);
    // The position as the user of the stream sees it.
    qint64 Position() const;
    // The buffer is exhausted and the device is at its end.
    bool AtEnd() const;
    // Returns c to the read buffer; throws "Putback overflow" at the buffer's
    // start.
    void PutBack(char c);

    // Writes the pending bytes; true when the device took them all.
    bool Flush();

    State state() const { return m_state; }
    int bufferSize() const { return int(m_buffer.size()); }
    // A write to the device failed since the stream was made.
    bool writeFailed() const { return m_writeFailed; }

    void setOnFill(Event event) { m_onFill = std::move(event); }
    void setOnFlush(Event event) { m_onFlush = std::move(event); }

protected:
    // Reads up to a buffer's worth from the device; true when anything came.
    virtual bool FillBuffer();
    // Writes the bytes from the buffer's start to the current position.
    virtual bool FlushBuffer();
    virtual void AfterFill();
    virtual void AfterFlush();

    QIODevice *device() const { return m_stream; }
    // Stops using the device (a subclass that releases it calls this first).
    void detach();

private:
    void dropBuffer();

    QIODevice *m_stream;
    std::vector<char> m_buffer;
    // Current position and end of the valid data, as offsets into the
    // buffer; both 0 when nothing is buffered.
    qsizetype m_current = 0;
    qsizetype m_end = 0;
    State m_state = State::Idle;
    bool m_writeFailed = false;
    Event m_onFill;
    Event m_onFlush;
};

} // namespace Rlg
