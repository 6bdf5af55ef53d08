/*
 * Checks how a project is turned into JSON, first as a QJsonObject and then as text. The tests
 * build a full or a minimal sample project from a catalogue, change it through the model where a
 * special value is needed, and compare the result with values set down by hand. Content is checked
 * on the object; digits, key order and line layout are checked on the text, as the object cannot
 * show them. The line compaction is also tried alone on small documents, and one test passes the
 * text back through the reader to see it refused.
 */
#include "core/io/json/projectjsonwriter.h"

#include "core/io/json/projectjsonreader.h"
#include "core/model/catalogue.h"
#include "core/model/plantime.h"
#include "core/model/project.h"
#include "core/model/tdayplan.h"
#include "core/model/tyearplan.h"
#include "core/rlgerror.h"
#include "core/scheme/scheme.h"
#include "sampleprojects.h"
#include "testsupport.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace Rlg {
namespace {

using namespace Qt::StringLiterals;

// gtest constructs the fixture anew for each test, so a catalogue is never shared between two of
// them.
class ProjectJsonWriterTest : public testing::Test
{
protected:
    std::unique_ptr<Catalogue> catalogue = sampleCatalogue();

    // Goes straight to the object, so checks on content do not depend on how the text is laid out.
    static QJsonObject json(const Project &project)
    {
        return ProjectJsonWriter(project).toJsonObject();
    }
};

// The full sample, a few facts by hand: the values, the references and the
// forms of times, dates and the picture.
TEST_F(ProjectJsonWriterTest, WritesTheFullSample)
{
    const auto project = fullProject(*catalogue);
    const QJsonObject root = json(*project);
    EXPECT_EQ(root[u"format"], QStringLiteral("rlg-project"));
    EXPECT_EQ(root[u"formatVersion"], 1);
    EXPECT_EQ(root[u"name"], QStringLiteral("Проспект Мира – ул. Садовая"));
    EXPECT_EQ(root[u"systemId"], 17);
    EXPECT_EQ(root[u"quickCall"], true);
    EXPECT_EQ(root[u"allRedTime"], 5);

    const QJsonObject controller = root[u"controllers"][0].toObject();
    EXPECT_EQ(controller[u"model"], 1);
    EXPECT_EQ(controller[u"caption"], QStringLiteral("РЛГ-3/8"));
    // The options are one number, not a list of names: 0x81 appears in the JSON as 129.
    EXPECT_EQ(controller[u"options"], 0x81);
    EXPECT_EQ(controller[u"lampType"], QStringLiteral("led"));
    EXPECT_EQ(root[u"controllers"][1][u"lampType"], QStringLiteral("lamp"));

    const QJsonArray directions = root[u"directions"].toArray();
    // Fatal on purpose of the lookups below: they address directions by fixed index, and a wrong
    // count would only add a trail of misleading failures.
    ASSERT_EQ(directions.size(), 7);
    QStringList kinds;
    for (const QJsonValue &direction : directions) {
        kinds << direction[u"kind"].toString();
    }
    // Joining the kinds checks their number, spelling and order at once, and a mismatch prints the
    // whole list.
    EXPECT_EQ(kinds.join(u' '),
              QStringLiteral("vehicle pedestrian pedestrianSound arrow tram arrowSound callPanel"));
    const QJsonObject vehicleYellow = directions[0][u"slots"][1].toObject();
    EXPECT_EQ(vehicleYellow[u"controller"], 1);
    EXPECT_EQ(vehicleYellow[u"output"], 15);
    EXPECT_EQ(vehicleYellow[u"label"], QStringLiteral("2-5ж"));
    // Seven nulls, because {} makes a default QJsonValue. Empty slots keep their places in the
    // array, so a slot's index keeps its meaning.
    EXPECT_EQ(directions[5][u"slots"], QJsonArray({{}, {}, {}, {}, {}, {}, {}}));
    const QJsonArray tramHeads = directions[4][u"heads"].toArray();
    ASSERT_EQ(tramHeads.size(), 3); // the forbidding head is not shown
    EXPECT_EQ(tramHeads[0][u"name"], QStringLiteral("5Tл"));
    // The row runs on through the heads of all directions. The scheme below has nine rows for
    // seven directions: three belong to this one, which leaves six for the other six.
    EXPECT_EQ(tramHeads[0][u"row"], 4);
    const QJsonObject pedestrian = directions[1][u"heads"][0].toObject();
    // The timing is a bare array in which only the position tells one value from another, so the
    // same numbers in another order must fail.
    EXPECT_EQ(pedestrian[u"timing"], QJsonArray({11, 8, 6, 1, 1, 21, 5, 1, 1, 3, 0, 41}));
    EXPECT_EQ(pedestrian[u"redMonitoring"], true);
    EXPECT_EQ(pedestrian[u"greenMonitoring"], false);
    EXPECT_EQ(pedestrian[u"lampPower"], 65);

    const QJsonArray conflicts = root[u"conflicts"].toArray();
    ASSERT_EQ(conflicts.size(), 5);
    EXPECT_EQ(conflicts[0][u"rows"], QJsonArray({0, 1}));
    EXPECT_EQ(conflicts[0][u"names"], QJsonArray({QStringLiteral("1Т"), QStringLiteral("2П")}));
    // A forbidding head is missing from the heads and has no row number to give, so an object
    // naming its owner takes the place of the number.
    EXPECT_EQ(conflicts[3][u"rows"], QJsonArray({3, QJsonObject{{u"forbiddingHeadOf"_s, 4}}}));

    EXPECT_EQ(root[u"phases"].toArray().size(), 3);
    EXPECT_EQ(root[u"callPhases"].toArray().size(), 2);
    EXPECT_EQ(root[u"phases"][1][u"open"], QJsonArray({1, 2, 3}));
    EXPECT_EQ(root[u"callPhases"][0][u"minTime"], 8);
    // Names stand beside the row numbers for whoever reads the JSON; both lists follow the same
    // head order.
    EXPECT_EQ(root[u"callPhases"][0][u"openNames"],
              QJsonArray({QStringLiteral("3Пм"), QStringLiteral("7ТВП")}));
    EXPECT_EQ(root[u"cycles"][1][u"durations"], QJsonArray({25, 30, 35, 40, 45}));

    const QJsonArray weekday = root[u"dayPlans"][0][u"entries"].toArray();
    // Comparing the whole object also proves that no other key is written: here neither cycleName
    // nor timeExact. A cycle given as text is a code such as ОС or ЖМ; a real cycle is a number
    // accompanied by its name, as in the entry compared next.
    EXPECT_EQ(weekday[0].toObject(), QJsonObject({{u"time"_s, u"00:00"_s}, {u"cycle"_s, u"ОС"_s}}));
    EXPECT_EQ(weekday[2].toObject(),
              QJsonObject(
                  {{u"time"_s, u"17:30"_s}, {u"cycle"_s, 1}, {u"cycleName"_s, u"Вечер – пик"_s}}));
    EXPECT_EQ(weekday[3][u"cycle"], QStringLiteral("ЖМ"));
    EXPECT_EQ(root[u"weekPlans"][0][u"entries"][1].toObject(),
              QJsonObject(
                  {{u"day"_s, u"Сб"_s}, {u"dayPlan"_s, 1}, {u"dayPlanName"_s, u"Выходные"_s}}));
    // The date carries no year. 29.02 is the one day that exists only in a leap year; the dates
    // built further down lie in 2000, which is one.
    EXPECT_EQ(root[u"yearPlan"][1].toObject(),
              QJsonObject(
                  {{u"date"_s, u"29.02"_s}, {u"weekPlan"_s, 1}, {u"weekPlanName"_s, u"Летний"_s}}));

    const QJsonObject scheme = root[u"scheme"].toObject();
    // The picture travels as Base64. Decoding it and comparing bytes checks the content without
    // fixing the encoded text.
    EXPECT_EQ(QByteArray::fromBase64(scheme[u"background"].toString().toLatin1()),
              project->scheme().backgroundGif());
    const QJsonArray rows = scheme[u"rows"].toArray();
    ASSERT_EQ(rows.size(), 9);
    // A row without objects is still written, as an empty array; leaving it out would shift the
    // index of every row after it.
    EXPECT_EQ(rows[2][u"objects"], QJsonArray());
    // Each point is an array of three numbers, and the points keep their order. Since whole
    // objects are compared, a key added to the writer's trajectories must be added here too.
    EXPECT_EQ(rows[1][u"objects"][0].toObject(),
              QJsonObject({{u"type"_s, u"trajectory"_s},
                           {u"flags"_s, 7},
                           {u"points"_s,
                            QJsonArray({QJsonArray({30, 40, 0}),
                                        QJsonArray({45, 60, 6}),
                                        QJsonArray({60, 40, 0})})},
                           {u"startHead"_s, false},
                           {u"endHead"_s, true}}));
    EXPECT_EQ(rows[1][u"objects"][1].toObject(),
              QJsonObject(
                  {{u"type"_s, u"label"_s}, {u"left"_s, 32}, {u"top"_s, 25}, {u"text"_s, u"2П"_s}}));
}

// The intermediate steps are computed for the reader's eye: the first
// phase's transition of the full sample, and the entry into the call branch.
TEST_F(ProjectJsonWriterTest, WritesTheComputedSteps)
{
    const auto project = fullProject(*catalogue);
    const QJsonObject root = json(*project);
    const QJsonArray steps = root[u"phases"][0][u"steps"].toArray();
    // The expected number comes from the model, so the writer must neither drop nor merge steps.
    // The fatal form protects the indexed checks that follow.
    ASSERT_EQ(steps.size(), project->WorkPhases().first()->StepTimes().Count());
    EXPECT_EQ(steps[0][u"duration"], 2);
    // One state per row, nine in all, in row order. Between steps 0 and 2 only rows 0, 1, 3 and 5
    // change (2 to 3, 6 to 8, 6 to 8, 1 to 4); the others stay at 6.
    EXPECT_EQ(steps[0][u"states"], QJsonArray({2, 6, 6, 6, 6, 1, 6, 6, 6}));
    EXPECT_EQ(steps[2][u"states"], QJsonArray({3, 8, 6, 8, 6, 4, 6, 6, 6}));
    // The steps into the call branch stand at the root, not inside a phase, and are counted
    // against those of the first call phase.
    EXPECT_EQ(root[u"callEntrySteps"].toArray().size(),
              project->CallPhases().first()->StepTimes().Count());

    // Two ways of saying "nothing" are kept apart: callEntrySteps and background are left out
    // altogether, while steps and callPhases are present as empty arrays. Code that reads the JSON
    // may rely on the latter two being there.
    const auto minimal = minimalProject(*catalogue);
    const QJsonObject plain = json(*minimal);
    EXPECT_FALSE(plain.contains(u"callEntrySteps"));
    EXPECT_EQ(plain[u"phases"][0][u"steps"], QJsonArray());
    EXPECT_EQ(plain[u"callPhases"], QJsonArray());
    EXPECT_FALSE(plain[u"scheme"].toObject().contains(u"background"));
}

// "hh:mm" and "dd.mm" stand for the stored doubles exactly when those are
// the canonical values of the minute and the day; otherwise the stored value
// goes beside them, in its shortest exact form.
TEST_F(ProjectJsonWriterTest, WritesExactPlanValuesOnlyWhereNeeded)
{
    auto project = minimalProject(*catalogue);
    TDayPlan *plan = project->DayPlanByIndex(0);
    // The entry must exist before its time can be set: inserting after index 0 creates index 1,
    // and the next insertion creates index 2.
    plan->AddEntryAfter(0);
    // The double just below 0.25, which is 6 / 24 of a day. Plain truncation to minutes would show
    // 05:59, yet the text has to be 06:00, with the stored value beside it.
    plan->SetEntryTime(1, 0.24999999999999997);
    plan->AddEntryAfter(1);
    // 420 minutes through fromMinutes() give the canonical double for 07:00, so this entry needs
    // no exact value.
    plan->SetEntryTime(2, PlanTime::fromMinutes(7 * 60));
    TYearPlan *year = project->YearPlan();
    year->AddEntryAfter(0);
    // Half a day past midnight of 8 March: the day shown is still 08.03, but the stored number is
    // not that day's canonical one.
    year->SetEntryDate(1, PlanTime::fromDate(QDate(2000, 3, 8)) + 0.5);

    const QJsonObject root = json(*project);
    const QJsonArray entries = root[u"dayPlans"][0][u"entries"].toArray();
    EXPECT_FALSE(entries[0].toObject().contains(u"timeExact"));
    EXPECT_EQ(entries[1][u"time"], QStringLiteral("06:00"));
    // Needs exact equality. EXPECT_DOUBLE_EQ tolerates 4 units in the last place and would accept
    // 0.25, which is only one unit away.
    EXPECT_EQ(entries[1][u"timeExact"].toDouble(), 0.24999999999999997);
    EXPECT_FALSE(entries[2].toObject().contains(u"timeExact"));
    EXPECT_EQ(entries[2][u"time"], QStringLiteral("07:00"));
    const QJsonArray dates = root[u"yearPlan"].toArray();
    EXPECT_FALSE(dates[0].toObject().contains(u"dateExact"));
    EXPECT_EQ(dates[1][u"date"], QStringLiteral("08.03"));
    EXPECT_EQ(dates[1][u"dateExact"].toDouble(), PlanTime::fromDate(QDate(2000, 3, 8)) + 0.5);

    // Only the text shows whether digits get lost on output. All 17 are needed: rounded to 16,
    // this value becomes 0.25.
    const QByteArray text = ProjectJsonWriter(*project).toJson();
    EXPECT_TRUE(text.contains("\"timeExact\": 0.24999999999999997")) << text.toStdString();
}

// A stored time between two minutes (only a project file holds one) is
// shown as the minute the controller gets, seconds dropped, as rlgtool show
// prints it, and is refused when built again.
TEST_F(ProjectJsonWriterTest, TimeBetweenMinutesShowsTheControllersMinute)
{
    auto project = minimalProject(*catalogue);
    TDayPlan *plan = project->DayPlanByIndex(0);
    plan->AddEntryAfter(0);
    // 08:00:40. The 40 seconds are more than half a minute, so rounding to the nearest minute
    // would give 08:01 and only dropping them gives 08:00.
    const double time = PlanTime::fromMinutes(8 * 60) + 40.0 / 86400;
    plan->SetEntryTime(1, time);
    const QJsonObject entry = json(*project)[u"dayPlans"][0][u"entries"][1].toObject();
    EXPECT_EQ(entry[u"time"], QStringLiteral("08:00"));
    // Ties the writer to the model's own text for a time, so the two cannot drift apart unnoticed.
    EXPECT_EQ(entry[u"time"].toString(), PlanTime::text(time));
    EXPECT_EQ(entry[u"timeExact"].toDouble(), time);
    // For such a time the JSON is good for reading by eye only: the writer accepts the project,
    // but the reader throws on the text made from it.
    EXPECT_THROW(ProjectJsonReader(*catalogue).read(ProjectJsonWriter(*project).toJson()), RlgError);
}

// Two writers on the same project must give identical bytes, so that saved texts can be compared
// line by line. Parsing the text must lead back to the object it was made from, which shows that
// the layout step touches nothing but whitespace.
TEST_F(ProjectJsonWriterTest, TextIsStableAndParsesToTheDocument)
{
    const auto project = fullProject(*catalogue);
    const QByteArray first = ProjectJsonWriter(*project).toJson();
    EXPECT_EQ(ProjectJsonWriter(*project).toJson(), first);
    EXPECT_TRUE(first.endsWith("}\n"));
    QJsonParseError error;
    const QJsonDocument parsed = QJsonDocument::fromJson(first, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    EXPECT_EQ(parsed.object(), json(*project));
    // Keys in sorted order, texts as UTF-8.
    EXPECT_LT(first.indexOf("\"allRedTime\""), first.indexOf("\"callPhases\""));
    // QJsonObject keeps its keys sorted, so the order in which the writer inserts them has no
    // effect on the text.
    EXPECT_LT(first.indexOf("\"weekPlans\""), first.indexOf("\"yearPlan\""));
    EXPECT_TRUE(first.contains(QStringLiteral("\"Проспект Мира – ул. Садовая\"").toUtf8()));
}

// Whitespace only: what fits a line goes on one line, the rest stays as
// Qt indents it.
// JSON that builds a project file must not hold a project the file cannot.
TEST_F(ProjectJsonWriterTest, RefusesMoreThanTwelvePhases)
{
    // Tries both sides of the limit: 12 phases are written, 13 are refused. The model itself takes
    // the thirteenth, so the limit is enforced only on writing.
    auto project = minimalProject(*catalogue);
    while (project->PhaseCount() < 12) {
        project->AddWorkPhase();
    }
    EXPECT_NO_THROW(json(*project));
    project->AddWorkPhase();
    try {
        json(*project);
        // Reached only when nothing was thrown; without it a writer that lost the check would
        // pass.
        ADD_FAILURE() << "written";
    } catch (const RlgError &error) {
        // The message gives the actual count as well as the limit.
        EXPECT_EQ(error.message(), QStringLiteral("Число фаз (13) больше 12"));
    }
}

// Each case feeds Qt's indented text to compactLines() with a line width and expects exact output.
// At width 30 the whole of the third document would take 37 characters, so it stays broken up, but
// its list line needs only 25 and is joined. In the fourth, at width 24, each inner object fits
// although the array around them does not; the brackets inside its string must not be taken for
// structure.
TEST_F(ProjectJsonWriterTest, CompactsLinesThatFit)
{
    const struct
    {
        const char *name;
        QJsonObject document;
        int width;
        const char *expected;
    } cases[] = {
        {"whole document on one line",
         QJsonObject{{u"a"_s, QJsonArray{1, 2}}},
         100,
         "{\"a\": [1, 2]}\n"},
        {"empty array and object",
         QJsonObject{{u"a"_s, QJsonArray{}}, {u"b"_s, QJsonObject{}}},
         100,
         "{\"a\": [], \"b\": {}}\n"},
        {"too wide: the inner array fits",
         QJsonObject{{u"list"_s, QJsonArray{10, 20, 30}}, {u"name"_s, u"abc"_s}},
         30,
         "{\n    \"list\": [10, 20, 30],\n    \"name\": \"abc\"\n}\n"},
        {"nested, each level where it fits",
         QJsonObject{
             {u"rows"_s, QJsonArray{QJsonObject{{u"x"_s, 1}}, QJsonObject{{u"y"_s, u"[ {"_s}}}}},
         24,
         "{\n    \"rows\": [\n        {\"x\": 1},\n        {\"y\": \"[ {\"}\n    ]\n}\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray indented = QJsonDocument(c.document).toJson(QJsonDocument::Indented);
        const QByteArray compact = ProjectJsonWriter::compactLines(indented, c.width);
        // As std::string a mismatch is printed as readable text by gtest.
        EXPECT_EQ(compact.toStdString(), std::string(c.expected));
        // Whatever was joined, the result must still parse to the same document.
        EXPECT_EQ(QJsonDocument::fromJson(compact).object(), c.document);
    }
}

} // namespace
} // namespace Rlg
