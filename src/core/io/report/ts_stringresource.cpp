/*
 * Finds numbered texts in a table of packed bytes: the constructor locates the resource and keeps
 * its data, and each lookup walks the entries from the start, since their lengths vary.
 */
#include "core/io/report/ts_stringresource.h"

#include "core/bytes/cp1251.h"
#include "core/rlgerror.h"

#include <QResource>

namespace Rlg {

namespace {

// An entry: number (2 bytes), length (1 byte), text.
constexpr int EntryHeaderSize = 3;

} // namespace

TS_StringResource::TS_StringResource(const QString &name)
    : m_name(name)
{
    const QResource resource(QStringLiteral(":/%1/%2").arg(QString::fromUtf16(ResourceType), name));
    if (!resource.isValid()) {
        throw RlgError(QStringLiteral("No such string resource: %1").arg(name));
    }
    m_data = resource.uncompressedData();
    if (m_data.isEmpty()) {
        throw RlgError(QStringLiteral("Cannot lock string resource"));
    }
}

QString TS_StringResource::GetString(int number) const
{
    const auto *bytes = reinterpret_cast<const uchar *>(m_data.constData());
    const qsizetype size = m_data.size();
    qsizetype at = 0;
    while (at + EntryHeaderSize <= size) {
        // Joined low byte first, then narrowed to signed: 01 00 gives 1 and FF FF gives -1, so
        // negative numbers match too.
        const auto entry = qint16(quint16(bytes[at] | (bytes[at + 1] << 8)));
        const int length = bytes[at + 2];
        if (entry == 0) {
            break;
        }
        const qsizetype text = at + EntryHeaderSize;
        // A text reaching past the data ends the search, so a truncated table never causes a read
        // beyond the buffer.
        if (text + length > size) {
            break;
        }
        if (entry == number) {
            return fromCp1251(m_data.mid(text, length));
        }
        // An entry at 0 with length 5 has its text at 3 and its successor at 8.
        at = text + length;
    }
    return {};
}

QString TS_StringResource::LoadResString(const QString &name, int number)
{
    return TS_StringResource(name).GetString(number);
}

} // namespace Rlg
