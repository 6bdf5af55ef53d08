#include "core/bytes/cp1251.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace Rlg {

namespace {
constexpr const char *EncodingName = "windows-1251";
}

QString fromCp1251(QByteArrayView bytes)
{
    QStringDecoder decoder(EncodingName);
    Q_ASSERT(decoder.isValid());
    return decoder.decode(bytes);
}

QByteArray toCp1251(QStringView text)
{
    QStringEncoder encoder(EncodingName);
    Q_ASSERT(encoder.isValid());
    QByteArray whole = encoder.encode(text);
    if (!encoder.hasError()) {
        return whole;
    }
    // Some character has no Windows-1251 form: encode one code point at a time
    // so that exactly those become "?".
    QByteArray result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = (text[i].isHighSurrogate() && i + 1 < text.size()
                                  && text[i + 1].isLowSurrogate())
                                     ? 2
                                     : 1;
        QStringEncoder single(EncodingName);
        const QByteArray encoded = single.encode(text.mid(i, length));
        if (single.hasError() || encoded.isEmpty()) {
            result.append('?');
        } else {
            result.append(encoded);
        }
        i += length;
    }
    return result;
}

} // namespace Rlg
