/*
 * Checks the INI-style text layer: parsing of decimal and hexadecimal numbers, lookup of sections
 * and keys, and writing values back. Numbers are tested apart from the file through the two parse
 * functions. Lookup works on a ProfileFile built from a text, where the first match counts and
 * case does not matter. Writing changes such an object in place, and toText() then gives the whole
 * text again with its other lines kept.
 */
#include "core/io/profile/profilefile.h"

#include <gtest/gtest.h>

namespace Rlg {
namespace {

// An empty value means that the text must be refused, which differs from reading it as 0.
struct IntegerCase
{
    const char *text;
    std::optional<int> value;
};

class ProfileInteger : public testing::TestWithParam<IntegerCase>
{};

// The streamed text names the failing case, as the parsed values alone would not tell which input
// was used.
TEST_P(ProfileInteger, Parses)
{
    EXPECT_EQ(parseProfileInteger(QString::fromLatin1(GetParam().text)), GetParam().value)
        << GetParam().text;
}

// Decimal numbers must fit a signed 32-bit int, so 2147483648 is refused. Hexadecimal ones may use
// all 32 bits and wrap: $FFFFFFFF is -1, while $100000000 needs a 33rd bit and is refused. A sign
// may precede the $, and -$80000000 negates to itself. The smallest int is written as -2147483647
// - 1 because 2147483648 alone does not fit an int. Half-valid texts such as 12a are refused
// whole.
INSTANTIATE_TEST_SUITE_P(Cases,
                         ProfileInteger,
                         testing::Values(IntegerCase{"16", 16},
                                         IntegerCase{"$10", 16},
                                         IntegerCase{"0x10", 16},
                                         IntegerCase{"0X1f", 31},
                                         IntegerCase{"-5", -5},
                                         IntegerCase{"+7", 7},
                                         IntegerCase{"-$10", -16},
                                         IntegerCase{"2147483647", 2147483647},
                                         IntegerCase{"-2147483648", -2147483647 - 1},
                                         IntegerCase{"2147483648", std::nullopt},
                                         IntegerCase{"$FFFFFFFF", -1},
                                         IntegerCase{"$100000000", std::nullopt},
                                         IntegerCase{"-$80000000", -2147483647 - 1},
                                         IntegerCase{"abc", std::nullopt},
                                         IntegerCase{"", std::nullopt},
                                         IntegerCase{"$", std::nullopt},
                                         IntegerCase{"0x", std::nullopt},
                                         IntegerCase{"12a", std::nullopt},
                                         IntegerCase{"1 2", std::nullopt},
                                         IntegerCase{"99999999999999999999", std::nullopt}));

// Codes are bare hexadecimal digits. Anything else in the text makes the result 0, even the 0x
// prefix that the integer parser takes, so a bad code cannot be told from a real 0. Too many
// digits are not an error: of 123456789 the lowest 32 bits remain, and the leading 1 is lost.
TEST(ProfileFile, HexCodes)
{
    EXPECT_EQ(parseHexCode(u"ff"), 0xFFu);
    EXPECT_EQ(parseHexCode(u"FF"), 0xFFu);
    EXPECT_EQ(parseHexCode(u""), 0u);
    EXPECT_EQ(parseHexCode(u"2x"), 0u);
    EXPECT_EQ(parseHexCode(u"0x10"), 0u);
    EXPECT_EQ(parseHexCode(u"123456789"), 0x23456789u);
    EXPECT_EQ(parseHexCode(u"80000000"), 0x80000000u);
}

TEST(ProfileFile, NamesMatchWithoutCaseAndFirstOneCounts)
{
    // The sample mixes \r\n, \n and a lone \r, and each must end a line. Its first key stands
    // before any section.
    const ProfileFile profile(QStringLiteral("key=outside\r\n"
                                             "[General]\n"
                                             "  MultiCascade  =  a value  \r\n"
                                             "Empty=\n"
                                             "no equals sign\n"
                                             "multicascade=second\n"
                                             "[GENERAL]\n"
                                             "Other=1\n"
                                             "[Next]\r"
                                             "Key=next\r"));
    EXPECT_TRUE(profile.hasSection(QStringLiteral("general")));
    // Blanks around key and value are dropped, those inside the value stay. The later
    // multicascade=second is ignored.
    EXPECT_EQ(profile.value(QStringLiteral("general"), QStringLiteral("MULTICASCADE")),
              QStringLiteral("a value"));
    // A key with nothing after the equals sign exists and has an empty value; a line without the
    // sign is no key at all.
    EXPECT_TRUE(profile.hasKey(QStringLiteral("General"), QStringLiteral("Empty")));
    EXPECT_EQ(profile.value(QStringLiteral("General"), QStringLiteral("Empty")), QString());
    // A second section of the same name is not merged into the first, so its keys cannot be found.
    EXPECT_FALSE(profile.hasKey(QStringLiteral("General"), QStringLiteral("Other")));
    EXPECT_FALSE(profile.hasKey(QStringLiteral("General"), QStringLiteral("no equals sign")));
    EXPECT_EQ(profile.value(QStringLiteral("Next"), QStringLiteral("key")), QStringLiteral("next"));
    EXPECT_FALSE(profile.hasKey(QStringLiteral("Next"), QStringLiteral("Other")));
}

TEST(ProfileFile, LongValuesAreCut)
{
    const QString longValue(5000, u'x');
    const ProfileFile profile(QStringLiteral("[S]\nK=  ") + longValue + QStringLiteral("  \n"));
    // Of 5000 characters 2047 remain, without an error; the catalogue's long captions end at the
    // same length.
    EXPECT_EQ(profile.value(QStringLiteral("S"), QStringLiteral("K"))->size(), 2047);
}

TEST(ProfileFile, ReadIntegerFallsBackToDefault)
{
    // B holds no number and C does not exist; both give the caller's default, so the result alone
    // does not tell the two apart.
    const ProfileFile profile(QStringLiteral("[S]\nA=$10\nB=abc\n"));
    EXPECT_EQ(profile.readInteger(QStringLiteral("S"), QStringLiteral("A"), -1), 16);
    EXPECT_EQ(profile.readInteger(QStringLiteral("S"), QStringLiteral("B"), -1), -1);
    EXPECT_EQ(profile.readInteger(QStringLiteral("S"), QStringLiteral("C"), 3), 3);
}

TEST(ProfileFile, WritingKeepsOtherLines)
{
    // Three kinds of write: an existing key is replaced where it stands, a new key goes after the
    // last key of its section and before the blank line, and a new section is added at the end.
    // Comments and foreign sections survive, but \n endings come out as \r\n.
    ProfileFile profile(QStringLiteral("; note\n[Recent]\n1=a\n\n[Other]\nx=y\n"));
    profile.writeString(QStringLiteral("recent"), QStringLiteral("1"), QStringLiteral("b"));
    profile.writeString(QStringLiteral("Recent"), QStringLiteral("2"), QStringLiteral("c"));
    profile.writeString(QStringLiteral("New"), QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_EQ(profile.toText(),
              QStringLiteral("; note\r\n[Recent]\r\n1=b\r\n2=c\r\n\r\n[Other]\r\nx=y\r\n"
                             "[New]\r\nk=v\r\n"));
    // What was written must be found again when the text is parsed afresh.
    const ProfileFile reread(profile.toText());
    EXPECT_EQ(reread.value(QStringLiteral("New"), QStringLiteral("k")), QStringLiteral("v"));
}

} // namespace
} // namespace Rlg
