#pragma once

// BinaryReader: reads little-endian integers and byte runs from a device or
// from bytes in memory, never past a given end position (a section of a file)
// nor past the device's or the bytes' end. Every read that would cross the
// limit, and every short read, throws an RlgError with the message given at
// construction, so a damaged file ends in that message and never in a read of
// bytes that are not there.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <cstring>

class QIODevice;

namespace Rlg {

class BinaryReader
{
public:
    // Reads from the device's current position up to the absolute position
    // end (clamped to the device's size). A sequential device has no position,
    // so there end counts the bytes that may be read from now on.
    BinaryReader(QIODevice &device, qint64 end, QString errorMessage);
    // Reads data from position start up to the position end (both clamped to
    // the data); data must outlive the reader. Faster than a buffer device
    // for many small reads.
    BinaryReader(QByteArrayView data, qint64 start, qint64 end, QString errorMessage);

    quint8 readUInt8();
    qint16 readInt16();
    quint16 readUInt16();
    qint32 readInt32();
    quint32 readUInt32();
    QByteArray readBytes(qint64 count);

    // Bytes left before the end position.
    qint64 remaining() const { return m_left; }
    // Throws unless at least count bytes are left; lets a reader refuse a
    // count before it allocates for it.
    void require(qint64 count, const QString &context) const;

    // Throws the reader's error with context.
    [[noreturn]] void fail(const QString &context) const;
    const QString &errorMessage() const { return m_errorMessage; }

private:
    // Reads sizeof(bytes); the common case, a value from memory with bytes
    // to spare, is inline, since a project file is read value by value.
    template<size_t N>
    void readFixed(uchar (&bytes)[N])
    {
        if (m_device || m_left < qint64(N)) {
            readRaw(reinterpret_cast<char *>(bytes), qint64(N));
            return;
        }
        std::memcpy(bytes, m_next, N);
        m_next += N;
        m_left -= qint64(N);
    }
    void readRaw(char *data, qint64 count);

    QIODevice *m_device = nullptr;
    // In memory: the next byte to read.
    const char *m_next = nullptr;
    qint64 m_left = 0;
    QString m_errorMessage;
};

} // namespace Rlg
