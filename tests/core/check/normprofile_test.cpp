/*
 * Checks how norm profiles are read, refused and found on disk. The bundled profile and small JSON
 * texts are parsed into rules, whose limits, head types and citations are compared. Faulty texts
 * must fail with a message that names the exact place. The last test covers the order in which the
 * program's folder and the data folder are searched.
 */
#include "core/check/normprofile.h"
#include "core/io/programfolder.h"
#include "core/model/headtypes.h"
#include "core/rlgerror.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Rlg {
namespace {

using Signal = NormProfile::Signal;

const QString BundledProfile = QStringLiteral(NORM_PROFILE_DIR "/ru-odm-218.6.003-2011.json");

// Ties the rules to the bundled file, in the file's order: changing a limit or a section there
// must change this test too.
TEST(NormProfile, BundledProfileHoldsTheRussianNorm)
{
    const NormProfile profile = NormProfile::readFile(BundledProfile);
    EXPECT_EQ(profile.name(), QStringLiteral("ОДМ 218.6.003-2011 (Россия)"));
    // An assertion, because the rules are indexed below and a shorter list would be read past its
    // end.
    ASSERT_EQ(profile.rules().size(), 3);
    const auto &yellow = profile.rules()[0];
    EXPECT_EQ(yellow.signal, Signal::Yellow);
    // The head types are a bit mask with one bit per type: type 0 alone is 1, and types 0 and 3,
    // as for flashing green below, are 9.
    EXPECT_EQ(yellow.headTypes, 1 << 0);
    EXPECT_TRUE(yellow.allows(3));
    EXPECT_FALSE(yellow.allows(2));
    EXPECT_FALSE(yellow.allows(4));
    EXPECT_EQ(profile.citation(yellow), QStringLiteral("ОДМ 218.6.003-2011, §9.2"));
    const auto &redYellow = profile.rules()[1];
    EXPECT_EQ(redYellow.signal, Signal::RedYellow);
    // Zero lies within the limits, so a signal that is left out altogether meets this rule; 2 is
    // the longest time allowed.
    EXPECT_TRUE(redYellow.allows(0));
    EXPECT_TRUE(redYellow.allows(2));
    EXPECT_FALSE(redYellow.allows(3));
    const auto &flashing = profile.rules()[2];
    EXPECT_EQ(flashing.signal, Signal::GreenFlashing);
    EXPECT_EQ(flashing.headTypes, 1 << 0 | 1 << 3);
    EXPECT_EQ(profile.citation(flashing), QStringLiteral("ОДМ 218.6.003-2011, §9.4"));
}

// The wording depends on which limits matter: equal ones give a single number, a minimum of 0
// leaves only the upper limit, and a maximum of -1 means that there is none.
TEST(NormProfile, LimitTexts)
{
    const struct
    {
        int min;
        int max;
        const char16_t *text;
    } cases[] = {
        {3, 3, u"3 с"},
        {0, 2, u"не более 2 с"},
        {3, -1, u"не менее 3 с"},
        {3, 5, u"от 3 до 5 с"},
    };
    for (const auto &c : cases) {
        NormProfile::Rule rule;
        rule.min = c.min;
        rule.max = c.max;
        EXPECT_EQ(rule.limitText(), QString::fromUtf16(c.text));
    }
}

// One kind may stand for several head types: "tram" sets the four bits of 0xF0, types 4 to 7, and
// "callPanel" adds a single one. The rule leaves out "max" and "section", so its maximum is -1 and
// the citation is the document's name without a section.
TEST(NormProfile, KindsNameEveryHeadTypeOfTheKind)
{
    const NormProfile profile = NormProfile::fromJson(R"({
        "format": "rlg-norm-profile", "name": "Трамваи", "document": "Д",
        "rules": [{"signal": "yellow", "kinds": ["tram", "callPanel"], "min": 1}]})");
    EXPECT_EQ(profile.rules()[0].headTypes, 0xF0 | 1 << CallHeadType);
    EXPECT_EQ(profile.rules()[0].max, -1);
    EXPECT_EQ(profile.citation(profile.rules()[0]), QStringLiteral("Д"));
}

// A profile that must be refused, and the whole message expected for it.
struct Refused
{
    const char *json;
    const char16_t *message;
};

class RefusedProfile : public testing::TestWithParam<Refused>
{};

TEST_P(RefusedProfile, NamesThePlace)
{
    try {
        NormProfile::fromJson(GetParam().json);
        // Reached only if nothing was thrown. FAIL() returns from the test instead of throwing, so
        // the handler below does not catch it.
        FAIL() << "accepted";
    } catch (const RlgError &error) {
        EXPECT_EQ(error.message(), QString::fromUtf16(GetParam().message));
    }
}

// The valid opening keys, without the brace and with a trailing comma, so that a case adds only
// the rules it is about.
#define HEAD R"("format": "rlg-norm-profile", "name": "Н", "document": "Д", )"

// Several cases have an empty rule list besides their own fault, and so fix the order of the
// checks: a missing or wrong format and a blank name are reported before the empty list. A
// maximum's lower bound follows the minimum, so with "min" 4 the range in the message starts at 4.
INSTANTIATE_TEST_SUITE_P(
    NormProfile,
    RefusedProfile,
    testing::Values(
        Refused{"[]", u"ожидается объект, а не массив"},
        Refused{R"({"name": "Н", "document": "Д", "rules": []})", u"format: значение не задано"},
        Refused{R"({"format": "rlg-project", "name": "Н", "document": "Д", "rules": []})",
                u"format: ожидается \"rlg-norm-profile\""},
        Refused{"{" HEAD R"("rules": []})",
                u"rules: число элементов должно быть не меньше 1, а не 0"},
        Refused{"{" HEAD
                R"("rules": [{"signal": "red", "kinds": ["vehicle"], "max": 2, "section": ""}]})",
                u"rules[0].signal: неизвестный сигнал \"red\": ожидается greenFlashing, yellow или "
                u"redYellow"},
        Refused{
            "{" HEAD
            R"("rules": [{"signal": "yellow", "kinds": ["bus"], "max": 2, "section": ""}]})",
            u"rules[0].kinds[0]: неизвестный вид направления \"bus\": ожидается одно из vehicle, "
            u"pedestrian, pedestrianSound, arrow, arrowSound, tram, callPanel"},
        Refused{"{" HEAD R"("rules": [{"signal": "yellow", "kinds": ["vehicle"], "section": ""}]})",
                u"rules[0]: не задан ни min, ни max"},
        Refused{
            "{" HEAD
            R"("rules": [{"signal": "yellow", "kinds": ["vehicle"], "min": 4, "max": 3, "section": ""}]})",
            u"rules[0].max: ожидается целое число от 4 до 255, а не 3"},
        Refused{
            "{" HEAD
            R"("rules": [{"signal": "yellow", "kinds": ["vehicle"], "max": 3, "section": "", "note": 1}]})",
            u"rules[0].note: неизвестный ключ"},
        Refused{R"({"format": "rlg-norm-profile", "name": " ", "document": "Д", "rules": []})",
                u"name: пустое имя профиля"}));

TEST(NormProfile, ReadFileNamesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.json"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The number 1 stands where a string is wanted, so parsing fails and readFile() must put the
    // file's path before the place.
    file.write("{\"format\": 1}");
    file.close();
    try {
        NormProfile::readFile(path);
        FAIL() << "accepted";
    } catch (const RlgError &error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("Профиль норм %1: format: ожидается строка, а не 1").arg(path));
    }
}

// A file in the program's folder hides one of the same name in the data folder: b.json is listed
// once, from the program, and a.json follows from the data folder. The text file is left out.
TEST(NormProfile, ProfilesBesideTheProgramHideThoseOfTheDataFolder)
{
    QTemporaryDir program;
    QTemporaryDir data;
    // The files stay empty, which is enough because they are only listed here and not parsed. A
    // failed assertion leaves just this lambda, and the test goes on.
    const auto write = [](const QTemporaryDir &dir, const char *name) {
        QDir(dir.path()).mkpath(QStringLiteral("norms"));
        QFile file(dir.filePath(QStringLiteral("norms/") + QLatin1StringView(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    write(program, "b.json");
    write(data, "a.json");
    write(data, "b.json");
    write(data, "readme.txt");
    const ProgramFolder folder(program.path(), {data.path()}, QString());
    EXPECT_EQ(NormProfile::profileFiles(folder),
              (QStringList{program.filePath(QStringLiteral("norms/b.json")),
                           data.filePath(QStringLiteral("norms/a.json"))}));
    // Without the default profile, the first one found.
    EXPECT_EQ(NormProfile::defaultProfileFile(folder),
              program.filePath(QStringLiteral("norms/b.json")));
    // The default name now exists, though only in the data folder, and wins over b.json, which
    // comes first in the list.
    write(data, NormProfile::DefaultFileName);
    EXPECT_EQ(NormProfile::defaultProfileFile(folder),
              data.filePath(QStringLiteral("norms/")
                            + QLatin1StringView(NormProfile::DefaultFileName)));
    // A folder without any profile gives an empty path and no exception.
    EXPECT_TRUE(NormProfile::defaultProfileFile(
                    ProgramFolder(program.path() + QStringLiteral("/none"), {}, {}))
                    .isEmpty());
}

} // namespace
} // namespace Rlg
