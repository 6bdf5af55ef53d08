#include "core/bytes/cp1251.h"

#include <QHash>
#include <QStringDecoder>

#include <array>

namespace Rlg {

namespace {

constexpr const char *EncodingName = "windows-1251";

// Windows-1251 as Qt's codec reads it, one character per byte, asked for once
// per run: every later conversion (the catalogue, the settings file, each
// project file) is a table lookup, not another converter to open.
struct Tables
{
    std::array<char16_t, 256> decode{};
    QHash<char16_t, char> encode;
};

const Tables &tables()
{
    static const Tables built = [] {
        Tables t;
        QStringDecoder decoder(EncodingName);
        Q_ASSERT(decoder.isValid());
        for (int byte = 0; byte < 256; ++byte) {
            const char c = char(byte);
            const QString decoded = decoder.decode(QByteArrayView(&c, 1));
            t.decode[size_t(byte)] = decoded.size() == 1 ? decoded.front().unicode() : u'\uFFFD';
        }
        // A byte with no character of its own decodes to the replacement
        // character, which encodes to nothing.
        for (int byte = 255; byte >= 0; --byte) {
            const char16_t unicode = t.decode[size_t(byte)];
            if (unicode != u'\uFFFD') {
                t.encode.insert(unicode, char(byte));
            }
        }
        return t;
    }();
    return built;
}

} // namespace

QString fromCp1251(QByteArrayView bytes)
{
    const auto &decode = tables().decode;
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (const char byte : bytes) {
        *out++ = decode[size_t(quint8(byte))];
    }
    return text;
}

QByteArray toCp1251(QStringView text)
{
    const auto &encode = tables().encode;
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the basic plane is one character, one "?".
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            bytes.append('?');
            continue;
        }
        bytes.append(encode.value(text[i].unicode(), '?'));
    }
    return bytes;
}

} // namespace Rlg
