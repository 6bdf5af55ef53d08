/*
 * Compares the report's General.js with stored scripts and pins the edge cases of its format. The
 * helper generalJs runs the writer into memory: two tests compare the bytes whole, while a table
 * of cases alters a minimal project and looks for one line. Further tables call ReportText
 * directly for string literals, times and dates. The last tests write real files and check their
 * order, their content and the error for a missing directory. Script text is compared as
 * Windows-1251 bytes, and one fixed creation time keeps the output repeatable.
 */
#include "core/io/report/reportdatawriter.h"

#include "core/bytes/cp1251.h"
#include "core/io/report/reporttexts.h"
#include "core/io/report/ts_textstream.h"
#include "core/model/catalogue.h"
#include "core/model/plantime.h"
#include "core/model/project.h"
#include "core/model/tcontroller.h"
#include "core/rlgerror.h"
#include "core/scheme/gifcodec.h"
#include "sampleprojects.h"
#include "testsupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Rlg {
namespace {

// Fixed, so that two runs give the same bytes. Day, month, hour, minute and second are single
// digits, which shows up the padding wherever they are printed.
const QDateTime CreationTime(QDate(2024, 3, 7), QTime(9, 5, 3));

// The stream is closed and destroyed before the buffer is read, so no text is still waiting in it.
QByteArray generalJs(const Project &project, const Catalogue &catalogue)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        TS_TextStream out(&buffer);
        ReportDataWriter(project, catalogue, CreationTime).WriteGeneralJs(out);
        out.Close();
    }
    return buffer.data();
}

// A file that can't be opened gives empty bytes, and the comparison with a written script then
// fails. TEST_DATA_DIR has to be a string literal, as it is joined to the path at compile time.
QByteArray golden(const char *name)
{
    QFile file(QStringLiteral(TEST_DATA_DIR "/report/%1").arg(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A project every part of General.js can be checked on by hand: escaping,
// display names, a model the project does not use, timing lines, a call
// branch, plans with both pseudo-cycles and a date a hair below midnight.
//
// One controller of the catalogue's first model (outputs 1к 2к 3к 1ж 2ж 1з 2з
// 3з), three directions: a vehicle (row 0), a pedestrian (row 1) and the
// call panel (row 2). Working phase 1 opens the vehicle, working phase 2 the
// pedestrian, the call phase the pedestrian and the call panel.
std::unique_ptr<Project> callBranchProject(const Catalogue &catalogue)
{
    auto project = std::make_unique<Project>();
    Project &p = *project;
    // Quotes, a backslash and a tab among Cyrillic letters and № take one string through both the
    // escaping and the code page.
    p.Name = QStringLiteral("Мира 'Север' \\ Садовая\t№1");
    p.SystemID = 5;
    p.AddController(catalogue.Models.Items(0))->SetLed(true);
    p.AddDirection(0);
    p.AddDirection(1);

    TTrend *vehicle = p.HeadAtRow(0);
    // Pairs of timing index and value. Naming std::pair once fixes the element type, and the other
    // braces convert to it. Indexes not listed keep the value a new head starts with.
    for (const auto &[index, value] : {std::pair{1, 8}, {2, 6}, {3, 3}, {6, 5}, {7, 2}}) {
        vehicle->SetTiming(index, quint8(value));
    }
    vehicle->SetRedMonitoring(true);
    TTrend *pedestrian = p.HeadAtRow(1);
    for (const auto &[index, value] : {std::pair{1, 6}, {2, 3}, {8, 1}}) {
        pedestrian->SetTiming(index, quint8(value));
    }
    pedestrian->SetGreenMonitoring(true);

    // A new project already has its first working phase, so only the second is added.
    TPhase *first = p.WorkPhases().first();
    first->SetMinTime(10);
    first->SetOpen(vehicle, true);
    TPhase *second = p.AddWorkPhase();
    second->SetMinTime(7);
    second->SetOpen(pedestrian, true);
    // The call phase is the last working phase with the call panel open.
    p.AddDirection(CallHeadType);
    p.SetCallPhasesEnabled(true);
    p.CallPhases().Items(1)->SetMinTime(5);

    // The first cycle keeps its default name. The second has outer blanks to trim and inner quotes
    // to escape.
    p.NewCycle();
    p.NewCycle()->Name = QStringLiteral("  Вечер 'пик'  ");
    // Runs once both cycles and all phases exist, because a phase added later would miss its
    // times. Phase 1 gets 21 and 31, so a number in the script tells its phase and cycle.
    for (int i = 0; i < p.PhaseCount(); ++i) {
        p.PhaseByIndex(i)->SetCycleTime(0, quint8(20 + i));
        p.PhaseByIndex(i)->SetCycleTime(1, quint8(30 + i));
    }

    TDayPlan *day = p.DayPlanByIndex(0);
    // Each new entry takes the index after the given one, so entries are added and filled in turn.
    // Entry 0 keeps the pseudo-cycle it starts with, and entry 2 gets the other one.
    day->AddEntryAfter(0);
    day->SetEntryTime(1, PlanTime::fromMinutes(6 * 60 + 30));
    day->SetEntryCycle(1, p.CycleByIndex(0));
    day->AddEntryAfter(1);
    day->SetEntryTime(2, PlanTime::fromMinutes(22 * 60));
    day->SetEntryCycle(2, p.CycleZhM());
    TDayPlan *evening = p.NewDayPlan();
    // Not empty as stored, but empty once trimmed: a different case from a name never set.
    evening->Name = QStringLiteral(" ");
    evening->SetEntryCycle(0, p.CycleByIndex(1));

    TWeekPlan *week = p.WeekPlanByIndex(0);
    week->AddEntryAfter(0);
    week->SetEntryDay(1, 5);
    week->SetEntryDayPlan(1, evening);
    p.NewWeekPlan()->Name = QStringLiteral("Лето");

    TYearPlan *year = p.YearPlan();
    year->AddEntryAfter(0);
    // A hair below midnight of 1 June is 1 June.
    year->SetEntryDate(1, PlanTime::fromDate(QDate(2000, 6, 1)) - 1e-9);
    year->SetEntryWeekPlan(1, p.WeekPlanByIndex(1));
    return project;
}

// Holds just the catalogue. Each test builds its own project from it as a local, so the catalogue
// outlives the project that uses it.
class ReportData : public testing::Test
{
protected:
    std::unique_ptr<Catalogue> catalogue = sampleCatalogue();
};

TEST_F(ReportData, MinimalProjectGivesTheHandCheckedScript)
{
    const std::unique_ptr<Project> project = minimalProject(*catalogue);
    EXPECT_EQ(generalJs(*project, *catalogue), golden("minimal/General.js"));
}

TEST_F(ReportData, CallBranchProjectGivesTheHandCheckedScript)
{
    const std::unique_ptr<Project> project = callBranchProject(*catalogue);
    EXPECT_EQ(generalJs(*project, *catalogue), golden("call_branch/General.js"));
}

TEST_F(ReportData, MonthNamesAreRussianWhateverTheLocale)
{
    // A default-built QLocale is the current default. It is put back before the check, so later
    // tests don't run under the English one.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const std::unique_ptr<Project> project = callBranchProject(*catalogue);
    const QByteArray script = generalJs(*project, *catalogue);
    QLocale::setDefault(saved);
    // The month alone needs converting, as the rest of the line is ASCII. The closing 1 is the
    // index of the second week plan, set for this entry.
    EXPECT_TRUE(script.contains(QByteArray("\tYearPlan[1] = new YearPlanItem('01 ")
                                + toCp1251(u"Июнь") + "', 1);\r\n"));
}

// One line each, from the edge cases of the format.
struct LineCase
{
    const char *name;
    std::function<void(Project &)> change;
    QString line;
    // Cases expecting false search for a short piece such as Times[3], since a whole line could be
    // missing merely because its value differs.
    bool present;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in testing::Test a second
// time, next to the one from ReportData.
class ReportDataLines : public ReportData, public testing::WithParamInterface<LineCase>
{};

TEST_P(ReportDataLines, AreWrittenOrLeftOut)
{
    const std::unique_ptr<Project> project = minimalProject(*catalogue);
    GetParam().change(*project);
    const QByteArray script = generalJs(*project, *catalogue);
    // The searched text is converted first, because the script holds Windows-1251 bytes. On
    // failure the whole script is printed.
    EXPECT_EQ(script.contains(toCp1251(GetParam().line)), GetParam().present)
        << script.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    ReportDataLines,
    testing::Values(
        LineCase{"DefaultCycleName",
                 [](Project &p) { p.NewCycle(); },
                 QStringLiteral("CycleList[1] = 'Рабочий цикл № 1';\r\n"),
                 true},
        LineCase{"TrimmedCycleName",
                 [](Project &p) {
                     // The first cycle only takes index 1, so the named one is written at index 2.
                     p.NewCycle();
                     p.NewCycle()->Name = QStringLiteral(" Утро ");
                 },
                 QStringLiteral("CycleList[2] = 'Утро';\r\n"),
                 true},
        LineCase{"DayPlanEntryWithOS",
                 [](Project &p) {
                     // Only the time changes: 6 * 60 + 30 = 390 minutes is written as 06:30:00,
                     // and the cycle the entry starts with as -2.
                     TDayPlan *plan = p.DayPlanByIndex(0);
                     plan->SetEntryTime(0, PlanTime::fromMinutes(6 * 60 + 30));
                 },
                 QStringLiteral("\tItems[0] = new DayPlanItem('06:30:00', -2);\r\n"),
                 true},
        LineCase{"DefaultWeekPlanName",
                 [](Project &) {},
                 QStringLiteral("WeekPlanList[0] = new WeekPlan('Недельный план № 1');\r\n"),
                 true},
        LineCase{"UnusedModel", [](Project &) {}, QStringLiteral("ModelList[1]"), false},
        LineCase{"SecondModelWhenUsed",
                 [](Project &p) { p.AddController(p.Controller(0)->Model()); },
                 QStringLiteral("ControllerList[1] = new Controller(0,0,1);\r\n"),
                 true},
        LineCase{"EqualYellowAndAdvanceRed",
                 [](Project &p) {
                     p.HeadAtRow(0)->SetTiming(3, 2);
                     p.HeadAtRow(0)->SetTiming(4, 2);
                 },
                 QStringLiteral("Times[3]"),
                 false},
        LineCase{"AdvanceRedAboveZero",
                 [](Project &p) {
                     p.HeadAtRow(0)->SetTiming(3, 2);
                     p.HeadAtRow(0)->SetTiming(4, 2);
                 },
                 QStringLiteral("\t\tTimes[4] = 2;\r\n"),
                 true},
        LineCase{"NoCallPhasesWithoutCallSupport",
                 [](Project &p) {
                     // The call phases are switched on and off again while the call head stays.
                     // The script must then hold the one working phase at index 0 and no other.
                     p.AddDirection(CallHeadType);
                     p.SetCallPhasesEnabled(true);
                     p.SetCallPhasesEnabled(false);
                 },
                 QStringLiteral("PhaseList[1]"),
                 false},
        LineCase{"NoWorkStepCountWithoutCallSupport",
                 [](Project &) {},
                 QStringLiteral("WorkStepCount"),
                 false}),
    [](const testing::TestParamInfo<LineCase> &info) { return std::string(info.param.name); });

struct LiteralCase
{
    const char *name;
    QString text;
    QByteArray literal;
};

class JsLiterals : public testing::TestWithParam<LiteralCase>
{};

// The result is the inside of a literal, without quotes around it: plain text comes back unchanged
// apart from its encoding.
TEST_P(JsLiterals, CannotEndTheString)
{
    EXPECT_EQ(ReportText::JsLiteral(GetParam().text), GetParam().literal);
}

// A double quote stays as it is, since the script's literals use single quotes. In the control
// character case the b after \x0A is not swallowed, because JavaScript reads exactly two hex
// digits there. The euro sign has a place in Windows-1251, byte 0x88, while the smiley has none.
INSTANTIATE_TEST_SUITE_P(
    Texts,
    JsLiterals,
    testing::Values(
        LiteralCase{"Cyrillic", QStringLiteral("ул. Мира"), toCp1251(u"ул. Мира")},
        LiteralCase{"Quote", QStringLiteral("a'b"), QByteArray("a\\'b")},
        LiteralCase{"Backslash", QStringLiteral("a\\b"), QByteArray("a\\\\b")},
        LiteralCase{"ScriptAfterQuote",
                    QStringLiteral("');alert(1);//"),
                    QByteArray("\\');alert(1);//")},
        LiteralCase{"ControlCharacters",
                    QStringLiteral("a\nb\r\x1f"),
                    QByteArray("a\\x0Ab\\x0D\\x1F")},
        LiteralCase{"NulAndDelete", QString(QChar(0)) + QChar(0x7f), QByteArray("\\x00\\x7F")},
        LiteralCase{"DoubleQuoteAndTag", QStringLiteral("\"</script>"), QByteArray("\"</script>")},
        // Not in Windows-1251: a question mark.
        LiteralCase{"NotInCodePage", QStringLiteral("€☺"), QByteArray("\x88?")}),
    [](const testing::TestParamInfo<LiteralCase> &info) { return std::string(info.param.name); });

struct TimeCase
{
    // A fraction of a day: 0.5 would be noon.
    double value;
    const char *time;
};

class PlanTimeTexts : public testing::TestWithParam<TimeCase>
{};

TEST_P(PlanTimeTexts, AreRoundedToWholeMilliseconds)
{
    EXPECT_EQ(ReportText::TimeText(GetParam().value), QString::fromLatin1(GetParam().time));
}

// 1e-10 of a day is under 0.01 ms. Cutting off would turn the third case into 06:29:59, and
// rounding gives 06:30:00. The last case rounds up to a full day and wraps to midnight.
INSTANTIATE_TEST_SUITE_P(Times,
                         PlanTimeTexts,
                         testing::Values(TimeCase{0.0, "00:00:00"},
                                         TimeCase{PlanTime::fromMinutes(23 * 60 + 59), "23:59:00"},
                                         TimeCase{PlanTime::Hour * 6.5 - 1e-10, "06:30:00"},
                                         TimeCase{1.0 - 1e-10, "00:00:00"}));

TEST(ReportTexts, DatesNameTheMonthInTheNominative)
{
    // Spelled out rather than asked of QLocale, so the expected names don't depend on locale data.
    const char16_t *months[] = {u"Январь",
                                u"Февраль",
                                u"Март",
                                u"Апрель",
                                u"Май",
                                u"Июнь",
                                u"Июль",
                                u"Август",
                                u"Сентябрь",
                                u"Октябрь",
                                u"Ноябрь",
                                u"Декабрь"};
    for (int month = 1; month <= 12; ++month) {
        // Day 9 shows the leading zero, which a day from 10 on would hide.
        const double date = PlanTime::fromDate(QDate(2000, month, 9));
        EXPECT_EQ(ReportText::DateText(date),
                  QStringLiteral("09 ") + QString::fromUtf16(months[month - 1]));
    }
    // 2000 is a leap year, so this date exists. The year itself is not part of the text.
    EXPECT_EQ(ReportText::DateText(PlanTime::fromDate(QDate(2000, 2, 29))),
              QStringLiteral("29 Февраль"));
}

TEST_F(ReportData, FilesAreWrittenAndListedInOrder)
{
    const std::unique_ptr<Project> project = callBranchProject(*catalogue);
    QTemporaryDir dir;
    QBuffer listing;
    listing.open(QIODevice::WriteOnly);
    QStringList files;
    {
        TS_TextStream help(&listing);
        files = ReportDataWriter(*project, *catalogue, CreationTime).WriteAll(dir.path(), &help);
        help.Close();
    }
    // Order matters: the phases first, the two working ones and the call phase, then the scheme,
    // and the script last.
    const QStringList names = {QStringLiteral("Phase_0.gif"),
                               QStringLiteral("Phase_1.gif"),
                               QStringLiteral("Phase_2.gif"),
                               QStringLiteral("Scheme.gif"),
                               QStringLiteral("General.js")};
    QStringList expected;
    QByteArray lines;
    for (const QString &name : names) {
        expected += QDir(dir.path()).filePath(name);
        lines += QFile::encodeName(expected.last()) + "\r\n";
    }
    EXPECT_EQ(files, expected);
    EXPECT_EQ(listing.data(), lines);
    // The first four files are the pictures. Decoding them proves more than their existence: each
    // must be a readable GIF of 200 by 200.
    for (int i = 0; i < 4; ++i) {
        QFile gif(expected[i]);
        ASSERT_TRUE(gif.open(QIODevice::ReadOnly));
        EXPECT_EQ(GifCodec::decode(gif.readAll()).size(), QSize(200, 200))
            << names[i].toStdString();
    }
    QFile script(expected[4]);
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    // The file must match the in-memory script byte for byte, which works because both are given
    // the same creation time.
    EXPECT_EQ(script.readAll(), generalJs(*project, *catalogue));
}

TEST_F(ReportData, AFileThatCannotBeWrittenIsNamed)
{
    const std::unique_ptr<Project> project = minimalProject(*catalogue);
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing"));
    try {
        // Writes the script alone. WriteAll would fail earlier, at the first phase picture, and
        // name that file instead.
        ReportDataWriter(*project, *catalogue, CreationTime).WriteDataScript(missing, nullptr);
        FAIL() << "no exception";
    } catch (const RlgError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("missing/General.js")))
            << e.message().toStdString();
    }
}

} // namespace
} // namespace Rlg
