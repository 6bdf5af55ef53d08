/*
 * Computes a reflected CRC-16 and appends or checks it as a two-byte trailer, low byte first. With
 * that order the CRC over the data and its own trailer comes to 0, so checking needs no separate
 * look at the trailer. The memory and device forms share crc16(), which takes the running value of
 * one chunk into the next.
 */
#include "core/bytes/crc.h"

#include "core/rlgerror.h"

#include <QIODevice>

#include <array>

namespace Rlg {

namespace {

constexpr std::array<quint16, 256> makeTable()
{
    std::array<quint16, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned value = i;
        for (int bit = 0; bit < 8; ++bit) {
            // For i = 1 the eight steps give 0x8408, 0x4204, 0x2102, 0x1081, 0x8C48, 0x4624,
            // 0x2312 and 0x1189, the value asserted below.
            value = (value & 1) ? (value >> 1) ^ 0x8408 : value >> 1;
        }
        table[i] = quint16(value);
    }
    return table;
}

constexpr std::array<quint16, 256> CrcTable = makeTable();
static_assert(CrcTable[0] == 0x0000 && CrcTable[1] == 0x1189 && CrcTable[255] == 0x0F78);

// Slicing by eight: Slices[k][b] is the running value's change from byte b
// followed by k zero bytes, so eight bytes take eight independent look-ups
// instead of a chain of eight (the largest project file is checked on every
// open, undo and redo).
using SliceTables = std::array<std::array<quint16, 256>, 8>;

constexpr SliceTables makeSlices()
{
    SliceTables slices{};
    slices[0] = CrcTable;
    for (size_t k = 1; k < slices.size(); ++k) {
        for (unsigned i = 0; i < 256; ++i) {
            const unsigned previous = slices[k - 1][i];
            // The step of CrcUpdate() with a zero byte, so slice k needs slice k - 1 filled first.
            slices[k][i] = quint16((previous >> 8) ^ CrcTable[previous & 0xFF]);
        }
    }
    return slices;
}

constexpr SliceTables Slices = makeSlices();

constexpr qint64 ChunkSize = 64 * 1024;

} // namespace

quint16 CrcUpdate(quint16 crc, quint8 byte)
{
    return quint16((crc >> 8) ^ CrcTable[(crc ^ byte) & 0xFF]);
}

quint16 crc16(QByteArrayView data, quint16 crc)
{
    const auto *byte = reinterpret_cast<const quint8 *>(data.data());
    const quint8 *const end = byte + data.size();
    for (; end - byte >= 8; byte += 8) {
        // The running value has 16 bits, so it mixes into the first two bytes only. Byte 0 has
        // seven bytes after it and uses slice 7; byte 7 uses slice 0.
        const unsigned low = (crc ^ byte[0]) & 0xFF;
        const unsigned high = ((crc >> 8) ^ byte[1]) & 0xFF;
        crc = quint16(Slices[7][low] ^ Slices[6][high] ^ Slices[5][byte[2]] ^ Slices[4][byte[3]]
                      ^ Slices[3][byte[4]] ^ Slices[2][byte[5]] ^ Slices[1][byte[6]]
                      ^ Slices[0][byte[7]]);
    }
    for (; byte != end; ++byte) {
        crc = CrcUpdate(crc, *byte);
    }
    return crc;
}

QByteArray SealWithCrc(QByteArrayView data)
{
    QByteArray sealed = data.toByteArray();
    AppendCrc(sealed);
    return sealed;
}

void AppendCrc(QByteArray &data)
{
    const quint16 crc = crc16(data);
    data.append(char(crc & 0xFF));
    data.append(char(crc >> 8));
}

void SealWithCrc(QIODevice &device)
{
    if (!device.seek(0)) {
        throw RlgError(QStringLiteral("Ошибка записи файла"), device.errorString());
    }
    // Reading exactly this many bytes leaves the device at its end, where the trailer then goes;
    // the device must be open for reading and writing.
    const qint64 size = device.size();
    quint16 crc = 0;
    qint64 done = 0;
    while (done < size) {
        const QByteArray chunk = device.read(std::min(ChunkSize, size - done));
        if (chunk.isEmpty()) {
            throw RlgError(QStringLiteral("Ошибка записи файла"), device.errorString());
        }
        crc = crc16(chunk, crc);
        done += chunk.size();
    }
    const char trailer[2] = {char(crc & 0xFF), char(crc >> 8)};
    if (device.write(trailer, 2) != 2) {
        throw RlgError(QStringLiteral("Ошибка записи файла"), device.errorString());
    }
}

bool VerifyCrc(QByteArrayView data)
{
    return crc16(data) == 0;
}

bool VerifyCrc(QIODevice &device)
{
    if (!device.seek(0)) {
        return false;
    }
    quint16 crc = 0;
    bool readable = true;
    while (!device.atEnd()) {
        const QByteArray chunk = device.read(ChunkSize);
        // Nothing read before the end is a failure, even if the value so far happens to be 0.
        if (chunk.isEmpty()) {
            readable = false;
            break;
        }
        crc = crc16(chunk, crc);
    }
    // Leaves the device at its start, not where the caller had it.
    device.seek(0);
    return readable && crc == 0;
}

} // namespace Rlg
