#include "core/bytes/cp1251.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace Rlg {
namespace {

// The conversion is Qt's windows-1251 codec, byte for byte.
TEST(Cp1251, AgreesWithQtsCodec)
{
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte) {
        all.append(char(byte));
    }
    QStringDecoder decoder("windows-1251");
    const QString text = fromCp1251(all);
    EXPECT_EQ(text, decoder.decode(all));

    // Every byte that stands for a character comes back as itself.
    QStringEncoder encoder("windows-1251");
    const QByteArray expected = encoder.encode(text);
    ASSERT_FALSE(encoder.hasError());
    EXPECT_EQ(toCp1251(text), expected);
    EXPECT_EQ(toCp1251(QStringLiteral("Светофорный объект №1 – «Ёлка»")),
              encoder.encode(QStringLiteral("Светофорный объект №1 – «Ёлка»")));
}

// Every UTF-16 unit of the basic plane encodes as Qt's codec encodes it, and
// one it cannot hold is "?".
TEST(Cp1251, EveryCharacterEncodesAsQtsCodecDoes)
{
    for (int unit = 1; unit < 0x10000; ++unit) {
        const QChar character{char16_t(unit)};
        if (character.isSurrogate()) {
            continue;
        }
        QStringEncoder encoder("windows-1251", QStringEncoder::Flag::Stateless);
        const QByteArray expected = encoder.encode(QStringView(&character, 1));
        const QByteArray actual = toCp1251(QStringView(&character, 1));
        if (encoder.hasError() || expected.size() != 1) {
            EXPECT_EQ(actual, QByteArray("?")) << unit;
        } else {
            EXPECT_EQ(actual, expected) << unit;
        }
    }
}

TEST(Cp1251, CharactersItCannotHoldBecomeQuestionMarks)
{
    EXPECT_EQ(toCp1251(QStringLiteral("Αθήνα")), QByteArray("?????"));
    // One character outside the basic plane is one "?".
    EXPECT_EQ(toCp1251(QStringLiteral("a\U0001F6A6b")), QByteArray("a?b"));
    EXPECT_EQ(toCp1251(QString(QChar(0xD800)) + u'x'), QByteArray("?x"));
    EXPECT_EQ(toCp1251(u""), QByteArray());
    EXPECT_EQ(fromCp1251(QByteArrayView()), QString());
}

} // namespace
} // namespace Rlg
