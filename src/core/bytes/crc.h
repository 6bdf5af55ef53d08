#pragma once

// CRC-16/KERMIT (reflected polynomial 0x8408, initial value 0, no final XOR),
// the check that protects the project file and the controller-model
// catalogue. A sealed file ends with the CRC of everything before it, low
// byte first, so that the CRC of the whole sealed file is 0.

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

class QIODevice;

namespace Rlg {

// One table-driven step: the running value after one more byte.
quint16 CrcUpdate(quint16 crc, quint8 byte);

// The CRC of data, continuing from crc.
quint16 crc16(QByteArrayView data, quint16 crc = 0);

// data followed by its CRC, low byte first.
QByteArray SealWithCrc(QByteArrayView data);
// The same in place: appends the CRC of data to data.
void AppendCrc(QByteArray &data);

// Reads the whole content of device from position 0 and appends its CRC at
// the end; the device grows by two bytes. Throws RlgError when the device
// cannot be read or written.
void SealWithCrc(QIODevice &device);

// True when the CRC over all of data, its trailer included, is 0.
bool VerifyCrc(QByteArrayView data);

// The same over the whole device, read from position 0; the position is 0
// afterwards. A device that cannot be read does not verify.
bool VerifyCrc(QIODevice &device);

} // namespace Rlg
