// The signal program check on images changed after they were built (damage,
// lamps the model does not know), on several controllers, on the example
// project, and the passport's figures per controller.

#include "check/checktestsupport.h"
#include "core/bytes/crc.h"
#include "core/check/controllerimagefigures.h"
#include "core/check/normprofile.h"
#include "core/check/signalprogramcheck.h"
#include "core/io/flash/flashimagebuilder.h"
#include "core/io/flash/flashimagedecoder.h"
#include "core/io/flash/flashimagelayout.h"
#include "core/io/json/projectjsonreader.h"
#include "core/io/profile/cataloguereader.h"
#include "core/model/catalogue.h"
#include "core/model/project.h"
#include "core/model/tcontroller.h"
#include "core/model/tmodel.h"
#include "core/model/ttrendgroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace Rlg {
namespace {

using namespace FlashImageLayout;
using Record = FlashImageDecoder::SignalRecord;

// Builds the images in index order, so that images[c] belongs to controller c; the check reports
// an image that lies in another controller's place. The arrays are fresh, so a test may change
// them while the project stays as it was.
QList<QByteArray> imagesOf(const Project &project)
{
    QList<QByteArray> images;
    for (int c = 0; c < project.ControllerCount(); ++c) {
        images << FlashImageBuilder::BuildFlashImage(project, c);
    }
    return images;
}

// The check runs against the ODM norm, so an empty list means that no damage, no conflict and no
// breach of the norm was reported.
QStringList linesOf(const Project &project, const QList<QByteArray> &images)
{
    return SignalProgramCheck::checkImages(project, images, odmProfile()).lines();
}

// The first record of the image for which pick holds.
Record recordWhere(const QByteArray &image, const std::function<bool(const Record &)> &pick)
{
    for (const Record &record : FlashImageDecoder::decode(image).records) {
        if (pick(record)) {
            return record;
        }
    }
    // ADD_FAILURE marks the test as failed without leaving the function, so the caller goes on
    // with a default record, and later failures of the same test may merely follow from this one.
    ADD_FAILURE() << "no such record";
    return {};
}

// The number is captured by value, since the returned function outlives this call. Phase records
// carry the phase's number, counted from 1, as their type.
std::function<bool(const Record &)> isPhase(int number)
{
    return [number](const Record &r) {
        return r.type == number;
    };
}

// Stores the low byte first: 0x7000 becomes 00 70. The checksums are left as they were, so the
// caller has to reseal the record afterwards.
void put16(QByteArray &image, int at, int value)
{
    image[at] = char(value);
    image[at + 1] = char(value >> 8);
}

struct Damage
{
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // letters and digits.
    const char *name;
    // Changes the image of the two-phase project; its records are resealed
    // unless the damage is a checksum.
    std::function<void(QByteArray &)> damage;
    // Beginnings of lines the findings must hold; "{F}" stands for the
    // offset of the first phase's record, "{P2}" for the second's.
    QStringList expected;
};

class DamagedImage : public testing::TestWithParam<Damage>
{};

TEST_P(DamagedImage, IsAnError)
{
    const CatalogueProject p = projectFromJson(RLG_TWO_PHASES);
    QList<QByteArray> images = imagesOf(*p.project);
    // Both offsets are taken before the damage, because a damaged image may no longer decode to
    // these records.
    const int first = recordWhere(images[0], isPhase(1)).offset;
    const int second = recordWhere(images[0], isPhase(2)).offset;
    GetParam().damage(images[0]);
    const CheckReport report = SignalProgramCheck::checkImages(*p.project, images, odmProfile());
    EXPECT_TRUE(report.hasErrors());
    const QStringList lines = report.lines();
    for (QString expected : GetParam().expected) {
        expected.replace(QStringLiteral("{F}"), QString::number(first))
            .replace(QStringLiteral("{P2}"), QString::number(second));
        // Matches the beginning of any line: further findings and their order do not matter, since
        // one damage can lead to several.
        EXPECT_TRUE(std::any_of(lines.begin(),
                                lines.end(),
                                [&](const QString &line) { return line.startsWith(expected); }))
            << expected.toStdString() << "\n"
            << lines.join(u'\n').toStdString();
    }
}

// The record damages leave the image's checksum right, so that the finding comes from the record
// itself. The last entry does the opposite: it flips the lowest bit of the last byte, the high
// half of the stored sum, which puts that sum off by 256 and leaves the records alone.
INSTANTIATE_TEST_SUITE_P(
    SignalProgramCheck,
    DamagedImage,
    testing::Values(
        Damage{"recordChecksum",
               [](QByteArray &image) {
                   const Record phase = recordWhere(image, isPhase(1));
                   // The duration changes without resealRecord. resealImage puts right the sum at
                   // the end of the image but not the record's own, which stays stale and is what
                   // gets reported.
                   image[phase.offset + DurationField] = char(11);
                   resealImage(image);
               },
               {QStringLiteral("Контроллер 1: @{F}: неверная контрольная сумма записи")}},
        Damage{"recordLength",
               [](QByteArray &image) {
                   image[AfterStartOffset + RecordLengthField] = char(20);
                   resealImage(image);
               },
               {QStringLiteral("Контроллер 1: @59: ")}},
        Damage{"linkLeavesTheImage",
               [](QByteArray &image) {
                   const Record phase = recordWhere(image, isPhase(2));
                   // 0x7000 is 28672, the number in the expected line. One bad link gives two
                   // findings: it points to no record, and the loop can no longer get back to
                   // phase 1.
                   put16(image, phase.offset + NextLinkField, 0x7000);
                   resealRecord(image, phase.offset);
               },
               {QStringLiteral("Контроллер 1: @{P2}: ссылка next (28672) не указывает на начало "
                               "записи"),
                QStringLiteral("Рабочий цикл не возвращается к фазе 1 (@{F})")}},
        Damage{"loopDoesNotReturn",
               [](QByteArray &image) {
                   const Record phase = recordWhere(image, isPhase(2));
                   // The link now leads to its own record, which is a proper record start. What is
                   // wrong is the path: phase 2 repeats and phase 1 is not reached again.
                   put16(image, phase.offset + NextLinkField, phase.offset);
                   resealRecord(image, phase.offset);
               },
               {QStringLiteral("Рабочий цикл не возвращается к фазе 1 (@{F})")}},
        Damage{"imageChecksum",
               [](QByteArray &image) { image[image.size() - 1] = char(image.back() ^ 1); },
               {QStringLiteral("Контроллер 1: Неверная контрольная сумма образа")}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SignalProgramCheck, RecordsOffTheLoopMustReturnToIt)
{
    // The call branch's last step leads to itself: the controller would stay
    // there for good once a call is served.
    const CatalogueProject p = projectFromJson(R"("directions": [)" RLG_VEHICLE R"(,
        {"kind": "callPanel"}],
        "phases": [{"minTime": 10, "open": [0]}],
        "callPhases": [{"minTime": 8, "open": [1]}])");
    QList<QByteArray> images = imagesOf(*p.project);
    const QList<Record> records = FlashImageDecoder::decode(images[0]).records;
    const Record last = records.constLast();
    // All three links are turned to the record itself, as a link left as built could still lead
    // out of the circle.
    put16(images[0], last.offset + NextLinkField, last.offset);
    put16(images[0], last.offset + SecondLinkRecordField, last.offset);
    put16(images[0], last.offset + CallLinkField, last.offset);
    resealRecord(images[0], last.offset);
    EXPECT_EQ(linesOf(*p.project, images),
              QStringList{QStringLiteral("@%1: ссылка next замыкает круг мимо рабочего цикла")
                              .arg(last.offset)});
}

TEST(SignalProgramCheck, LampsAreReadFromTheImageNotTheModel)
{
    // The model keeps the two vehicles apart; an image whose second phase
    // also lights the first vehicle's green has them in conflict.
    const CatalogueProject p = projectFromJson(RLG_TWO_PHASES);
    QList<QByteArray> images = imagesOf(*p.project);
    EXPECT_TRUE(linesOf(*p.project, images).isEmpty());
    const quint32 green = p.project->Direction(0)->Slot(2)->ModelOutput->Code;
    const Record phase = recordWhere(images[0], isPhase(2));
    for (int field : {LitField, SteadyField}) {
        // Reads the 32-bit field low byte first. The cast to quint8 comes before the widening,
        // because where char is signed a byte such as 0x80 would otherwise become 0xFFFFFF80 and
        // set all the higher bits.
        const quint32 value = quint32(quint8(images[0][phase.offset + field]))
                              | quint32(quint8(images[0][phase.offset + field + 1])) << 8
                              | quint32(quint8(images[0][phase.offset + field + 2])) << 16
                              | quint32(quint8(images[0][phase.offset + field + 3])) << 24;
        const quint32 lit = value | green;
        for (int i = 0; i < 4; ++i) {
            // Multiplication binds tighter than the shift, so the shifts are by 0, 8, 16 and 24
            // bits and the bytes go back in the order they were read.
            images[0][phase.offset + field + i] = char(lit >> 8 * i);
        }
    }
    // The record's checksum must fit again, or damage would be reported as well.
    resealRecord(images[0], phase.offset);
    // The first vehicle then also turns from green to red with yellow.
    EXPECT_EQ(linesOf(*p.project, images),
              (QStringList{QStringLiteral("Такт 5, Ф2: конфликт: 1Т и 2Т разрешены одновременно"),
                           QStringLiteral("Такт 6, промтакт после Ф2: 1Т закрывается без желтого "
                                          "сигнала")}));
}

// The two vehicles of RLG_TWO_PHASES, the second wired to a second
// controller; both open in the first phase.
const char *const TwoControllers = R"("directions": [)" RLG_VEHICLE R"(,
    {"kind": "vehicle",
     "slots": [{"controller": 1, "output": 0}, {"controller": 1, "output": 11},
               {"controller": 1, "output": 21}, null, null, null, null],
     "heads": [{"timing": [0, 6, 6, 3, 0, 0, 2, 2, 0, 0, 0, 0]}]}],
    "conflicts": [{"rows": [0, 1]}],
    "phases": [{"minTime": 10, "open": [0, 1]}, {"minTime": 12, "open": []}])";

// Each image lights one of the two vehicles, so the conflict shows only when the lamps of both
// images are put together for the same step.
TEST(SignalProgramCheck, ConflictAcrossControllers)
{
    const CatalogueProject p = projectFromJson(TwoControllers, 2);
    const CheckReport report = SignalProgramCheck::check(*p.project, odmProfile());
    ASSERT_FALSE(report.findings().isEmpty());
    const CheckFinding &first = report.findings().first();
    EXPECT_EQ(first.line(), QStringLiteral("Такт 1, Ф1: конфликт: 1Т и 2Т разрешены одновременно"));
    // These fields count from 0 where the text counts from 1: step 0 is Такт 1, and phase index 0
    // is Ф1.
    EXPECT_EQ(first.controllers, (QList<int>{0, 1}));
    EXPECT_EQ(first.phaseIndex, 0);
    EXPECT_EQ(first.step, 0);
    EXPECT_EQ(report.outcome(0), CheckReport::Outcome::Errors);
}

TEST(SignalProgramCheck, ImagesMustRunOneProgram)
{
    const CatalogueProject p = projectFromJson(RLG_TWO_PHASES, 2);
    QList<QByteArray> images = imagesOf(*p.project);
    EXPECT_TRUE(linesOf(*p.project, images).isEmpty());

    // The first image given twice: the second controller would run the
    // first one's lamps.
    EXPECT_EQ(linesOf(*p.project, {images[0], images[0]}),
              QStringList{
                  QStringLiteral("Контроллер 2: образ помечен как образ контроллера 1 из 2")});
    EXPECT_EQ(linesOf(*p.project, {images[0]}),
              QStringList{QStringLiteral("Образов 1, а контроллеров в проекте 2")});

    // A longer second phase on the second controller only.
    const Record phase = recordWhere(images[1], isPhase(2));
    // Once resealed, the record is sound in itself and differs only from its counterpart at the
    // same offset in the first image.
    images[1][phase.offset + DurationField] = char(20);
    resealRecord(images[1], phase.offset);
    EXPECT_EQ(linesOf(*p.project, images),
              QStringList{QStringLiteral("Контроллер 2: программа отличается от программы "
                                         "контроллера 1: запись @%1")
                              .arg(phase.offset)});
}

TEST(SignalProgramCheck, ExampleProjectPasses)
{
    const auto catalogue = CatalogueReader::readFile(QStringLiteral(BUNDLED_CATALOGUE));
    const auto project = ReadProjectJson(QStringLiteral(EXAMPLE_PROJECT), *catalogue);
    // The images are built from the project, so it has to hold the catalogue's YBTime before the
    // check runs.
    project->YBTime = catalogue->Settings.YBTime;
    const CheckReport report = SignalProgramCheck::check(*project, odmProfile());
    EXPECT_TRUE(report.findings().isEmpty()) << report.lines().join(u'\n').toStdString();
    EXPECT_EQ(report.summary(),
              QStringLiteral("Замечаний нет (нормы: ОДМ 218.6.003-2011 (Россия))"));
}

TEST(ControllerImageFigures, SizeChecksumsAndResultPerController)
{
    const CatalogueProject p = projectFromJson(TwoControllers, 2);
    const QList<ControllerImageFigures> figures = ControllerImageFigures::ofProject(*p.project,
                                                                                    odmProfile());
    ASSERT_EQ(figures.size(), 2);
    for (int c = 0; c < 2; ++c) {
        const QByteArray image = FlashImageBuilder::BuildFlashImage(*p.project, c);
        const ControllerImageFigures &f = figures[c];
        EXPECT_EQ(f.controllerIndex, c);
        EXPECT_EQ(f.size, image.size());
        // The image ends with its checksum, low byte first. The shift binds tighter than the or,
        // so just the last byte moves up by eight bits.
        EXPECT_EQ(f.checksum,
                  quint16(quint8(image[image.size() - 2]) | quint8(image[image.size() - 1]) << 8));
        EXPECT_EQ(f.crc, crc16(image));
        EXPECT_EQ(f.profileName, QStringLiteral("ОДМ 218.6.003-2011 (Россия)"));
    }
    EXPECT_NE(figures[0].crc, figures[1].crc);
    // Both vehicles are open in phase 1, which is a conflict; matching the beginning leaves the
    // number of errors open.
    EXPECT_TRUE(figures[0].checkResult.startsWith(QStringLiteral("ошибок: ")));

    const CatalogueProject sound = projectFromJson(RLG_TWO_PHASES);
    const auto soundFigures = ControllerImageFigures::ofProject(*sound.project, NormProfile());
    EXPECT_EQ(soundFigures[0].checkResult, QStringLiteral("без замечаний"));
    EXPECT_TRUE(soundFigures[0].profileName.isEmpty());
}

} // namespace
} // namespace Rlg
