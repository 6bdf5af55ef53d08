#include "core/bytes/cp1251.h"

#include <QStringDecoder>

#include <array>
#include <memory>

namespace Rlg {

namespace {

constexpr const char *EncodingName = "windows-1251";

// Windows-1251 as Qt's codec reads it, one character per byte, asked for once
// per run: every later conversion (the catalogue, the settings file, each
// project file) is a table lookup, not another converter to open. Encoding
// indexes by the UTF-16 unit (64 KiB, 0 for a unit with no byte): writing a
// project encodes every name it holds.
struct Tables
{
    std::array<char16_t, 256> decode{};
    std::array<char, 0x10000> encode{};
};

const Tables &tables()
{
    static const std::unique_ptr<const Tables> built = [] {
        auto made = std::make_unique<Tables>();
        Tables &t = *made;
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
                t.encode[unicode] = char(byte);
            }
        }
        return made;
    }();
    return *built;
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
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *out = bytes.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the basic plane is one character, one "?".
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            *out++ = '?';
            continue;
        }
        // Byte 0 encodes only U+0000 itself.
        const char16_t unicode = text[i].unicode();
        const char byte = encode[unicode];
        *out++ = byte != 0 || unicode == 0 ? byte : '?';
    }
    bytes.truncate(out - bytes.constData());
    return bytes;
}

} // namespace Rlg
