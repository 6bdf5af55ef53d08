#pragma once

// BinaryWriter: writes little-endian integers and byte runs to a device and
// remembers whether every byte went out. Writing goes on after a failure (the
// caller checks ok() once at the end and reports in its own words).

#include <QByteArrayView>
#include <QtGlobal>

class QIODevice;

namespace Rlg {

class BinaryWriter
{
public:
    explicit BinaryWriter(QIODevice &device);

    void writeUInt8(quint8 value);
    void writeInt16(qint16 value);
    void writeUInt16(quint16 value);
    void writeInt32(qint32 value);
    void writeUInt32(quint32 value);
    void writeBytes(QByteArrayView bytes);

    // Every byte asked for so far was written.
    bool ok() const { return m_ok; }

private:
    QIODevice &m_device;
    bool m_ok = true;
};

} // namespace Rlg
