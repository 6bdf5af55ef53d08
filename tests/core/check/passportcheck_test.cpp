// What the passport prints about the images and the check: rows per
// controller and per finding, a project without images, the checksums' text;
// and the same rows in General.js and in the PDF's document.

#include "check/checktestsupport.h"
#include "core/bytes/cp1251.h"
#include "core/check/normprofile.h"
#include "core/check/passportcheck.h"
#include "core/io/report/passporthtml.h"
#include "core/io/report/reportdatawriter.h"
#include "core/io/report/ts_textstream.h"
#include "core/model/project.h"

#include <QBuffer>
#include <QRegularExpression>

#include <functional>

#include <gtest/gtest.h>

namespace Rlg {
namespace {

using Level = PassportCheck::Level;

// Two vehicles in conflict, each wired to a controller of its own, open
// together in phase 1.
const char *const ConflictOnTwoControllers = R"("directions": [)" RLG_VEHICLE R"(,
    {"kind": "vehicle",
     "slots": [{"controller": 1, "output": 0}, {"controller": 1, "output": 11},
               {"controller": 1, "output": 21}, null, null, null, null],
     "heads": [{"timing": [0, 6, 6, 3, 0, 0, 2, 2, 0, 0, 0, 0]}]}],
    "conflicts": [{"rows": [0, 1]}],
    "phases": [{"minTime": 10, "open": [0, 1]}, {"minTime": 12, "open": []}])";

// One project and the first rows its check must give. The fragment and the number of controllers
// go to projectFromJson().
struct RowsCase
{
    const char *name;
    const char *fragment;
    int controllers;
    // Without it an empty profile is used, and the controller's row says that the norms were not
    // checked.
    bool odm;
    // Changes the project after it was read; may be empty.
    std::function<void(Project &)> change;
    // The number of controller images expected; 0 when they cannot be built.
    int images;
    // The first rows, exactly; further rows may follow.
    std::vector<std::pair<Level, QString>> rows;
};

class PassportCheckRows : public testing::TestWithParam<RowsCase>
{};

TEST_P(PassportCheckRows, NameEachControllerThenEachFinding)
{
    const RowsCase &c = GetParam();
    // The constness covers the pair and not the project it points to, so the case can still change
    // the project below.
    const CatalogueProject p = projectFromJson(c.fragment, c.controllers);
    if (c.change) {
        c.change(*p.project);
    }
    const PassportCheck check = PassportCheck::ofProject(*p.project,
                                                         c.odm ? odmProfile() : NormProfile());
    EXPECT_EQ(check.images().size(), c.images);
    // Guards the indexing in the loop. More rows than expected are accepted, so a case lists only
    // those it is about.
    ASSERT_GE(check.rows().size(), qsizetype(c.rows.size()));
    for (size_t i = 0; i < c.rows.size(); ++i) {
        const PassportCheck::Row &row = check.rows()[qsizetype(i)];
        EXPECT_EQ(row.level, c.rows[i].first) << i;
        EXPECT_EQ(row.text, c.rows[i].second) << i;
    }
}

// In "ConflictOnBoth" the conflict joins directions wired to different controllers, so both
// findings count for each: two errors on controller 1, two on controller 2, and then the findings
// themselves, once each. In "NoImage" one row about the failure stands where the controllers' rows
// would be.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    PassportCheckRows,
    testing::Values(
        RowsCase{"Clean",
                 RLG_TWO_PHASES,
                 1,
                 false,
                 {},
                 1,
                 {{Level::Passed,
                   QStringLiteral("Контроллер 1: без замечаний (нормы не проверялись)")}}},
        RowsCase{"ConflictOnBoth",
                 ConflictOnTwoControllers,
                 2,
                 true,
                 {},
                 2,
                 {{Level::Error,
                   QStringLiteral("Контроллер 1: ошибок: 2 (нормы: ОДМ 218.6.003-2011 (Россия))")},
                  {Level::Error,
                   QStringLiteral("Контроллер 2: ошибок: 2 (нормы: ОДМ 218.6.003-2011 (Россия))")},
                  {Level::Error,
                   QStringLiteral("Такт 1, Ф1: конфликт: 1Т и 2Т разрешены одновременно")},
                  {Level::Error,
                   QStringLiteral(
                       "Такт 2, промтакт после Ф1: конфликт: 1Т и 2Т разрешены одновременно")}}},
        // 237 cycles make the cycles' record longer than its length byte.
        RowsCase{"NoImage",
                 RLG_TWO_PHASES,
                 1,
                 true,
                 [](Project &project) {
                     // The cycles are added after reading, up to a total of 237, so the fragment
                     // need not spell them out.
                     while (project.CycleCount() < 237) {
                         project.NewCycle();
                     }
                 },
                 0,
                 {{Level::Error,
                   QStringLiteral("Образы не построены: Размер данных слишком велик!")}}}),
    [](const testing::TestParamInfo<RowsCase> &info) { return std::string(info.param.name); });

// Short values are padded with zeros: 0x00f is printed as 0x000F.
TEST(PassportCheck, ChecksumsAreFourUpperCaseHexDigits)
{
    ControllerImageFigures figures;
    figures.checksum = 0x1a2b;
    figures.crc = 0x00f;
    EXPECT_EQ(PassportCheck::checksumsText(figures),
              QStringLiteral("сумма 0x1A2B, CRC-16/KERMIT 0x000F"));
}

// Follows one check into both outputs. The project has two controllers and at least two findings,
// so the places of the image lines and of the first finding are known.
TEST(PassportCheck, RowsReachGeneralJsAndThePdfDocument)
{
    const CatalogueProject p = projectFromJson(ConflictOnTwoControllers, 2);
    const PassportCheck check = PassportCheck::ofProject(*p.project, odmProfile());
    const QDateTime time(QDate(2024, 3, 7), QTime(9, 5, 3));

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        ReportDataWriter writer(*p.project, *p.catalogue, time);
        writer.setCheck(check);
        TS_TextStream out(&buffer);
        writer.WriteGeneralJs(out);
        out.Close();
    }
    // The script is written in windows-1251 and must be decoded before its Russian text can be
    // compared.
    const QString script = fromCp1251(buffer.data());
    // Dropping empty parts matters for the end: the text after a final line break would otherwise
    // be an empty last line, and lines.last() would not be a row.
    const QStringList lines = script.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The images and the rows come last, after every section the template
    // already reads.
    const qsizetype first = lines.indexOf(
        QRegularExpression(QStringLiteral("^ImageList\\[0\\] = new ControllerImage\\(\\d+, '.*"
                                          "CRC-16/KERMIT 0x[0-9A-F]{4}'\\);$")));
    // With -1 the indexes below would point at unrelated lines; the script is printed to show what
    // was written instead.
    ASSERT_GE(first, 0) << script.toStdString();
    EXPECT_TRUE(lines[first + 1].startsWith(QStringLiteral("ImageList[1] = new ControllerImage(")));
    // The two image lines come first, so the rows start at first + 2. The 2 is the level of an
    // error, as the first controller has errors.
    EXPECT_TRUE(lines[first + 2].startsWith(QStringLiteral("CheckList[0] = new CheckResult(2, '")));
    // Nothing may follow the rows: the lines from here to the end are exactly as many as the check
    // has.
    EXPECT_EQ(lines.size() - (first + 2), check.rows().size());
    EXPECT_TRUE(lines.last().startsWith(
        QStringLiteral("CheckList[%1] = new CheckResult(").arg(check.rows().size() - 1)));

    const QString html = PassportHtml(*p.project, time, check).document();
    // Row 2 is the first finding, after the rows of the two controllers. It is escaped as the
    // document escapes it, or special characters would spoil the search.
    for (const QString &text : {QStringLiteral("Флэш-память контроллеров"),
                                QStringLiteral("Результаты проверки"),
                                PassportCheck::checksumsText(check.images()[1]),
                                check.rows()[2].text.toHtmlEscaped(),
                                QStringLiteral("ошибка")}) {
        EXPECT_TRUE(html.contains(text)) << text.toStdString();
    }
    // Without a check both headings must be missing, not just their tables empty.
    const QString without = PassportHtml(*p.project, time).document();
    EXPECT_FALSE(without.contains(QStringLiteral("Флэш-память контроллеров")));
    EXPECT_FALSE(without.contains(QStringLiteral("Результаты проверки")));
}

} // namespace
} // namespace Rlg
