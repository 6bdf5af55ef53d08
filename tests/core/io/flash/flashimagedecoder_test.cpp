/*
 * Checks what the decoder reads from sound images and what it reports for damaged ones. Most tests
 * start from one two-phase golden image, whose offsets are listed below; the damage table patches
 * single fields at those offsets. Unless a case is about a checksum or a cut image, it then
 * reseals what it changed, so that decoding gets as far as the rule under test. Only the first
 * reported problem is compared, which makes the decoder's order of checks part of what is tested.
 */
#include "core/io/flash/flashimagedecoder.h"
#include "core/io/flash/flashimagelisting.h"

#include "core/io/flash/flashimagebuilder.h"
#include "flashtestsupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace Rlg {
namespace {

using Decoded = FlashImageDecoder::Image;

// The two-phase golden image, whose layout its hex file comments: start 40,
// steps 59 and 78, all red 97, step 116, phase 1 at 135 (21 bytes), its
// steps 156 and 175, phase 2 at 194, its steps 215, 234, 253, day plan 272,
// week plan 278, year plan 284, channel table 291, checksum 675.
QByteArray twoPhases()
{
    return goldenFlashImage(QStringLiteral("two_phases"));
}

TEST(FlashImageDecoderTest, ReadsTheGoldenImage)
{
    const Decoded d = FlashImageDecoder::decode(twoPhases());
    ASSERT_TRUE(d.isClean()) << d.problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(d.fromFlashFile);
    EXPECT_EQ(d.header.size, 677);
    EXPECT_EQ(d.header.phaseCount, 2);
    EXPECT_EQ(d.header.greenMonitoring, 0x60u);
    EXPECT_EQ(d.cycleCount, 2);
    // Start, all red, two phase records and eight steps. The list follows the offsets, so index 5
    // is phase 1 at 135 and index 8 is phase 2 at 194.
    ASSERT_EQ(d.records.size(), 12);
    EXPECT_EQ(d.records[5].offset, 135);
    EXPECT_EQ(d.records[5].type, 1);
    EXPECT_EQ(d.records[5].cycleExtras, (QList<quint8>{5, 0}));
    EXPECT_EQ(d.records[8].type, 2);
    // The last step of phase 2, at 253, leads back to phase 1 and closes the working loop.
    EXPECT_EQ(d.records[11].next, 135);
    ASSERT_EQ(d.dayPlans.size(), 1);
    ASSERT_EQ(d.weekPlans.size(), 1);
    EXPECT_EQ(d.dayPlans[0].offset, 272);
    EXPECT_EQ(d.weekPlans[0].entries[0].dayPlanOffset, 272);
    EXPECT_EQ(d.yearPlan.offset, 284);
    EXPECT_EQ(d.yearPlan.entries[0].weekPlanOffset, 278);
    EXPECT_EQ(d.channels[6].timing[2], 3);
    EXPECT_EQ(d.channels[6].yellowChannel, -1);
    // The vehicle's green on channel 5 names its yellow, channel 3; channel 6 has no yellow and
    // keeps -1.
    EXPECT_EQ(d.channels[5].yellowChannel, 3);

    const QString text = FlashImageListing::text(d);
    EXPECT_TRUE(text.contains(QStringLiteral("@135 phase 1, length 21, lit 00000022, steady "
                                             "00000022, next 156, second 97, call -, duration 5, "
                                             "cycles +5 +0")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("@272: 00:00 ОС")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("OK\n")));
}

// An image padded to 1024 bytes is taken as a flash file, and the decoder keeps only the 677 bytes
// of the image.
TEST(FlashImageDecoderTest, ReadsAFlashFile)
{
    QByteArray file = twoPhases();
    file.append(1024 - file.size(), '\0');
    Decoded d = FlashImageDecoder::decode(file);
    EXPECT_TRUE(d.isClean());
    EXPECT_TRUE(d.fromFlashFile);
    EXPECT_EQ(d.bytes, twoPhases());

    // Offset 1000 lies in the padding, so the image stays sound and the padding is the single
    // problem.
    file[1000] = 1;
    d = FlashImageDecoder::decode(file);
    ASSERT_EQ(d.problems.size(), 1);
    EXPECT_TRUE(d.problems[0].contains(QStringLiteral("не только нули")));
}

// Splitting the plan records: a week plan that no year plan entry names still
// reads as a week plan.
TEST(FlashImageDecoderTest, TellsUnusedWeekPlansFromDayPlans)
{
    // The golden project has two plans of each kind. Day and week plan records both take 3 bytes
    // plus 3 per entry, so their lengths cannot tell them apart.
    const CatalogueProject p = goldenFlashProject(QStringLiteral("plans"));
    p.project->NewWeekPlan();
    p.project->NewDayPlan();
    const Decoded d = FlashImageDecoder::decode(FlashImageBuilder::BuildFlashImage(*p.project, 0));
    ASSERT_TRUE(d.isClean()) << d.problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(d.dayPlans.size(), 3);
    EXPECT_EQ(d.weekPlans.size(), 3);
}

// One row of the damage table: apply patches the image in place, and problem is UTF-8 text that
// the first reported problem must contain.
struct Damage
{
    const char *name;
    std::function<void(QByteArray &)> apply;
    const char *problem;
};

class FlashImageDamageTest : public testing::TestWithParam<Damage>
{};

TEST_P(FlashImageDamageTest, IsReported)
{
    QByteArray image = twoPhases();
    // The image must be sound before the damage, or the problem found might not be the one put in.
    ASSERT_TRUE(isSoundImage(image));
    GetParam().apply(image);
    const Decoded d = FlashImageDecoder::decode(image);
    ASSERT_FALSE(d.isClean());
    const QString expected = QString::fromUtf8(GetParam().problem);
    // Later problems may merely follow from the first, so they are printed on failure but not
    // compared.
    EXPECT_TRUE(d.problems.first().contains(expected))
        << "first problem: " << d.problems.first().toStdString() << "\nall:\n"
        << d.problems.join(QLatin1Char('\n')).toStdString();
}

// Writes a 16-bit field low byte first: 600 is 0x0258 and becomes 58 02. Checksums are left alone,
// so the caller reseals where needed.
void setWord(QByteArray &image, int at, int value)
{
    image[at] = char(value);
    image[at + 1] = char(value >> 8);
}

const Damage Damages[] = {
    {"record checksum",
     [](QByteArray &i) { i[62] = char(i[62] ^ 1); },
     "@59: неверная контрольная сумма записи"},
    {"image checksum",
     [](QByteArray &i) { i[675] = char(i[675] + 1); },
     "Неверная контрольная сумма образа"},
    {"header checksum",
     [](QByteArray &i) { i[38] = char(i[38] + 1); },
     "Неверная контрольная сумма заголовка"},
    {"signature",
     [](QByteArray &i) {
         i[2] = 'X';
         resealImage(i);
     },
     "Нет подписи RLG"},
    {"next link into a record",
     [](QByteArray &i) {
         // The next link is at byte 10 of a record. 140 lies inside the phase record that runs
         // from 135 to 155.
         setWord(i, 135 + 10, 140);
         resealRecord(i, 135);
     },
     "@135: ссылка next (140) не указывает на начало записи"},
    {"call link beyond the records",
     [](QByteArray &i) {
         // The call link is at byte 14. 600 is within the image but in the channel table, past the
         // last record.
         setWord(i, 59 + 14, 600);
         resealRecord(i, 59);
     },
     "@59: ссылка call (600)"},
    {"steady lamp that is not lit",
     [](QByteArray &i) {
         // Phase 1 lights 0x22, channels 1 and 5, so a steady channel 7 is not among its lit ones.
         i[135 + 6] = char(0x80);
         resealRecord(i, 135);
     },
     "@135: постоянно горят каналы 00000080"},
    {"phase record length",
     [](QByteArray &i) {
         // With two cycles a phase record is 19 + 2 = 21 bytes, so 22 is one too many.
         i[194] = 22;
         resealImage(i);
     },
     "@194: неверная длина записи фазы 2: 22"},
    {"phase out of order",
     [](QByteArray &i) {
         i[195] = 3;
         resealRecord(i, 194);
     },
     "@194: ожидалась запись фазы 2"},
    {"phase count",
     [](QByteArray &i) {
         // With a count of 3 the decoder looks for another phase where the day plan starts, at
         // 272.
         i[15] = 3;
         resealImage(i);
     },
     "@272: ожидалась запись фазы 3"},
    {"size field",
     [](QByteArray &i) {
         setWord(i, 5, 600);
         resealImage(i);
     },
     "Размер образа в заголовке 600 байт, а данных 677 байт"},
    {"truncated", [](QByteArray &i) { i.truncate(30); }, "Образ слишком короткий: 30 байт"},
    {"shorter than any image",
     [](QByteArray &i) {
         i.truncate(300);
         // The size field is made to match the cut data; otherwise the size mismatch would be
         // reported instead.
         setWord(i, 5, 300);
         resealImage(i);
     },
     "Образ короче наименьшего возможного"},
    {"header links",
     [](QByteArray &i) {
         setWord(i, 9, 97);
         resealImage(i);
     },
     "Ссылки заголовка 97 и 59"},
    {"channel table offset",
     [](QByteArray &i) {
         setWord(i, 36, 290);
         resealImage(i);
     },
     "Смещение таблицы каналов 290, должно быть 291"},
    {"year plan offset",
     [](QByteArray &i) {
         setWord(i, 7, 100);
         resealImage(i);
     },
     "Смещение годового плана 100"},
    {"plan record length",
     [](QByteArray &i) {
         // Three bytes plus three per entry gives 6 or 9, never 7.
         i[272] = 7;
         resealImage(i);
     },
     "@272: неверная длина записи плана: 7"},
    {"week plan naming no day plan",
     [](QByteArray &i) {
         // 273 is one byte into the day plan at 272, so it is no record's start.
         setWord(i, 278 + 2, 273);
         resealRecord(i, 278);
     },
     "Записи планов не делятся"},
    {"day plan time not BCD",
     [](QByteArray &i) {
         i[273] = char(0x1A);
         resealRecord(i, 272);
     },
     "@272: время 1a:00"},
    {"cycle code beyond the cycles",
     [](QByteArray &i) {
         i[275] = 3;
         resealRecord(i, 272);
     },
     "@272: код цикла 3 при 2 циклах"},
    {"year plan date",
     [](QByteArray &i) {
         // Byte 286 is the day and byte 285 the month of the first entry.
         i[286] = 30;
         i[285] = 2;
         resealRecord(i, 284);
     },
     "@284: дата 30.2 не существует"},
    // The graph: sound bytes, links on record starts, and still wrong.
    {"start record linking to itself",
     [](QByteArray &i) {
         setWord(i, 40 + 10, 40);
         resealRecord(i, 40);
     },
     "Стартовая запись ведет (next 40) не к записи «все красные»"},
    {"working loop not returning to its first phase",
     [](QByteArray &i) {
         // The last step returns to phase 2, so phase 1 would run only once.
         setWord(i, 253 + 10, 194);
         resealRecord(i, 253);
     },
     "Рабочий цикл не возвращается к первой фазе (@135)"},
    {"record nothing leads to",
     [](QByteArray &i) {
         // Phase 1 skips its first step and goes straight to the second, which leaves 156
         // unreached.
         setWord(i, 135 + 10, 175);
         resealRecord(i, 135);
     },
     "Записи, до которых не дойти от стартовой записи и ссылки заголовка: @156"},
    {"channel checksum",
     [](QByteArray &i) { i[291 + 3] = 1; },
     "Канал 0: неверная контрольная сумма"},
    {"channel yellow number",
     [](QByteArray &i) {
         setWord(i, 291 + 8, 40);
         // The checksum is kept right: the timing bytes of this entry add up to 2 and the link
         // adds 40. What remains wrong is the number itself, as channels run from 0 to 31.
         setWord(i, 291 + 10, 2 + 40);
         resealImage(i);
     },
     "Канал 0: номер желтого канала 40"},
};

INSTANTIATE_TEST_SUITE_P(Damages,
                         FlashImageDamageTest,
                         testing::ValuesIn(Damages),
                         [](const testing::TestParamInfo<Damage> &info) {
                             std::string name = info.param.name;
                             for (char &c : name) {
                                 // gtest allows only letters, digits and underscores here, so
                                 // spaces are replaced and the names must still differ afterwards.
                                 // The cast keeps a negative char out of isalnum, where it would
                                 // be undefined.
                                 if (!std::isalnum(static_cast<unsigned char>(c))) {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

} // namespace
} // namespace Rlg
