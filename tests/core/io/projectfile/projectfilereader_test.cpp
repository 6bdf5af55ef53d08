#include "core/io/projectfile/projectfilereader.h"

#include "core/io/projectfile/projectfilelayout.h"
#include "core/io/projectfile/projectfilewriter.h"
#include "core/io/projectfile/schemesection.h"
#include "core/model/catalogue.h"
#include "core/model/plantime.h"
#include "core/model/project.h"
#include "core/model/tcontroller.h"
#include "core/model/tcycle.h"
#include "core/model/tdayplan.h"
#include "core/model/ttram.h"
#include "core/model/tweekplan.h"
#include "core/model/tyearplan.h"
#include "core/rlgerror.h"
#include "core/scheme/scheme.h"
#include "core/scheme/tvxtrendlabel.h"
#include "projectfiletestsupport.h"
#include "sampleprojects.h"
#include "testsupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Rlg {
namespace {

using namespace ProjectFileLayout;

const QString Damaged = SchemeSection::damagedFileMessage(QStringLiteral("test.RLG"));

class ProjectFileReaderTest : public testing::Test
{
protected:
    std::unique_ptr<Catalogue> catalogue = sampleCatalogue();
    const QByteArray small = goldenFile(QStringLiteral("small"));

    std::unique_ptr<Project> read(const QByteArray &bytes) const
    {
        return projectFromBytes(bytes, *catalogue);
    }

    // The message a read of bytes ends in, or "read" when it succeeds.
    QString failure(const QByteArray &bytes) const
    {
        try {
            read(bytes);
        } catch (const RlgError &e) {
            return e.message();
        }
        return QStringLiteral("read");
    }

    int at(Section section, int offset) const { return sectionOffset(small, section) + offset; }
};

TEST_F(ProjectFileReaderTest, ReadsTheGoldenFile)
{
    ASSERT_FALSE(small.isEmpty());
    const auto project = read(small);
    const auto built = smallGoldenProject(*catalogue);
    built->Name.truncate(MaxNameBytes); // the file holds 40 bytes of it
    EXPECT_EQ(describeProject(*project), describeProject(*built));
    EXPECT_TRUE(modelFaults(*project).isEmpty()) << modelFaults(*project).toStdString();
    EXPECT_FALSE(project->Modified);

    // A few facts by hand, beyond the comparison above.
    EXPECT_EQ(project->Name, QStringLiteral("Перекресток улицы Ленина и проспекта Поб"));
    EXPECT_EQ(project->SystemID, 200);
    EXPECT_TRUE(project->QuickCall);
    EXPECT_EQ(project->AllRedTime, 4);
    EXPECT_EQ(project->YBTime, 2); // from the catalogue
    EXPECT_TRUE(project->Controller(0)->IsLed());
    auto *tram = dynamic_cast<TTram *>(project->Direction(0));
    ASSERT_TRUE(tram);
    EXPECT_EQ(tram->Slot(5), project->Controller(0)->Output(0));
    EXPECT_EQ(tram->Head(0)->GetTiming(7), 1);
    EXPECT_TRUE(IsConflict(tram->ForbiddingHead(), project->Direction(1)->Head(0)));
    EXPECT_TRUE(project->CallPhasesEnabled());
    EXPECT_EQ(project->PhaseCount(), 3);
    EXPECT_EQ(project->DayPlanByIndex(0)->EntryCycle(2), project->CycleZhM());
    EXPECT_EQ(PlanTime::toDate(project->YearPlan()->EntryDate(1)), QDate(2000, 5, 1));
    ASSERT_EQ(project->scheme().objectCount(), 2);
    EXPECT_EQ(static_cast<const TvxTrendLabel *>(project->scheme().object(1))->Text(),
              QStringLiteral("2ТВП"));
}

// Every feature written, read and written again: the same project, the same
// bytes.
TEST_F(ProjectFileReaderTest, RoundTripsEveryFeature)
{
    for (const auto &[name, original] : roundTripProjects(*catalogue)) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(modelFaults(*original).isEmpty()) << modelFaults(*original).toStdString();
        const QByteArray bytes = projectBytes(*original);
        const auto copy = read(bytes);
        EXPECT_EQ(describeProject(*copy), describeProject(*original));
        EXPECT_TRUE(modelFaults(*copy).isEmpty()) << modelFaults(*copy).toStdString();
        EXPECT_EQ(projectBytes(*copy), bytes);
    }
}

// The full sample as a file of the tests' data (the rlgtool runs read it):
// it must still read and write back unchanged. When the sample changes on
// purpose, the new file is left in the build folder to be copied over.
TEST_F(ProjectFileReaderTest, CommittedFullProjectStaysCurrent)
{
    const QByteArray current = projectBytes(*fullProject(*catalogue));
    const QByteArray committed = goldenFile(QStringLiteral("full"));
    if (current != committed) {
        QFile file(QStringLiteral(TEST_OUTPUT_DIR "/full-project.RLG"));
        if (file.open(QIODevice::WriteOnly)) {
            file.write(current);
        }
        ADD_FAILURE() << "tests/data/full/project.RLG differs from the full sample, now in "
                      << file.fileName().toStdString();
    }
    ASSERT_FALSE(committed.isEmpty());
    EXPECT_EQ(projectBytes(*read(committed)), committed);
}

TEST_F(ProjectFileReaderTest, ReadsThroughTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Проект.RLG"));
    WriteProjectFile(*fullProject(*catalogue), path);
    const auto project = ReadProjectFile(path, *catalogue);
    EXPECT_EQ(describeProject(*project), describeProject(*fullProject(*catalogue)));

    try {
        ReadProjectFile(dir.filePath(QStringLiteral("missing.RLG")), *catalogue);
        ADD_FAILURE() << "read";
    } catch (const RlgError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Не удалось открыть файл ")));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(20);
    file.write("x");
    file.close();
    try {
        ReadProjectFile(path, *catalogue);
        ADD_FAILURE() << "read";
    } catch (const RlgError &e) {
        EXPECT_EQ(e.message(), SchemeSection::damagedFileMessage(path));
    }
}

// Older versions wrote shorter headers; what a header lacks is not read.
TEST_F(ProjectFileReaderTest, HeaderSizeDecidesWhatIsRead)
{
    auto source = fullProject(*catalogue);
    const QByteArray bytes = projectBytes(*source);
    const struct
    {
        qint32 size;
        bool picture;
        bool scheme;
        bool flags;
    } cases[] = {
        {86, false, false, false},
        {93, false, false, false},
        {94, true, false, false},
        {97, true, false, false},
        {98, true, true, false},
        {100, true, true, false},
        {101, true, true, true},
        {102, true, true, true},
        {4096, true, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        const auto project = read(patched(bytes, HeaderSizeField, leInt32(c.size)));
        EXPECT_EQ(project->scheme().hasBackground(), c.picture);
        EXPECT_EQ(project->scheme().hasObjects(), c.scheme);
        EXPECT_EQ(project->QuickCall, c.flags);
        EXPECT_EQ(project->AllRedTime, c.flags ? 5 : catalogue->Settings.AllRedTime);
        EXPECT_EQ(project->Name, source->Name);
        EXPECT_EQ(project->DirectionCount(), source->DirectionCount());
        EXPECT_TRUE(modelFaults(*project).isEmpty());
    }
}

TEST_F(ProjectFileReaderTest, RefusesWrongCrcSignatureAndVersion)
{
    QByteArray flipped = small;
    flipped[300] = char(flipped[300] ^ 0x10);
    QByteArray truncated = small.first(small.size() - 1);
    const QByteArray cases[] = {
        flipped,
        truncated,
        patched(small, SignatureField, QByteArray("RLG")),
        patched(small, VersionField, QByteArray(1, 2)),
        patched(small, VersionField, QByteArray(1, 4)),
        patched(small, HeaderSizeField, leInt32(6)),
        patched(small, HeaderSizeField, leInt32(-1)),
        QByteArray(),
        QByteArray(2, '\0'),
        resealed(small.first(50)),
    };
    for (const QByteArray &bytes : cases) {
        EXPECT_EQ(failure(bytes), Damaged);
    }
}

TEST_F(ProjectFileReaderTest, UnknownModelEndsTheReading)
{
    const auto smallOnly = smallCatalogue(); // model 1 alone
    const QByteArray bytes = projectBytes(*fullProject(*catalogue));
    try {
        projectFromBytes(bytes, *smallOnly);
        ADD_FAILURE() << "read";
    } catch (const RlgError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Model not found"));
    }
}

// Files that do not hold together are refused as damaged, each at the first
// thing that does not fit. Offsets are those of tests/data/small/project.hex.
TEST_F(ProjectFileReaderTest, RefusesFilesThatDoNotHoldTogether)
{
    const int end = int(small.size()) - 2;
    const struct
    {
        const char *name;
        int offset;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"section offset past the end", sectionField(Section::Conflicts), leInt32(100000), Damaged},
        {"negative section offset", sectionField(Section::Cycles), leInt32(-5), Damaged},
        {"section at the trailer", sectionField(Section::YearPlan), leInt32(end), Damaged},
        {"unknown direction kind", at(Section::Directions, 1), QByteArray(1, 10), Damaged},
        {"controller out of range", at(Section::Directions, 2 + 6), QByteArray(1, 1), Damaged},
        {"output out of range", at(Section::Directions, 3 + 6), QByteArray(1, 8), Damaged},
        {"output in two slots", at(Section::Directions, 3 + 8), QByteArray(1, 3), Damaged},
        {"output of two directions", at(Section::Directions, 81), QByteArray(1, 3), Damaged},
        {"half an empty pair", at(Section::Directions, 2), QByteArray(1, 0), Damaged},
        {"head count of another kind", at(Section::Directions, 16), QByteArray(1, 2), Damaged},
        {"head count of 200", at(Section::Directions, 92), QByteArray(1, char(200)), Damaged},
        {"conflict head out of range", at(Section::Conflicts, 4), QByteArray(1, 4), Damaged},
        {"conflict direction out of range", at(Section::Conflicts, 7), QByteArray(1, 2), Damaged},
        {"no working phase", at(Section::Phases, 0), QByteArray(1, 0), Damaged},
        {"13 working phases", at(Section::Phases, 0), QByteArray(1, 13), Damaged},
        {"13 phases in all", at(Section::CallPhases, 0), QByteArray(1, 11), Damaged},
        {"open head beyond the shown heads", at(Section::CallPhases, 4), QByteArray(1, 1), Damaged},
        {"open head of no direction", at(Section::Phases, 3), QByteArray(1, 2), Damaged},
        {"day plan without entries", at(Section::DayPlans, 42), QByteArray(1, 0), Damaged},
        {"day plan cycle out of range", at(Section::DayPlans, 51 + 9), QByteArray(1, 1), Damaged},
        {"time after 23:59",
         at(Section::DayPlans, 43 + 9),
         leDouble(PlanTime::fromMinutes(24 * 60)),
         Damaged},
        {"negative time", at(Section::DayPlans, 43), leDouble(-0.01), Damaged},
        {"time not a number",
         at(Section::DayPlans, 43 + 9),
         leDouble(std::numeric_limits<double>::quiet_NaN()),
         Damaged},
        {"time of infinity",
         at(Section::DayPlans, 43 + 18),
         leDouble(std::numeric_limits<double>::infinity()),
         Damaged},
        {"times out of order",
         at(Section::DayPlans, 43 + 18),
         leDouble(PlanTime::fromMinutes(7 * 60 + 30)),
         Damaged},
        {"week plan without entries", at(Section::WeekPlans, 42), QByteArray(1, 0), Damaged},
        {"week plan of eight entries", at(Section::WeekPlans, 42), QByteArray(1, 8), Damaged},
        {"weekday 7", at(Section::WeekPlans, 43 + 2), QByteArray(1, 7), Damaged},
        {"weekdays out of order", at(Section::WeekPlans, 43 + 2), QByteArray(1, 0), Damaged},
        {"day plan out of range", at(Section::WeekPlans, 44 + 2), QByteArray(1, 1), Damaged},
        {"year plan without entries", at(Section::YearPlan, 0), QByteArray(1, 0), Damaged},
        {"date in 2001",
         at(Section::YearPlan, 1 + 9),
         leDouble(PlanTime::fromDate(QDate(2001, 1, 1))),
         Damaged},
        {"date in 1999",
         at(Section::YearPlan, 1),
         leDouble(PlanTime::fromDate(QDate(1999, 12, 31))),
         Damaged},
        {"date not a number",
         at(Section::YearPlan, 1),
         leDouble(-std::numeric_limits<double>::quiet_NaN()),
         Damaged},
        {"dates out of order",
         at(Section::YearPlan, 1 + 9),
         leDouble(TYearPlan::FirstDate()),
         Damaged},
        {"week plan out of range", at(Section::YearPlan, 9), QByteArray(1, 1), Damaged},
        {"year plan entry read from the scheme", at(Section::YearPlan, 0), QByteArray(1, 3), Damaged},
        {"all-red duration of 0 seconds", AllRedTimeField, QByteArray(1, 0), Damaged},
        {"scheme past the end", SchemeOffsetField, leInt32(end + 1), Damaged},
        {"picture past the end", PictureSizeField, leInt32(10) + leInt32(end - 9), Damaged},
        {"picture at a negative offset", PictureSizeField, leInt32(10) + leInt32(-1), Damaged},
        {"scheme object of unknown class",
         headerField(small, SchemeOffsetField) + 20,
         QByteArray("\x2c\x01", 2),
         QStringLiteral("Unknown Scheme Object")},
        {"label running into the trailer",
         headerField(small, SchemeOffsetField) + 74,
         QByteArray(1, 6),
         Damaged},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failure(patched(small, c.offset, c.bytes)), c.message);
    }
}

// What the model would refuse or correct is corrected by its setters, as
// the program always read such files.
TEST_F(ProjectFileReaderTest, StoredValuesGoThroughTheSetters)
{
    const int tramHead = at(Section::Directions, 17);
    const int callHead = at(Section::Directions, 93);
    QByteArray bytes = patched(small, tramHead + 6, QByteArray("\x02\x00\x05", 3));
    bytes = patched(bytes, callHead + 12, QByteArray("\x01\x01", 2));
    bytes = patched(bytes, at(Section::Cycles, 42), QByteArray("\x01\x01\x01", 3));
    bytes = patched(bytes, at(Section::Phases, 1), QByteArray(1, 0));
    const auto project = read(bytes);
    // Timing 6 = 2, then 7 (which a tram head does not use), then 8 = 5:
    // the ordering rule raises 7 and 6 to 5.
    const TTrend *left = project->Direction(0)->Head(0);
    EXPECT_EQ(left->GetTiming(6), 5);
    EXPECT_EQ(left->GetTiming(7), 5);
    EXPECT_EQ(left->GetTiming(8), 5);
    // No red lamp wired to the call panel: red monitoring stays off.
    const TTrend *call = project->Direction(1)->Head(0);
    EXPECT_FALSE(call->RedMonitoring());
    EXPECT_TRUE(call->GreenMonitoring());
    // Durations below the minimum are raised to it; a stored minimum of 0
    // leaves the phase's own.
    EXPECT_EQ(project->PhaseByIndex(0)->MinTime(), 1);
    EXPECT_EQ(project->PhaseByIndex(0)->CycleTime(0), 1);
    EXPECT_EQ(project->PhaseByIndex(1)->CycleTime(0), 3);
    EXPECT_EQ(project->PhaseByIndex(2)->CycleTime(0), 2);
}

TEST_F(ProjectFileReaderTest, NameLosesSurroundingBlanksAndControlCharacters)
{
    QByteArray name = QByteArray(" \t\x01", 3) + QByteArray("A B") + QByteArray("\x1f  ", 3);
    name.append(QByteArray(NameFieldSize - name.size(), '\0'));
    name[NameFieldSize - 3] = 'Z'; // after the first zero: not part of the name
    EXPECT_EQ(read(patched(small, NameField, name))->Name, QStringLiteral("A B"));
}

// The tram's forbidding head may be listed among a phase's open heads; the
// tram's rule decides it.
TEST_F(ProjectFileReaderTest, ForbiddingHeadInAPhaseIsLeftToTheTram)
{
    const auto project = read(patched(small, at(Section::Phases, 4), QByteArray(1, 3)));
    const auto *tram = static_cast<const TTram *>(project->Direction(0));
    const TPhase *phase = project->WorkPhases().first();
    EXPECT_TRUE(phase->IsOpen(tram->ForbiddingHead()));
    EXPECT_EQ(phase->OpenTrends().Count(), 1);
}

// A direction read takes exactly its stored wiring, never the free outputs
// a new direction of the editor would take, and no output stays wired while
// it counts as free, whatever order the stored slots take them in.
TEST_F(ProjectFileReaderTest, StoredWiringReplacesWhatCreationTook)
{
    auto source = minimalProject(*catalogue);
    source->AddDirection(1); // a pedestrian direction: 2к and 2з
    QByteArray bytes = projectBytes(*source);
    // The vehicle stores the yellow output creation put into its yellow
    // slot in its red slot, and the red one in its yellow slot; the
    // pedestrian keeps its own and stores 3к in its unused yellow slot.
    const int vehicle = sectionOffset(bytes, Section::Directions) + 2;
    bytes = patched(bytes, vehicle, QByteArray("\x00\x03\x00\x00", 4));
    const int pedestrian = vehicle + 14 + 1 + 20 + 1;
    bytes = patched(bytes, pedestrian + 2, QByteArray("\x00\x02", 2));
    const auto project = read(bytes);
    EXPECT_TRUE(modelFaults(*project).isEmpty()) << modelFaults(*project).toStdString();
    const TController *controller = project->Controller(0);
    EXPECT_EQ(project->Direction(0)->Slot(0), controller->Output(3));
    EXPECT_EQ(project->Direction(0)->Slot(1), controller->Output(0));
    EXPECT_EQ(controller->Output(3)->Direction, project->Direction(0));
    EXPECT_EQ(controller->Output(0)->Direction, project->Direction(0));
    EXPECT_EQ(project->Direction(1)->Slot(1), controller->Output(2));
    // Monitoring follows the colours now wired: yellow in the red slot.
    EXPECT_FALSE(project->Direction(0)->Head(0)->RedMonitoring());
    EXPECT_TRUE(project->Direction(0)->Head(0)->GreenMonitoring());
    // Written back, the wiring is what the file stored.
    const QByteArray written = projectBytes(*project);
    EXPECT_EQ(written.mid(vehicle, 14), bytes.mid(vehicle, 14));
    EXPECT_EQ(written.mid(pedestrian, 14), bytes.mid(pedestrian, 14));
}

// Stored empty slots stay empty although the controller has free outputs
// that a new direction would take, and are written back empty; monitoring
// without a lamp to watch goes off.
TEST_F(ProjectFileReaderTest, StoredEmptySlotsTakeNoFreeOutputs)
{
    auto source = minimalProject(*catalogue);
    source->AddDirection(1);
    QByteArray bytes = projectBytes(*source);
    const int pedestrian = sectionOffset(bytes, Section::Directions) + 2 + 14 + 1 + 20 + 1;
    bytes = patched(bytes, pedestrian, QByteArray(14, char(EmptySlot)));
    const auto project = read(bytes);
    EXPECT_TRUE(modelFaults(*project).isEmpty()) << modelFaults(*project).toStdString();
    for (int s = 0; s < SlotCount; ++s) {
        EXPECT_EQ(project->Direction(1)->Slot(s), nullptr) << s;
    }
    int free = 0;
    for (const TControllerOutput *output : project->Controller(0)->Outputs()) {
        free += output->isFree() ? 1 : 0;
    }
    EXPECT_GE(free, 2);
    EXPECT_FALSE(project->Direction(1)->Head(0)->GreenMonitoring());
    EXPECT_EQ(projectBytes(*project).mid(pedestrian, 14), bytes.mid(pedestrian, 14));
}

// Call support comes on with a call panel or with the first stored call
// phase, whichever the file has.
TEST_F(ProjectFileReaderTest, CallSupportFollowsThePanelOrTheCallPhases)
{
    // The call panel without stored call phases: the phase call support
    // makes, with the panel's head open.
    const auto withPanel = read(patched(small, at(Section::CallPhases, 0), QByteArray(1, 0)));
    ASSERT_TRUE(withPanel->CallPhasesEnabled());
    EXPECT_EQ(withPanel->PhaseCount(), 3);
    EXPECT_TRUE(withPanel->CallPhases().Items(1)->IsOpen(withPanel->Direction(1)->Head(0)));
    EXPECT_TRUE(modelFaults(*withPanel).isEmpty());

    // A stored call phase without a call panel.
    auto source = minimalProject(*catalogue);
    source->SetCallPhasesEnabled(true);
    source->CallPhases().Items(1)->SetMinTime(9);
    const QByteArray bytes = projectBytes(*source);
    EXPECT_EQ(bytes[sectionOffset(bytes, Section::CallPhases)], 1);
    const auto withPhase = read(bytes);
    ASSERT_TRUE(withPhase->CallPhasesEnabled());
    EXPECT_EQ(withPhase->CallPhases().Items(1)->MinTime(), 9);
    EXPECT_TRUE(withPhase->CallPhases().Items(1)->IsOpen(withPhase->HeadAtRow(0)));

    // A head the last working phase opens but the call phase closed stays
    // closed: the stored open set is the call phase's whole open set.
    ASSERT_TRUE(source->WorkPhases().last()->IsOpen(source->HeadAtRow(0)));
    source->CallPhases().Items(1)->SetOpen(source->HeadAtRow(0), false);
    const QByteArray closed = projectBytes(*source);
    const auto withClosed = read(closed);
    EXPECT_FALSE(withClosed->CallPhases().Items(1)->IsOpen(withClosed->HeadAtRow(0)));
    EXPECT_EQ(projectBytes(*withClosed), closed);
}

TEST_F(ProjectFileReaderTest, PictureThatDoesNotDecodeIsDropped)
{
    QByteArray bytes = patched(small, PictureSizeField, leInt32(10) + leInt32(120));
    const auto project = read(bytes);
    EXPECT_FALSE(project->scheme().hasBackground());
    EXPECT_EQ(project->scheme().objectCount(), 2);
}

} // namespace
} // namespace Rlg
