/*
 * Builds flash images from model projects and checks them in three ways: byte for byte against
 * golden images, field by field through the decoder, and by the exact error text when the builder
 * must refuse. Most tests take a golden project, change it through the model, and build it for one
 * controller index. The size and limit tests grow a project until it just fits, then one step
 * further, and use imageSize to know where they stand. For that reason the golden tests also hold
 * imageSize to the size of the real image.
 */
#include "core/io/flash/flashimagebuilder.h"

#include "core/io/flash/flashimagedecoder.h"
#include "core/io/flash/flashimagelayout.h"
#include "core/io/flash/flashimagelisting.h"
#include "core/io/projectfile/projectfilereader.h"
#include "core/io/projectfile/projectfilewriter.h"
#include "core/model/catalogue.h"
#include "core/model/plantime.h"
#include "core/model/project.h"
#include "core/model/tdayplan.h"
#include "core/model/tyearplan.h"
#include "core/rlgerror.h"
#include "flashtestsupport.h"
#include "testsupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace Rlg {
namespace {

using Decoded = FlashImageDecoder::Image;

// Passes only if the call throws an RlgError whose whole message equals the expected one; a part
// of it is not enough. A call that returns normally fails through ADD_FAILURE, and an exception of
// another type leaves the function and fails the test in gtest.
void expectError(const std::function<void()> &call, const QString &message)
{
    try {
        call();
        ADD_FAILURE() << "no error, expected " << message.toStdString();
    } catch (const RlgError &error) {
        EXPECT_EQ(error.message(), message);
    }
}

// Compares byte by byte so that a failure names the first wrong offset.
testing::AssertionResult sameBytes(const QByteArray &actual, const QByteArray &expected)
{
    // The common part is compared before the sizes, so an image with an extra byte in the middle
    // reports where it starts to differ. The size message appears only when one array is the
    // beginning of the other.
    const qsizetype common = std::min(actual.size(), expected.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (actual[i] != expected[i]) {
            return testing::AssertionFailure()
                   << "first difference at offset " << i << ": "
                   << QByteArray(1, actual[i]).toHex().toStdString() << " instead of "
                   << QByteArray(1, expected[i]).toHex().toStdString();
        }
    }
    if (actual.size() != expected.size()) {
        return testing::AssertionFailure()
               << "size " << actual.size() << " instead of " << expected.size();
    }
    return testing::AssertionSuccess();
}

// The parameter is a case name from GoldenFlashCases; it selects both the project and the expected
// bytes, so the two fixtures must know the same names.
class GoldenFlashImageTest : public testing::TestWithParam<const char *>
{};

TEST_P(GoldenFlashImageTest, BuildsTheHandCheckedBytes)
{
    const QString name = QString::fromLatin1(GetParam());
    const CatalogueProject p = goldenFlashProject(name);
    const QByteArray expected = goldenFlashImage(name);
    // Stops here if the golden bytes are missing, before any comparison with an empty array.
    ASSERT_FALSE(expected.isEmpty());
    // The hand-built bytes are themselves a sound image.
    EXPECT_TRUE(isSoundImage(expected));

    const QByteArray image = FlashImageBuilder::BuildFlashImage(*p.project, 0);
    EXPECT_TRUE(sameBytes(image, expected));
    // imageSize must agree with what is really built, because the limit tests below steer by it.
    EXPECT_EQ(FlashImageBuilder::imageSize(*p.project), image.size());
    EXPECT_TRUE(isSoundImage(image));
}

// The project read back from its file gives the same image (YBTime is not
// stored: it comes from the catalogue).
TEST_P(GoldenFlashImageTest, SurvivesTheProjectFile)
{
    const QString name = QString::fromLatin1(GetParam());
    const CatalogueProject p = goldenFlashProject(name);
    QTemporaryDir dir;
    // Without a usable directory the write below would fail for reasons that have nothing to do
    // with the image.
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("project.RLG"));
    WriteProjectFile(*p.project, path);
    const std::unique_ptr<Project> read = ReadProjectFile(path, *p.catalogue);
    read->YBTime = p.project->YBTime;
    EXPECT_TRUE(sameBytes(FlashImageBuilder::BuildFlashImage(*read, 0), goldenFlashImage(name)));
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         GoldenFlashImageTest,
                         testing::ValuesIn(GoldenFlashCases),
                         [](const testing::TestParamInfo<const char *> &info) {
                             // The case name becomes the test's suffix as it stands, so gtest
                             // needs it to be unique and made of letters, digits and underscores.
                             return std::string(info.param);
                         });

// A build that altered the project would show either as a different second image or as a set
// Modified flag.
TEST(FlashImageBuilderTest, BuildingChangesNothingAndRepeats)
{
    const CatalogueProject p = goldenFlashProject(QStringLiteral("call_quick"));
    const QByteArray first = FlashImageBuilder::BuildFlashImage(*p.project, 0);
    EXPECT_EQ(FlashImageBuilder::BuildFlashImage(*p.project, 0), first);
    EXPECT_FALSE(p.project->Modified);
}

// Two controllers: each image lights and times only its own outputs.
TEST(FlashImageBuilderTest, EachControllerGetsItsOwnLamps)
{
    const auto catalogue = smallCatalogue();
    Project project;
    TController *first = project.AddController(catalogue->Models.Items(0));
    // Both controllers come from the same model, so the same output index means the same channel
    // on each, and only the controller tells their lamps apart.
    TController *second = project.AddController(catalogue->Models.Items(0));
    // Set on the second controller alone, so that the options field must differ: 0 in image 0 and
    // 1 in image 1.
    second->SetLed(true);
    TTrend *vehicle = project.HeadAtRow(project.AddDirection(0));
    TTrend *walker = project.HeadAtRow(project.AddDirection(1));
    // The pedestrian's lamps move to the second controller: red 02, green 40.
    walker->SetOutput(0, second->Output(1));
    walker->SetOutput(2, second->Output(6));
    // Gives image 1 its green monitoring bit 0x40. The vehicle's bits, 0x20 and 0x01 in image 0,
    // appear without a call here.
    walker->SetGreenMonitoring(true);
    vehicle->SetTiming(2, 4);
    walker->SetTiming(2, 5);
    project.AddWorkPhase();
    project.WorkPhases().Items(0)->SetOpen(vehicle, true);
    project.WorkPhases().Items(1)->SetOpen(walker, true);
    // Makes sure the outputs really are split between the controllers; otherwise the masks below
    // would prove nothing.
    ASSERT_EQ(walker->GetOutput(0)->Controller, second);
    ASSERT_EQ(vehicle->GetOutput(0)->Controller, first);

    const QByteArray image0 = FlashImageBuilder::BuildFlashImage(project, 0);
    const QByteArray image1 = FlashImageBuilder::BuildFlashImage(project, 1);
    ASSERT_TRUE(isSoundImage(image0));
    ASSERT_TRUE(isSoundImage(image1));
    // The two images carry the same chain of records, which the loop below walks in step by one
    // index.
    ASSERT_EQ(image0.size(), image1.size());

    const Decoded d0 = FlashImageDecoder::decode(image0);
    const Decoded d1 = FlashImageDecoder::decode(image1);
    EXPECT_EQ(d0.header.controllerIndex, 0);
    EXPECT_EQ(d1.header.controllerIndex, 1);
    EXPECT_EQ(d0.header.controllerCount, 2);
    EXPECT_EQ(d0.header.options, 0);
    EXPECT_EQ(d1.header.options, 1);
    EXPECT_EQ(d0.header.greenMonitoring, 0x20u);
    EXPECT_EQ(d0.header.redMonitoring, 0x01u);
    EXPECT_EQ(d1.header.greenMonitoring, 0x40u);
    EXPECT_EQ(d1.header.redMonitoring, 0u);
    for (int i = 0; i < d0.records.size(); ++i) {
        // 0x29 is bits 0, 3 and 5, the vehicle's channels on the first controller; 0x42 is bits 1
        // and 6, the pedestrian's on the second. A lit value of 0x2A in image 0 would leave 0x02
        // after the mask and fail.
        EXPECT_EQ(d0.records[i].lit & ~0x29u, 0u) << "record " << i;
        EXPECT_EQ(d1.records[i].lit & ~0x42u, 0u) << "record " << i;
        // Links do not depend on the controller: both images run through the same phases and
        // steps.
        EXPECT_EQ(d0.records[i].next, d1.records[i].next);
    }
    // Phase 1: vehicle green on 0, pedestrian red on 1; phase 2 the reverse.
    const FlashImageDecoder::SignalRecord *phase1 = d0.recordAt(d0.header.firstLink);
    ASSERT_TRUE(phase1);
    EXPECT_EQ(d0.channels[0].timing[4], 0);
    // Timing 2 of a green output lands in byte 4 of its channel entry: 4 for the vehicle on
    // channel 5, 5 for the pedestrian on channel 6 of the other image.
    EXPECT_EQ(d0.channels[5].timing[4], 4);
    EXPECT_EQ(d1.channels[6].timing[4], 5);
    // 0x01FE is the checksum of an unused entry: eight zero timing bytes plus the link -1, stored
    // as FF FF, give 255 + 255 = 510. Each image thus leaves the other controller's green channel
    // empty.
    EXPECT_EQ(d1.channels[5].checksum, 0x01FE);
    EXPECT_EQ(d0.channels[6].checksum, 0x01FE);
}

// Outputs whose codes share their lowest bit fill one entry; the later one
// writes its bytes over what the earlier one left.
TEST(FlashImageBuilderTest, LaterOutputOnTheSameChannelWritesOverTheEntry)
{
    // The codes are hexadecimal bit masks. Red's 1 and yellow's 3 (binary 11) both have bit 0 as
    // their lowest, so both go to channel 0; green's 4 goes to channel 2.
    const auto catalogue = catalogueFromText(QStringLiteral("[Model#0]\n"
                                                            "Caption=Общие каналы\n"
                                                            "ID=1\n"
                                                            "RedOrder=1\n"
                                                            "YellowOrder=3\n"
                                                            "GreenOrder=4, 0\n"));
    Project project;
    project.AddController(catalogue->Models.Items(0));
    TTrend *vehicle = project.HeadAtRow(project.AddDirection(0));
    // Confirms that the catalogue text gave yellow the overlapping code, on which the whole test
    // rests.
    ASSERT_EQ(vehicle->GetOutput(1)->ModelOutput->Code, 3u);
    for (const auto &[index, value] : {std::pair{4, 1}, {3, 2}, {2, 5}, {8, 3}, {7, 4}}) {
        vehicle->SetTiming(index, quint8(value));
    }
    // t1-4 = 5 5 2 1, t6-8 = 4 4 3
    const Decoded decoded = FlashImageDecoder::decode(
        FlashImageBuilder::BuildFlashImage(project, 0));
    ASSERT_TRUE(decoded.isClean()) << FlashImageListing::text(decoded).toStdString();
    // Red (slot 0) wrote bytes 0, 4, 5 = t4, t7, t8 and -1; yellow (slot 1)
    // then wrote bytes 4, 5, 0, 1 = t3, t4, t7, t8.
    const std::array<quint8, 8> channel0 = {4, 3, 0, 0, 2, 1, 0, 0};
    // Byte 0 goes from red's 1 to yellow's 4, byte 4 from 4 to 2 and byte 5 from 3 to 1; byte 1 is
    // yellow's alone. In the other order, red's values would stand in bytes 0, 4 and 5.
    EXPECT_EQ(decoded.channels[0].timing, channel0);
    EXPECT_EQ(decoded.channels[0].yellowChannel, -1);
    // The checksum is taken from the final bytes, not added up over both writes: 10 for the
    // timings and 510 for the link -1.
    EXPECT_EQ(decoded.channels[0].checksum, 4 + 3 + 2 + 1 + 0x1FE);
    // Green: its yellow output's channel is 0.
    EXPECT_EQ(decoded.channels[2].yellowChannel, 0);
    // Yellow's second bit, bit 1, gets no entry of its own, since only the lowest bit counts.
    EXPECT_EQ(decoded.channels[1].checksum, 0x01FE);
}

// A green output whose direction's yellow has no channel writes the link
// -1, over the link an earlier green of another direction left there.
TEST(FlashImageBuilderTest, GreenWithoutYellowChannelHasNoLink)
{
    const CatalogueProject p = goldenFlashProject(QStringLiteral("issue24"));
    const Decoded decoded = FlashImageDecoder::decode(
        FlashImageBuilder::BuildFlashImage(*p.project, 0));
    ASSERT_TRUE(decoded.isClean()) << FlashImageListing::text(decoded).toStdString();
    EXPECT_EQ(decoded.channels[2].yellowChannel, -1);
    // With the link at -1, this sum also means that all the timing bytes are zero.
    EXPECT_EQ(decoded.channels[2].checksum, 0x01FE);

    // With its yellow on a channel, the later green links it.
    TTrend *second = p.project->HeadAtRow(1);
    // Slot 1 is the direction's yellow output. The link stored with the green is that output's
    // channel number, here 1.
    second->SetOutput(1, p.project->Controller(0)->Output(3));
    EXPECT_EQ(FlashImageDecoder::decode(FlashImageBuilder::BuildFlashImage(*p.project, 0))
                  .channels[2]
                  .yellowChannel,
              1);
}

TEST(FlashImageBuilderTest, OutputWithoutChannelBitHasNoEntry)
{
    // Red's code has only bit 31, the last channel; yellow's code 0 has no bit at all; green's
    // hexadecimal 10 is bit 4.
    const auto catalogue = catalogueFromText(QStringLiteral("[Model#0]\n"
                                                            "Caption=Без кода\n"
                                                            "ID=1\n"
                                                            "RedOrder=80000000\n"
                                                            "YellowOrder=0\n"
                                                            "GreenOrder=10\n"));
    Project project;
    project.AddController(catalogue->Models.Items(0));
    TTrend *vehicle = project.HeadAtRow(project.AddDirection(0));
    vehicle->SetTiming(7, 9);
    project.WorkPhases().Items(0)->SetOpen(vehicle, true);
    const Decoded decoded = FlashImageDecoder::decode(
        FlashImageBuilder::BuildFlashImage(project, 0));
    ASSERT_TRUE(decoded.isClean()) << FlashImageListing::text(decoded).toStdString();
    // Timing 7 of a red output goes to byte 4, here in the entry of the highest channel.
    EXPECT_EQ(decoded.channels[31].timing[4], 9);
    // The green's yellow output has no channel: the field keeps -1.
    EXPECT_EQ(decoded.channels[4].yellowChannel, -1);
    // Channels 4 and 31 belong to green and red. The others must stay unused, which shows that the
    // yellow without a bit wrote nowhere.
    for (int c = 0; c < 31; ++c) {
        if (c != 4) {
            EXPECT_EQ(decoded.channels[c].checksum, 0x01FE) << c;
        }
    }
}

// The constant 464 is the 40-byte header, the start and all-red records of 19 bytes each, 32
// channel entries of 12 and the 2-byte image checksum. A phase record is 19 bytes plus one per
// cycle, day and week plans are 3 plus 3 per entry, and a year plan is 3 plus 4 per entry. For
// this project that makes 600.
TEST(FlashImageBuilderTest, SizeFormula)
{
    const CatalogueProject p = goldenFlashProject(QStringLiteral("plans"));
    Project &project = *p.project;
    // 464 + 3 steps + a phase record with 2 cycles + day plans of 4 and 2
    // entries + week plans of 2 and 1 + a year plan of 4.
    EXPECT_EQ(FlashImageBuilder::imageSize(project), 464 + 3 * 19 + 21 + 15 + 9 + 9 + 6 + 19);
    // Each phase record grows by one byte per cycle; with a single phase record the size goes from
    // 600 to 601.
    project.NewCycle();
    EXPECT_EQ(FlashImageBuilder::imageSize(project), 601);
    // One more day plan entry takes 3 bytes, so 601 becomes 604.
    project.DayPlanByIndex(1)->AddEntryAfter(1);
    EXPECT_EQ(FlashImageBuilder::imageSize(project), 604);
    EXPECT_EQ(FlashImageBuilder::BuildFlashImage(project, 0).size(), 604);
}

TEST(FlashImageBuilderTest, RefusesMoreThanTwelvePhases)
{
    const CatalogueProject p = goldenFlashProject(QStringLiteral("two_phases"));
    Project &project = *p.project;
    // Twelve phases are the last count accepted, so the limit is tested from both sides.
    while (project.PhaseCount() < 12) {
        project.AddWorkPhase();
    }
    EXPECT_TRUE(isSoundImage(FlashImageBuilder::BuildFlashImage(project, 0)));
    project.AddWorkPhase();
    expectError([&] { FlashImageBuilder::BuildFlashImage(project, 0); },
                QStringLiteral("Число фаз (13) больше 12"));
}

// Day plans of 83 entries: 00:00 to 23:00 hourly, then every minute to 23:59.
void fillDayPlan(TDayPlan &plan)
{
    // Adds after the last entry until AddEntryAfter returns null, which is what ends the loop once
    // 23:59 is taken: 24 hourly entries and 59 more minutes.
    while (plan.AddEntryAfter(plan.ItemCount() - 1)) {
    }
}

TEST(FlashImageBuilderTest, RefusesAnImageBeyondSixteenBitOffsets)
{
    const CatalogueProject p = goldenFlashProject(QStringLiteral("one_phase"));
    Project &project = *p.project;
    fillDayPlan(*project.DayPlanByIndex(0));
    // A full plan therefore takes 3 + 83 * 3 = 252 bytes, the step in which the loop below grows
    // the image.
    ASSERT_EQ(project.DayPlanByIndex(0)->ItemCount(), 83);
    while (FlashImageBuilder::imageSize(project) < 65536) {
        fillDayPlan(*project.NewDayPlan());
    }
    // The loop stops only after passing the limit. Without its last plan the project is the
    // largest that whole plans allow, at most 252 bytes below 65536.
    project.DeleteDayPlan(project.DayPlans().Count() - 1);
    const qint64 below = FlashImageBuilder::imageSize(project);
    ASSERT_LT(below, 65536);
    const QByteArray largest = FlashImageBuilder::BuildFlashImage(project, 0);
    EXPECT_EQ(largest.size(), below);
    EXPECT_TRUE(isSoundImage(largest));

    // One more plan: the image would reach 65536 bytes.
    TDayPlan *last = project.NewDayPlan();
    // Ends before the plan runs out of free minutes, because a full plan at this place already
    // took the size to the limit in the loop above.
    while (FlashImageBuilder::imageSize(project) < 65536) {
        last->AddEntryAfter(last->ItemCount() - 1);
    }
    EXPECT_FALSE(FlashImageBuilder::fitsIn(project, 65535));
    expectError([&] { FlashImageBuilder::BuildFlashImage(project, 0); },
                QStringLiteral("Размер данных слишком велик!"));
}

// A record longer than 255 bytes cannot give its length in its first byte.
TEST(FlashImageBuilderTest, RefusesRecordsLongerThanTheirLengthByte)
{
    // One kind of record with a length byte. With beyond false, grow brings the project to the
    // last count that fits; with true, to one more.
    struct Case
    {
        const char *name;
        std::function<void(Project &, bool)> grow;
    };
    // The counts follow from the one-byte length, at most 255: 3 + 84 * 3 = 255 for a day plan, 3
    // + 63 * 4 = 255 for a year plan and 19 + 236 = 255 for a phase record with its cycles.
    const Case cases[] = {
        {"84 day plan entries fit, 85 do not",
         [](Project &project, bool beyond) {
             TDayPlan &plan = *project.DayPlanByIndex(0);
             fillDayPlan(plan);
             // A full plan has no room after 23:59, so entries 84 and 85 go in between 00:00 and
             // 01:00.
             plan.AddEntryAfter(0);
             if (beyond) {
                 plan.AddEntryAfter(1);
             }
         }},
        {"63 year plan entries fit, 64 do not",
         [](Project &project, bool beyond) {
             TYearPlan &plan = *project.YearPlan();
             while (plan.ItemCount() < (beyond ? 64 : 63)) {
                 plan.AddEntryAfter(plan.ItemCount() - 1);
             }
         }},
        {"236 cycles fit, 237 do not",
         [](Project &project, bool beyond) {
             while (project.CycleCount() < (beyond ? 237 : 236)) {
                 project.NewCycle();
             }
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (bool beyond : {false, true}) {
            // Each pass needs a fresh project, since grow starts from the golden plan and does not
            // undo its additions.
            const CatalogueProject p = goldenFlashProject(QStringLiteral("one_phase"));
            c.grow(*p.project, beyond);
            // The whole image stays within 16-bit offsets, so the refusal below, which has the
            // same text as the one for total size, can only come from the record's length.
            EXPECT_LT(FlashImageBuilder::imageSize(*p.project), 65536);
            if (!beyond) {
                EXPECT_TRUE(isSoundImage(FlashImageBuilder::BuildFlashImage(*p.project, 0)));
                continue;
            }
            EXPECT_FALSE(FlashImageBuilder::fitsIn(*p.project, 65535));
            expectError([&] { FlashImageBuilder::BuildFlashImage(*p.project, 0); },
                        QStringLiteral("Размер данных слишком велик!"));
        }
    }
}

TEST(FlashImageBuilderTest, CallSupportOffLeavesNoCallLink)
{
    const CatalogueProject p = goldenFlashProject(QStringLiteral("call_quick"));
    Project &project = *p.project;
    project.SetCallPhasesEnabled(false);
    const Decoded decoded = FlashImageDecoder::decode(
        FlashImageBuilder::BuildFlashImage(project, 0));
    ASSERT_TRUE(decoded.isClean());
    EXPECT_EQ(decoded.header.callLamps, 0u);
    EXPECT_EQ(decoded.header.phaseCount, 1);
    // 0xFFFF stands for no link. No record may keep a call link once call phases are off.
    for (const auto &record : decoded.records) {
        EXPECT_EQ(record.call, 0xFFFF) << record.offset;
    }
}

TEST(FlashImageBuilderTest, Failures)
{
    const CatalogueProject p = goldenFlashProject(QStringLiteral("one_phase"));
    Project &project = *p.project;
    // The project has one controller, so 1 is the first index past the end.
    expectError([&] { FlashImageBuilder::BuildFlashImage(project, 1); },
                QStringLiteral("Incorrect controller index 1"));
    expectError([&] { FlashImageBuilder::BuildFlashImage(project, -1); },
                QStringLiteral("Incorrect controller index -1"));
    // An output that claims a direction which does not hold it.
    TControllerOutput *stray = project.Controller(0)->Output(1);
    ASSERT_TRUE(stray->isFree());
    // Sets the pointer directly, without going through the head's SetOutput, so the output names a
    // direction that knows nothing of it.
    stray->Direction = project.Direction(0);
    expectError([&] { FlashImageBuilder::BuildFlashImage(project, 0); },
                QStringLiteral("Incorrect output!"));
    // Put back so that the project is not torn down with the two sides in disagreement.
    stray->Direction = nullptr;
}

// The plans order their entries by the nearest minute and whole day; the
// image keeps hours and minutes, months and days. Stored values between two
// minutes (a project file may hold them) that would give the controller two
// entries at one time are refused, naming the plan.
TEST(FlashImageBuilderTest, RefusesPlanTimesThatDoNotRiseInTheImage)
{
    const CatalogueProject p = goldenFlashProject(QStringLiteral("one_phase"));
    Project &project = *p.project;
    TDayPlan *day = project.DayPlanByIndex(0);
    day->Name = QStringLiteral("Будни");
    ASSERT_TRUE(day->AddEntryAfter(0));
    // 34.56 s after midnight: the nearest minute is 00:01, the image's 00:00.
    day->SetEntryTime(1, 0.0004);
    // The plan must keep the fraction as given. If it were rounded to a minute on entry, the clash
    // would never reach the builder.
    ASSERT_EQ(day->EntryTime(1), 0.0004);
    // The message counts entries from 1, so index 1 is reported as entry 2.
    expectError([&] { FlashImageBuilder::BuildFlashImage(project, 0); },
                QStringLiteral("Суточный план «Будни»: запись 2 начинается в 00:00, не позже "
                               "предыдущей (контроллер хранит время с точностью до минуты)"));
    // At a full minute the same entry reads 00:01 in the image, later than 00:00, and the project
    // builds again.
    day->SetEntryTime(1, PlanTime::fromMinutes(1));
    EXPECT_TRUE(isSoundImage(FlashImageBuilder::BuildFlashImage(project, 0)));

    // A date a hair below 1 June is 31 May to the plan, 1 June in the image.
    TYearPlan *year = project.YearPlan();
    ASSERT_TRUE(year->AddEntryAfter(0));
    ASSERT_TRUE(year->AddEntryAfter(1));
    year->SetEntryDate(2, PlanTime::fromDate(QDate(2000, 6, 1)));
    // 1e-10 of a day is about 9 microseconds, enough for the plan to see the day before.
    year->SetEntryDate(1, PlanTime::fromDate(QDate(2000, 6, 1)) - 1e-10);
    ASSERT_EQ(PlanTime::toDate(year->EntryDate(1)), QDate(2000, 5, 31));
    // The later of the two clashing entries is named: index 2, reported as 3, because index 1 also
    // comes out as 01.06.
    expectError([&] { FlashImageBuilder::BuildFlashImage(project, 0); },
                QStringLiteral("Годовой план: запись 3 начинается 01.06, не позже предыдущей"));
}

} // namespace
} // namespace Rlg
