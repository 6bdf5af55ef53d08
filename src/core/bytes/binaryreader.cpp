/*
 * Turns bytes from a device or from memory into integers and byte runs, with one count of bytes
 * left as the limit for both sources. The constructors work out that count; a read checks it first
 * and lowers it only once the bytes have arrived. Failures leave through fail(), which throws, so
 * a caller gets no partly filled value.
 */
#include "core/bytes/binaryreader.h"

#include "core/rlgerror.h"

#include <QIODevice>
#include <QtEndian>

#include <cstring>

namespace Rlg {

BinaryReader::BinaryReader(QIODevice &device, qint64 end, QString errorMessage)
    : m_device(&device)
    , m_errorMessage(std::move(errorMessage))
{
    if (device.isSequential()) {
        m_left = qMax<qint64>(0, end);
    } else {
        // Both ends are absolute, so the current position is taken off: end 100, size 80 and
        // position 30 leave 50.
        m_left = qMax<qint64>(0, qMin(end, device.size()) - device.pos());
    }
}

BinaryReader::BinaryReader(QByteArrayView data, qint64 start, qint64 end, QString errorMessage)
    : m_errorMessage(std::move(errorMessage))
{
    start = qBound<qint64>(0, start, data.size());
    m_next = data.data() + start;
    m_left = qMax<qint64>(0, qMin<qint64>(end, data.size()) - start);
}

quint8 BinaryReader::readUInt8()
{
    uchar byte[1];
    readFixed(byte);
    return byte[0];
}

qint16 BinaryReader::readInt16()
{
    return qint16(readUInt16());
}

quint16 BinaryReader::readUInt16()
{
    uchar bytes[2];
    readFixed(bytes);
    return qFromLittleEndian<quint16>(bytes);
}

qint32 BinaryReader::readInt32()
{
    return qint32(readUInt32());
}

quint32 BinaryReader::readUInt32()
{
    uchar bytes[4];
    readFixed(bytes);
    return qFromLittleEndian<quint32>(bytes);
}

QByteArray BinaryReader::readBytes(qint64 count)
{
    if (count < 0) {
        fail(QStringLiteral("negative length %1").arg(count));
    }
    // Checked before the allocation, so a damaged length cannot claim memory for bytes that are
    // not there.
    if (count > remaining()) {
        fail(QStringLiteral("%1 bytes").arg(count));
    }
    QByteArray bytes(qsizetype(count), Qt::Uninitialized);
    readRaw(bytes.data(), count);
    return bytes;
}

void BinaryReader::require(qint64 count, const QString &context) const
{
    if (count < 0 || count > remaining()) {
        fail(context);
    }
}

void BinaryReader::fail(const QString &context) const
{
    throw RlgError(m_errorMessage, context);
}

void BinaryReader::readRaw(char *data, qint64 count)
{
    if (count > m_left) {
        fail(QStringLiteral("%1 bytes asked, %2 left").arg(count).arg(m_left));
    }
    if (m_device) {
        // A device can still deliver fewer bytes than counted, or -1 on an error; both differ from
        // count.
        if (m_device->read(data, count) != count) {
            fail(QStringLiteral("short read of %1 bytes").arg(count));
        }
    } else {
        std::memcpy(data, m_next, size_t(count));
        m_next += count;
    }
    m_left -= count;
}

} // namespace Rlg
