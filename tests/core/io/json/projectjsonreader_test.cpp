/*
 * Checks the way from JSON to a project and back. Samples, golden files and hand-made projects go
 * through writer and reader, and the result is compared as a description, as project file bytes
 * and as JSON text. Damaged or over-long documents must instead end in an RlgError whose message
 * is compared word for word. The fixture supplies the catalogue and the helpers: build() runs the
 * reader, failure() turns its outcome into a string and expectRoundTrip() makes the whole
 * comparison. The last test leaves the fixture aside and reads the example project with the
 * bundled catalogue.
 */
#include "core/io/json/projectjsonreader.h"

#include "core/io/json/projectjsonwriter.h"
#include "core/io/profile/cataloguereader.h"
#include "core/model/catalogue.h"
#include "core/model/plantime.h"
#include "core/model/project.h"
#include "core/model/tdayplan.h"
#include "core/model/ttram.h"
#include "core/model/ttrendgroup.h"
#include "core/model/tyearplan.h"
#include "core/rlgerror.h"
#include "core/scheme/scheme.h"
#include "core/scheme/tvxtrendlabel.h"
#include "jsontestsupport.h"
#include "projectfiletestsupport.h"
#include "sampleprojects.h"
#include "testsupport.h"

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace Rlg {
namespace {

using namespace Qt::StringLiterals;

// Turns an edited JSON object back into the bytes the reader takes, so that edits made on the
// object tree still pass through the parser.
QByteArray text(const QJsonObject &root)
{
    return QJsonDocument(root).toJson();
}

// GoogleTest makes a new fixture object for each test, so no test sees a catalogue another one has
// touched. The helpers are const and keep no state between calls.
class ProjectJsonReaderTest : public testing::Test
{
protected:
    // Owned by the fixture and therefore alive until the test body has ended: projects held in
    // local variables there are destroyed before the catalogue they were built with.
    std::unique_ptr<Catalogue> catalogue = sampleCatalogue();

    // Uses a new reader for each document and hands the project to the caller. An RlgError is let
    // through, so a round trip of a document that should build fails with the exception itself.
    std::unique_ptr<Project> build(const QByteArray &json) const
    {
        return ProjectJsonReader(*catalogue).read(json);
    }

    // The message a build of json ends in, or "built" when it succeeds.
    QString failure(const QByteArray &json) const
    {
        // Only RlgError counts as a refusal. Any other exception leaves this function and fails
        // the test, instead of passing for a message.
        try {
            build(json);
        } catch (const RlgError &e) {
            return e.message();
        }
        // A plain word rather than an empty string, so that a case which wrongly builds shows up
        // clearly in the comparison, and a case which must build can be checked through the same
        // helper.
        return QStringLiteral("built");
    }

    // show --json, then build: the same project, the same file, the same
    // JSON.
    void expectRoundTrip(const Project &original) const
    {
        // Kept for two uses: the copy is built from it, and the copy's own JSON must equal it at
        // the end.
        const QByteArray json = ProjectJsonWriter(original).toJson();
        const auto copy = build(json);
        EXPECT_EQ(describeProject(*copy), describeProject(original));
        // The model's own rules are checked apart from the comparison: a copy can match the
        // description and still have to prove sound. The checks here do not stop at the first
        // failure, so one run shows which of the forms differ.
        EXPECT_TRUE(modelFaults(*copy).isEmpty()) << modelFaults(*copy).toStdString();
        EXPECT_EQ(projectBytes(*copy), projectBytes(original));
        EXPECT_EQ(ProjectJsonWriter(*copy).toJson(), json);
        // Filling a project from JSON goes through many changes to the model, yet the result must
        // not count as edited.
        EXPECT_FALSE(copy->Modified);
    }
};

TEST_F(ProjectJsonReaderTest, RoundTripsEverySample)
{
    // The pairs carry a name for the trace, so a failure inside the shared helper still tells
    // which sample it belongs to.
    for (const auto &[name, original] : roundTripProjects(*catalogue)) {
        SCOPED_TRACE(name);
        // Checked before the round trip, so that a fault in the sample itself is not put down to
        // the reader. Being an ASSERT, it ends the whole test, with the samples after it left out.
        ASSERT_TRUE(modelFaults(*original).isEmpty()) << modelFaults(*original).toStdString();
        expectRoundTrip(*original);
    }
}

// The project files of the tests' data, read, shown as JSON and built
// again: the same bytes.
TEST_F(ProjectJsonReaderTest, BuildsTheGoldenFilesByteForByte)
{
    for (const char *name : {"minimal", "small", "full"}) {
        SCOPED_TRACE(name);
        const QByteArray file = goldenFile(QString::fromLatin1(name));
        // Stops here on an empty file, since the steps below would then have no project to read.
        ASSERT_FALSE(file.isEmpty());
        // The file goes through the project file reader first and only then through JSON, so equal
        // bytes at the end need both readers and both writers to keep everything the file holds.
        const auto read = projectFromBytes(file, *catalogue);
        const auto built = build(ProjectJsonWriter(*read).toJson());
        EXPECT_EQ(projectBytes(*built), file);
    }
}

// The timing setters keep values 1 to 4 and 6 to 8 falling and move the
// values a head does not use along with their neighbours, so a head's values
// depend on the order they were set in. Whatever that order was, the JSON
// gives back the same values (the project file reader, which sets them in
// index order, does not always).
TEST_F(ProjectJsonReaderTest, ReproducesTimingValuesSetInAnyOrder)
{
    auto project = std::make_unique<Project>();
    // The reader starts from the same catalogue defaults, as the empty document shows. Without
    // this call the original would differ from its copy before any timing is set.
    project->applyCatalogueDefaults(catalogue->Settings);
    // Added before the directions, because a new direction takes free outputs and needs a
    // controller to take them from.
    project->AddController(catalogue->FindModel(4));
    for (int headType : {0, 1, 2, 3, 9, 4, CallHeadType}) {
        project->AddDirection(headType);
    }
    project->SetCallPhasesEnabled(true);
    // A pedestrian head whose unused value 3 stays above value 4.
    TTrend *pedestrian = project->Direction(1)->Head(0);
    // Setting value 4 to 4 and then to 2 leaves 4 behind in the unused value 3; setting value 8 to
    // 6 and then to 1 leaves 6 behind in value 7. Setting the final values once in index order
    // need not lead to this state.
    pedestrian->SetTiming(2, 5);
    pedestrian->SetTiming(4, 4);
    pedestrian->SetTiming(4, 2);
    pedestrian->SetTiming(8, 6);
    pedestrian->SetTiming(8, 1);
    // These two make sure that the awkward state was really reached. If the setters moved the
    // neighbours differently, the round trip below would pass without testing it.
    ASSERT_EQ(pedestrian->GetTiming(3), 4);
    ASSERT_EQ(pedestrian->GetTiming(7), 6);
    expectRoundTrip(*project);

    // The fixed seed gives the same sequence on every run, so a failing round can be repeated.
    QRandomGenerator random(8);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        for (int row = 0; row < project->RowCount(); ++row) {
            // Twelve settings for each head, with index and value both from 0 to 11, as
            // bounded(12) leaves out 12 itself. An index may come up twice or not at all, and
            // nothing is reset between rounds, so each round starts from the values the last one
            // left.
            for (int i = 0; i < 12; ++i) {
                project->HeadAtRow(row)->SetTiming(int(random.bounded(12)),
                                                   quint8(random.bounded(12)));
            }
        }
        expectRoundTrip(*project);
    }
}

// Stored plan times that are not the canonical value of their minute
// (entries an hour apart added one after another) come back exactly; the
// last minutes of the day can be filled.
TEST_F(ProjectJsonReaderTest, KeepsStoredPlanValuesExactly)
{
    auto project = minimalProject(*catalogue);
    TDayPlan *plan = project->DayPlanByIndex(0);
    // Adds an entry after each of the entries 0 to 22, so the last one has index 23. Each new time
    // is derived from the one before it, which lets rounding errors add up.
    for (int i = 0; i < 23; ++i) {
        plan->AddEntryAfter(i);
    }
    // 23 * 60 = 1380 minutes is 23:00. The summed time must differ from the directly computed one,
    // or this plan would hold no inexact value to keep.
    ASSERT_NE(plan->EntryTime(23), PlanTime::fromMinutes(23 * 60));
    TDayPlan *late = project->NewDayPlan();
    // Times are fractions of a day, so 0.25 is 06:00. This is the nearest double below it, about
    // 2.8e-17 less: it still means 06:00, but would come back as 0.25 if only the minute were
    // kept.
    late->SetEntryTime(0, 0.24999999999999997);
    late->AddEntryAfter(0);
    // Minute 1438 is 23:58 and the next entry takes 1439, 23:59, the last minute a day has. Each
    // entry is first added after its neighbour and then given its time, which has to be later than
    // the one before.
    late->SetEntryTime(1, PlanTime::fromMinutes(23 * 60 + 58));
    late->AddEntryAfter(1);
    late->SetEntryTime(2, PlanTime::fromMinutes(23 * 60 + 59));
    TYearPlan *year = project->YearPlan();
    year->AddEntryAfter(0);
    // The year plan keeps its dates in the year 2000, so this is the last day it can hold.
    year->SetEntryDate(1, PlanTime::fromDate(QDate(2000, 12, 31)));
    ASSERT_TRUE(modelFaults(*project).isEmpty()) << modelFaults(*project).toStdString();
    expectRoundTrip(*project);
}

// With no keys at all, the reader must give just what a new project has after taking the catalogue
// defaults, with nothing added for the absent lists.
TEST_F(ProjectJsonReaderTest, EmptyDocumentIsANewProject)
{
    Project fresh;
    fresh.applyCatalogueDefaults(catalogue->Settings);
    EXPECT_EQ(describeProject(*build("{}")), describeProject(fresh));
}

// What the JSON leaves out is what the model's operations give: a direction
// takes free outputs and the monitoring of its kind, a phase minimum 1.
TEST_F(ProjectJsonReaderTest, LeftOutKeysKeepWhatTheModelGives)
{
    // Three directions of one head each give rows 0 to 2. The numbers under "open" are these rows,
    // and "rows" of the scheme needs one element for each of them, hence the two empty objects.
    // Outputs, the first phase's minimum time, the cycle's durations and the label's text are left
    // out on purpose.
    const auto built = build(R"({
        "controllers": [{"model": 1}],
        "directions": [{"kind": "vehicle"}, {"kind": "pedestrian"}, {"kind": "arrow"}],
        "phases": [{"open": [0]}, {"open": [1, 2], "minTime": 4}],
        "cycles": [{"name": "День"}],
        "scheme": {"rows": [{"objects": [{"type": "label", "left": 5, "top": 6}]}, {}, {}]}
    })");

    // The same project made by hand through the model's operations. The order follows the
    // document, since free outputs are given out as the directions are added.
    Project expected;
    expected.applyCatalogueDefaults(catalogue->Settings);
    expected.AddController(catalogue->FindModel(1));
    for (int headType : {0, 1, 3}) {
        expected.AddDirection(headType);
    }
    // A new project already has one working phase. The first element of "phases" fills that one,
    // and only the second adds another.
    expected.WorkPhases().first()->SetOpen(expected.HeadAtRow(0), true);
    TPhase *second = expected.AddWorkPhase();
    second->SetOpen(expected.HeadAtRow(1), true);
    second->SetOpen(expected.HeadAtRow(2), true);
    second->SetMinTime(4);
    expected.NewCycle()->Name = QStringLiteral("День");
    auto label = std::make_unique<TvxTrendLabel>();
    // Only left and top are in the JSON; the zeros stand for the rest of the bounds.
    label->SetBounds({5, 6, 0, 0});
    label->SetText(QStringLiteral("1Т")); // the row's name
    // The scheme takes over the label, and 0 is the row it belongs to.
    expected.scheme().addObject(std::move(label), 0);
    // The reader recomputes once at the end, when the border copies take the
    // cycle durations too.
    expected.RecalcAllSteps();
    EXPECT_EQ(describeProject(*built), describeProject(expected));
    EXPECT_TRUE(built->HeadAtRow(0)->RedMonitoring());
}

// A phase holds exactly the heads listed: the call phase that switching call
// support on makes (with the call panel's head open) loses the head when the
// JSON does not list it.
TEST_F(ProjectJsonReaderTest, PhasesOpenExactlyTheListedHeads)
{
    // The edit replaces the open heads of the first call phase by row 2 alone; everything else
    // stays as in the full sample.
    const QJsonObject full = ProjectJsonWriter(*fullProject(*catalogue)).toJsonObject();
    const auto built = build(text(edited(full, u"callPhases[0].open"_s, QJsonArray{2})));
    // Item 1 of the model's list is what the JSON calls callPhases[0]; the positions in the two
    // lists are one apart.
    const TPhase *first = built->CallPhases().Items(1);
    EXPECT_TRUE(first->IsOpen(built->HeadAtRow(2)));
    // Row 8 is the call panel's head, the one that switching call support on opens by itself.
    EXPECT_FALSE(first->IsOpen(built->HeadAtRow(8)));
    // and the tram's forbidding head, by the tram's rule
    EXPECT_TRUE(first->IsOpen(static_cast<const TTram *>(built->Direction(4))->ForbiddingHead()));
    // Row 2 and the tram's forbidding head make two. The count shows that no further head was left
    // open, which the single checks above could not.
    EXPECT_EQ(first->OpenTrends().Count(), 2);
}

// Bad values are refused with a message that names their place; nothing is
// built.
TEST_F(ProjectJsonReaderTest, RefusesBadValuesNamingTheirPlace)
{
    // Serves as the common base of the cases. It is const and each case works on its own edited
    // result, so no damage carries over from one case to the next.
    const QJsonObject full = ProjectJsonWriter(*fullProject(*catalogue)).toJsonObject();
    const QJsonValue removed;
    // Each case changes one place of a document that builds, so the message must come from that
    // change. It need not name the edited place: with conflicts[0].rows[1] set to 9 the element
    // itself is named, but a wrong timing[3] is reported for the whole timing list, as the rule
    // ties several values together.
    const struct
    {
        QString path;
        // An empty optional takes the key out of the document, as for directions[0].kind. That is
        // not the same as QJsonValue(), which puts a JSON null in its place.
        std::optional<QJsonValue> value;
        // Holds the full text, with the limits and numbers worked out for the sample. The sample
        // has 3 working phases, so durations 0 to 2 belong to them and durations[4] to
        // callPhases[1]: 5 is refused against its minimum of 6. In the same way 10 call phases
        // make 3 + 10 = 13, one more than the 12 allowed.
        QString message;
    } cases[] = {
        {u"extra"_s, 1, u"extra: неизвестный ключ"_s},
        {u"format"_s, u"other"_s, u"format: ожидается \"rlg-project\", а не \"other\""_s},
        {u"formatVersion"_s, 2, u"formatVersion: версия 2 не поддерживается (поддерживается 1)"_s},
        {u"name"_s, QString(41, u'Ж'), u"name: не более 40 символов, а здесь 41"_s},
        {u"name"_s,
         u"Перекресток 日"_s,
         u"name: символ «日» не может быть записан в файл проекта (Windows-1251)"_s},
        // The project file ends a name at a zero byte.
        {u"name"_s, u"A"_s + QChar(0) + u"B"_s, u"name: нулевой символ недопустим"_s},
        {u"cycles[1].name"_s, QString(QChar(0)), u"cycles[1].name: нулевой символ недопустим"_s},
        {u"systemId"_s, 0, u"systemId: ожидается целое число от 1 до 255, а не 0"_s},
        {u"allRedTime"_s, 2.5, u"allRedTime: ожидается целое число от 1 до 255, а не 2.5"_s},
        {u"quickCall"_s, u"yes"_s, u"quickCall: ожидается true или false, а не \"yes\""_s},
        {u"controllers"_s, QJsonObject(), u"controllers: ожидается массив, а не объект"_s},
        {u"controllers[1].model"_s, 7, u"controllers[1].model: в каталоге нет модели 7"_s},
        {u"controllers[0].lampType"_s,
         u"lamp"_s,
         u"controllers[0].lampType: \"lamp\" не согласуется с options 129 (бит 0 — светодиодные "
         "сигналы)"_s},
        {u"controllers[0].lampType"_s,
         u"neon"_s,
         u"controllers[0].lampType: ожидается \"led\" или \"lamp\", а не \"neon\""_s},
        {u"directions[2].kind"_s,
         u"bus"_s,
         u"directions[2].kind: неизвестный вид направления \"bus\" (известны: vehicle, "
         "pedestrian, pedestrianSound, arrow, arrowSound, tram, callPanel)"_s},
        {u"directions[0].kind"_s, std::nullopt, u"directions[0].kind: значение не задано"_s},
        {u"directions[3].slots[2]"_s,
         QJsonObject{{u"controller"_s, 1}, {u"output"_s, 40}},
         u"directions[3].slots[2]: выход 40 контроллера 1 не существует"_s},
        {u"directions[3].slots[2]"_s,
         QJsonObject{{u"controller"_s, 2}, {u"output"_s, 0}},
         u"directions[3].slots[2].controller: контроллер 2 не существует"_s},
        {u"directions[3].slots[2]"_s,
         QJsonObject{{u"controller"_s, 0}, {u"output"_s, 0}},
         u"directions[3].slots[2]: выход 0 контроллера 0 уже подключен: directions[0].slots[0]"_s},
        {u"directions[0].slots[1]"_s,
         QJsonObject{{u"controller"_s, 0}, {u"output"_s, 0}},
         u"directions[0].slots[1]: выход 0 контроллера 0 уже в slots[0]"_s},
        {u"directions[1].slots[1]"_s,
         QJsonObject{{u"controller"_s, 1}, {u"output"_s, 16}},
         u"directions[1].slots[1]: направления вида pedestrian не используют слот 1 (ж)"_s},
        {u"directions[0].slots"_s,
         QJsonArray{QJsonValue()},
         u"directions[0].slots: число элементов должно быть 7, а не 1"_s},
        {u"directions[4].heads"_s,
         QJsonArray{QJsonObject(), QJsonObject()},
         u"directions[4].heads: число элементов должно быть 3, а не 2"_s},
        {u"directions[0].heads[0].colour"_s,
         1,
         u"directions[0].heads[0].colour: неизвестный ключ"_s},
        {u"directions[0].heads[0].timing[3]"_s,
         9,
         u"directions[0].heads[0].timing: значения с 1 по 4 и с 6 по 8 не должны возрастать, а "
         "значения, не применяемые к сигналу, повторяют соседнее"_s},
        {u"directions[1].heads[0].timing[3]"_s,
         0,
         u"directions[1].heads[0].timing: значения с 1 по 4 и с 6 по 8 не должны возрастать, а "
         "значения, не применяемые к сигналу, повторяют соседнее"_s},
        {u"directions[3].heads[0].timing[9]"_s,
         5,
         u"directions[3].heads[0].timing[9]: значение «Все красные» не применяется к сигналу "
         "этого вида и должно быть 0"_s},
        {u"directions[0].heads[0].timing[0]"_s,
         256,
         u"directions[0].heads[0].timing[0]: ожидается целое число от 0 до 255, а не 256"_s},
        {u"directions[3].heads[0].redMonitoring"_s,
         true,
         u"directions[3].heads[0].redMonitoring: контроль красного возможен, только когда в "
         "слоте 0 (к) красный выход"_s},
        {u"directions[5].heads[0].greenMonitoring"_s,
         true,
         u"directions[5].heads[0].greenMonitoring: контроль зеленого возможен, только когда в "
         "слоте 2 (з) зеленый выход"_s},
        {u"directions[0].heads[0].lampPower"_s,
         1001,
         u"directions[0].heads[0].lampPower: ожидается целое число от 0 до 1000, а не 1001"_s},
        {u"conflicts[0].rows"_s,
         QJsonArray{0, 0},
         u"conflicts[0].rows: сигнал не может конфликтовать сам с собой"_s},
        {u"conflicts[1].rows"_s,
         QJsonArray{1, 0},
         u"conflicts[1]: эта пара уже задана в conflicts[0]"_s},
        {u"conflicts[0].rows[1]"_s, 9, u"conflicts[0].rows[1]: строка 9 не существует"_s},
        {u"conflicts[0].rows[1]"_s,
         -1,
         u"conflicts[0].rows[1]: ожидается номер (целое число от 0), а не -1"_s},
        {u"conflicts[3].rows[1]"_s,
         QJsonObject{{u"forbiddingHeadOf"_s, 3}},
         u"conflicts[3].rows[1].forbiddingHeadOf: направление 3 не трамвай"_s},
        {u"phases"_s, QJsonArray(), u"phases: число элементов должно быть от 1 до 12, а не 0"_s},
        {u"phases[0].minTime"_s,
         0,
         u"phases[0].minTime: ожидается целое число от 1 до 255, а не 0"_s},
        {u"phases[1].open[1]"_s, 1, u"phases[1].open[1]: строка 1 указана дважды"_s},
        {u"callPhases"_s,
         QJsonArray{{}, {}, {}, {}, {}, {}, {}, {}, {}, {}},
         u"callPhases: вместе с рабочими фазами фаз больше 12 (3 + 10)"_s},
        {u"cycles[0].durations[0]"_s,
         4,
         u"cycles[0].durations[0]: длительность 4 меньше минимальной (phases[0].minTime = 5)"_s},
        {u"cycles[0].durations[4]"_s,
         5,
         u"cycles[0].durations[4]: длительность 5 меньше минимальной (callPhases[1].minTime = 6)"_s},
        {u"cycles[0].durations"_s,
         QJsonArray{20, 20},
         u"cycles[0].durations: число элементов должно быть 5, а не 2"_s},
        {u"dayPlans[0].entries"_s,
         QJsonArray(),
         u"dayPlans[0].entries: число элементов должно быть от 1 до 255, а не 0"_s},
        {u"dayPlans[0].entries[1].time"_s,
         u"24:00"_s,
         u"dayPlans[0].entries[1].time: ожидается время «чч:мм» от 00:00 до 23:59, а не "
         "\"24:00\""_s},
        {u"dayPlans[0].entries[1].time"_s,
         u"6:00"_s,
         u"dayPlans[0].entries[1].time: ожидается время «чч:мм» от 00:00 до 23:59, а не "
         "\"6:00\""_s},
        {u"dayPlans[0].entries[2].time"_s,
         u"06:00"_s,
         u"dayPlans[0].entries[2].time: время 06:00 должно быть позже 06:00 (записи перед ней)"_s},
        {u"dayPlans[0].entries[1].timeExact"_s,
         0.3,
         u"dayPlans[0].entries[1].timeExact: 0.3 — не время 06:00"_s},
        // The controller keeps hours and minutes, months and days.
        {u"dayPlans[0].entries[1].timeExact"_s,
         0.2500001,
         u"dayPlans[0].entries[1].timeExact: 0.2500001 — не целое число минут: контроллер "
         "хранит время с точностью до минуты"_s},
        {u"yearPlan[1].dateExact"_s,
         36585.25,
         u"yearPlan[1].dateExact: 36585.25 — не целое число дней: контроллер хранит дату с "
         "точностью до дня"_s},
        {u"dayPlans[0].entries[1].cycle"_s,
         2,
         u"dayPlans[0].entries[1].cycle: цикл 2 не существует"_s},
        {u"dayPlans[0].entries[1].cycle"_s,
         u"Утро"_s,
         u"dayPlans[0].entries[1].cycle: ожидается номер цикла, «ОС» или «ЖМ», а не \"Утро\""_s},
        {u"weekPlans[0].entries[2].day"_s,
         u"Сб"_s,
         u"weekPlans[0].entries[2].day: день Сб должен идти после Сб (записи перед ней)"_s},
        {u"weekPlans[0].entries[0].day"_s,
         u"Mon"_s,
         u"weekPlans[0].entries[0].day: ожидается день недели Пн, Вт, Ср, Чт, Пт, Сб или Вс, а "
         "не \"Mon\""_s},
        {u"weekPlans[0].entries[0].dayPlan"_s,
         3,
         u"weekPlans[0].entries[0].dayPlan: суточный план 3 не существует"_s},
        {u"weekPlans[0].entries"_s,
         QJsonArray{{}, {}, {}, {}, {}, {}, {}, {}},
         u"weekPlans[0].entries: число элементов должно быть от 1 до 7, а не 8"_s},
        {u"yearPlan[1].date"_s,
         u"30.02"_s,
         u"yearPlan[1].date: ожидается дата «дд.мм» 2000 года (с 01.01 по 31.12), а не "
         "\"30.02\""_s},
        {u"yearPlan[2].date"_s,
         u"01.01"_s,
         u"yearPlan[2].date: дата 01.01 должна быть позже 29.02 (записи перед ней)"_s},
        {u"yearPlan[1].dateExact"_s, 36526.5, u"yearPlan[1].dateExact: 36526.5 — не дата 29.02"_s},
        {u"yearPlan[0].weekPlan"_s, 2, u"yearPlan[0].weekPlan: недельный план 2 не существует"_s},
        {u"yearPlan[0].weekPlan"_s,
         1.5,
         u"yearPlan[0].weekPlan: ожидается номер (целое число от 0), а не 1.5"_s},
        {u"scheme.rows"_s, QJsonArray(), u"scheme.rows: число элементов должно быть 9, а не 0"_s},
        {u"scheme.rows[0].objects[0].type"_s,
         u"circle"_s,
         u"scheme.rows[0].objects[0].type: неизвестный вид объекта \"circle\" (известны: "
         "trajectory, label)"_s},
        {u"scheme.rows[0].objects[0].points"_s,
         QJsonArray{QJsonArray{0, 0, 0}},
         u"scheme.rows[0].objects[0].points: число элементов должно быть не меньше 2, а не 1"_s},
        {u"scheme.rows[0].objects[0].points[1][0]"_s,
         40000,
         u"scheme.rows[0].objects[0].points[1][0]: ожидается целое число от -32768 до 32767, а "
         "не 40000"_s},
        // Reading the project file names a label after its row again.
        {u"scheme.rows[0].objects[1].text"_s,
         u"2П"_s,
         u"scheme.rows[0].objects[1].text: ярлычок подписывается именем своей строки «1Т», а "
         "не \"2П\""_s},
        {u"scheme.background"_s, u"%%%"_s, u"scheme.background: не является текстом base64"_s},
        {u"scheme.background"_s,
         u"R0lGODlh"_s,
         u"scheme.background: не является изображением GIF"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // An EXPECT, so that one changed message does not hide the cases after it.
        EXPECT_EQ(failure(text(edited(full, c.path, c.value))), c.message);
    }
    // The counter-check: the same document without an edit builds, so the refusals above are not
    // due to the sample.
    EXPECT_EQ(failure(text(full)), QStringLiteral("built"));
}

// Raw text is used here, because a QJsonObject cannot hold broken syntax. The first five cases
// fail in parsing and are placed by line and column, both counted from 1. The last is valid JSON
// but an array, so there is no place to name.
TEST_F(ProjectJsonReaderTest, RefusesTextThatIsNoProjectDocument)
{
    // Columns count characters, not UTF-8 bytes. In the unclosed string, two spaces, the key with
    // its quotes, the colon, a space and the opening quote take columns 1 to 11, the six Cyrillic
    // letters 12 to 17, and the error stands at 18, where the text ends.
    const struct
    {
        const char *json;
        const char *message;
    } cases[] = {
        {"{\n    \"name\": \"x\",\n    \"systemId\": 3,\n}",
         "строка 4, столбец 1: ошибка JSON: после запятой нет значения"},
        {"{\n  \"name\": \"Ленина", "строка 2, столбец 18: ошибка JSON: строка не закрыта"},
        {"{\"cycles\": [1 2]}", "строка 1, столбец 15: ошибка JSON: между значениями нет запятой"},
        {"{\"name\": \"x\"} {}",
         "строка 1, столбец 14: ошибка JSON: лишний текст после конца "
         "документа"},
        {"", "строка 1, столбец 1: ошибка JSON: недопустимое значение"},
        {"[1, 2]", "Ожидается объект JSON с проектом"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        // The expected messages are narrow literals with Cyrillic text, so they have to be decoded
        // as UTF-8 before they can be compared with a QString.
        EXPECT_EQ(failure(QByteArray(c.json)), QString::fromUtf8(c.message));
    }
}

// Lists the project file cannot hold are refused before anything is
// written.
TEST_F(ProjectJsonReaderTest, RefusesWhatTheProjectFileCannotHold)
{
    // Makes a list of count equal elements, as the limits are reached by length and not by
    // content.
    const auto repeated = [](const QJsonValue &value, int count) {
        QJsonArray array;
        for (int i = 0; i < count; ++i) {
            array.append(value);
        }
        return array;
    };
    const QJsonObject model1{{u"model"_s, 1}};
    // With 255 cycles, numbers 0 to 254 exist, so 254 is a real cycle. The refusal therefore comes
    // from the file's own limit of 253 and not from the check for cycles that do not exist.
    const QJsonObject entry254{{u"time"_s, u"00:00"_s}, {u"cycle"_s, 254}};
    const struct
    {
        // The documents are small ones written from nothing, as left-out keys take defaults. Each
        // goes just past a limit: 256 controllers against 255, cycle 254 against 253, and 12
        // working phases to which the panel's call phase adds a thirteenth.
        const char *name;
        QJsonObject document;
        QString message;
    } cases[] = {
        {"256 controllers",
         QJsonObject{{u"controllers"_s, repeated(model1, 256)}},
         u"controllers: число элементов должно быть от 0 до 255, а не 256"_s},
        {"a day plan choosing the 255th cycle",
         QJsonObject{{u"cycles"_s, repeated(QJsonObject(), 255)},
                     {u"dayPlans"_s, QJsonArray{QJsonObject{{u"entries"_s, QJsonArray{entry254}}}}}},
         u"dayPlans[0].entries[0].cycle: в файле проекта суточные планы выбирают только циклы "
         "с 0 по 253"_s},
        {"a call panel beside 12 working phases",
         QJsonObject{{u"controllers"_s, QJsonArray{model1}},
                     {u"directions"_s, QJsonArray{QJsonObject{{u"kind"_s, u"callPanel"_s}}}},
                     {u"phases"_s, repeated(QJsonObject(), 12)}},
         u"phases: с фазой ТВП фаз больше 12"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failure(text(c.document)), c.message);
    }
}

TEST_F(ProjectJsonReaderTest, ReadsThroughTheFile)
{
    // Removes the directory with its contents when the test ends, also after a failed ASSERT.
    QTemporaryDir dir;
    // The name is Cyrillic on purpose of the path: opening must work for names outside ASCII too.
    const QString path = dir.filePath(QStringLiteral("Проект.json"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ProjectJsonWriter(*fullProject(*catalogue)).toJson());
    // Closing writes out what is still buffered. Without it ReadProjectJson could find the file
    // empty or cut short.
    file.close();
    const auto project = ReadProjectJson(path, *catalogue);
    EXPECT_EQ(describeProject(*project), describeProject(*fullProject(*catalogue)));

    // Lies in the fresh directory, where nothing of this name was made, so opening it must fail.
    const QString missing = dir.filePath(QStringLiteral("нет.json"));
    try {
        ReadProjectJson(missing, *catalogue);
        // Reached only when no exception came. Without this line a read that wrongly succeeds
        // would pass unnoticed.
        ADD_FAILURE() << "a missing file was read";
    } catch (const RlgError &e) {
        // Only the beginning with the path is compared; the reason after the colon is left open.
        EXPECT_TRUE(
            e.message().startsWith(QStringLiteral("Не удалось открыть файл %1: ").arg(missing)))
            << e.message().toStdString();
    }
}

// The full sample as JSON in the tests' data, as a sample of the form and
// for the rlgtool runs; kept current like the full project file.
TEST_F(ProjectJsonReaderTest, CommittedFullJsonStaysCurrent)
{
    const QByteArray current = ProjectJsonWriter(*fullProject(*catalogue)).toJson();
    QFile committed(QStringLiteral(TEST_DATA_DIR "/full/project.json"));
    // Opened without the Text flag, so the bytes are compared as they lie on disk, line endings
    // included.
    ASSERT_TRUE(committed.open(QIODevice::ReadOnly));
    if (committed.readAll() != current) {
        // Written only when the two differ, and to the output directory, so the test does not
        // change its own reference data. The new file can then be compared with the committed one
        // and put in its place.
        QFile file(QStringLiteral(TEST_OUTPUT_DIR "/full-project.json"));
        if (file.open(QIODevice::WriteOnly)) {
            file.write(current);
        }
        // Stands outside the check for opening the output file, so the test fails even when the
        // current form could not be written.
        ADD_FAILURE() << "tests/data/full/project.json differs from the full sample, now in "
                      << file.fileName().toStdString();
    }
}

// The example project of data/: it builds with the bundled catalogue into a
// sound project holding what it promises, and is kept in the form the writer
// gives it.
TEST(ExampleProjectTest, BuildsIntoASoundProject)
{
    // The example depends on the models of the bundled catalogue, so this test does without the
    // fixture and its sample catalogue.
    const auto bundled = CatalogueReader::readFile(QStringLiteral(BUNDLED_CATALOGUE));
    QFile file(QStringLiteral(EXAMPLE_PROJECT));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray json = file.readAll();
    const auto project = ProjectJsonReader(*bundled).read(json);
    EXPECT_TRUE(modelFaults(*project).isEmpty()) << modelFaults(*project).toStdString();
    // Compared as std::string so that GoogleTest prints a difference as readable text. Any change
    // in the writer's form or key order means the example has to be written anew.
    EXPECT_EQ(ProjectJsonWriter(*project).toJson().toStdString(), json.toStdString());

    EXPECT_EQ(project->ControllerCount(), 2);
    // A set, because several directions may share a kind and only the presence of each kind
    // matters.
    QSet<int> kinds;
    for (const TTrendGroup *direction : project->Directions()) {
        kinds.insert(direction->KindCode());
    }
    // Each of these kind codes must occur at least once. The code is printed on failure, as the
    // loop sets no trace.
    for (int kind : {0, 10, 30, 40, 50}) {
        EXPECT_TRUE(kinds.contains(kind)) << kind;
    }
    EXPECT_TRUE(project->CallPhasesEnabled());
    EXPECT_EQ(project->WorkPhases().Count(), 4);
    EXPECT_EQ(project->CycleCount(), 2);
    EXPECT_GT(project->DayPlans().Count(), 1);
    EXPECT_GT(project->WeekPlans().Count(), 1);
    EXPECT_GT(project->YearPlan()->ItemCount(), 1);
    // Adds up the conflicts head by head. A pair entered at both its heads would count twice,
    // which does no harm here, since the sum only has to be above zero.
    int conflicts = 0;
    for (int row = 0; row < project->RowCount(); ++row) {
        conflicts += project->HeadAtRow(row)->Conflicts().Count();
    }
    EXPECT_GT(conflicts, 0);
    EXPECT_TRUE(project->scheme().hasObjects());
    EXPECT_TRUE(project->scheme().hasBackground());
    // hasObjects() holds with a single object anywhere; this loop asks for at least one in each
    // row.
    for (int row = 0; row < project->RowCount(); ++row) {
        EXPECT_FALSE(project->scheme().rowObjects(row).empty()) << "row " << row;
    }
}

} // namespace
} // namespace Rlg
