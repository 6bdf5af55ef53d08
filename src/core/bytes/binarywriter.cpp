/*
 * Passes every value as little-endian bytes through writeBytes(), where a short or failed write
 * clears a flag that nothing sets again, so one check at the end covers all writes.
 */
#include "core/bytes/binarywriter.h"

#include <QIODevice>
#include <QtEndian>

namespace Rlg {

BinaryWriter::BinaryWriter(QIODevice &device)
    : m_device(device)
{}

void BinaryWriter::writeUInt8(quint8 value)
{
    const char byte = char(value);
    writeBytes(QByteArrayView(&byte, 1));
}

void BinaryWriter::writeInt16(qint16 value)
{
    writeUInt16(quint16(value));
}

void BinaryWriter::writeUInt16(quint16 value)
{
    uchar bytes[2];
    qToLittleEndian(value, bytes);
    writeBytes(QByteArrayView(bytes, 2));
}

void BinaryWriter::writeInt32(qint32 value)
{
    writeUInt32(quint32(value));
}

void BinaryWriter::writeUInt32(quint32 value)
{
    uchar bytes[4];
    qToLittleEndian(value, bytes);
    writeBytes(QByteArrayView(bytes, 4));
}

void BinaryWriter::writeBytes(QByteArrayView bytes)
{
    // An empty run never reaches the device, so it cannot clear the flag.
    if (bytes.isEmpty()) {
        return;
    }
    if (m_device.write(bytes.data(), bytes.size()) != bytes.size()) {
        m_ok = false;
    }
}

} // namespace Rlg
