#pragma once

// FlashImageBuffer: the bytes of a flash image while it is built. Values are
// written little-endian at given offsets into a zeroed buffer of the image's
// exact size; a write position runs along as records are appended. Records
// carry their length in their first byte and end in their 16-bit checksum.

#include <QByteArray>
#include <QtGlobal>

namespace Rlg {

class FlashImageBuffer
{
public:
    explicit FlashImageBuffer(int size);

    int size() const { return int(m_bytes.size()); }
    const QByteArray &bytes() const { return m_bytes; }

    // Where the next record goes.
    int pos() const { return m_pos; }
    void setPos(int pos) { m_pos = pos; }
    void advance(int length) { m_pos += length; }

    quint8 byteAt(int at) const { return quint8(m_bytes[at]); }
    quint16 wordAt(int at) const { return quint16(byteAt(at) | byteAt(at + 1) << 8); }
    void put8(int at, quint8 value) { m_bytes[at] = char(value); }
    void put16(int at, quint16 value)
    {
        put8(at, quint8(value));
        put8(at + 1, quint8(value >> 8));
    }
    void put32(int at, quint32 value)
    {
        put16(at, quint16(value));
        put16(at + 2, quint16(value >> 16));
    }

    // The 16-bit sum of length bytes from `from`.
    quint16 sum(int from, int length) const;
    // Writes the sum of length bytes from `from` at `at`.
    void putSum(int at, int from, int length) { put16(at, sum(from, length)); }
    // Writes the checksum of the record at offset into its last two bytes.
    void sealRecord(int offset);

private:
    QByteArray m_bytes;
    int m_pos = 0;
};

} // namespace Rlg
