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
            value = (value & 1) ? (value >> 1) ^ 0x8408 : value >> 1;
        }
        table[i] = quint16(value);
    }
    return table;
}

constexpr std::array<quint16, 256> CrcTable = makeTable();
static_assert(CrcTable[0] == 0x0000 && CrcTable[1] == 0x1189 && CrcTable[255] == 0x0F78);

constexpr qint64 ChunkSize = 64 * 1024;

} // namespace

quint16 CrcUpdate(quint16 crc, quint8 byte)
{
    return quint16((crc >> 8) ^ CrcTable[(crc ^ byte) & 0xFF]);
}

quint16 crc16(QByteArrayView data, quint16 crc)
{
    for (char c : data) {
        crc = CrcUpdate(crc, quint8(c));
    }
    return crc;
}

QByteArray SealWithCrc(QByteArrayView data)
{
    const quint16 crc = crc16(data);
    QByteArray sealed = data.toByteArray();
    sealed.append(char(crc & 0xFF));
    sealed.append(char(crc >> 8));
    return sealed;
}

void SealWithCrc(QIODevice &device)
{
    if (!device.seek(0)) {
        throw RlgError(QStringLiteral("Ошибка записи файла"), device.errorString());
    }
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
        if (chunk.isEmpty()) {
            readable = false;
            break;
        }
        crc = crc16(chunk, crc);
    }
    device.seek(0);
    return readable && crc == 0;
}

} // namespace Rlg
