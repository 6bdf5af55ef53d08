/*
 * Turns a decoded flash image into a plain text listing, built by appending to one string from top
 * to bottom. The helpers in the unnamed namespace each format one kind of value: checksums and
 * lamp masks as fixed-width hex, links and type codes as short words or numbers. The listing
 * follows the order of the image, from header to image checksum, and ends with either OK or the
 * problems the decoder recorded. Nothing is checked or recomputed here, so the image must already
 * have been through the decoder.
 */
#include "core/io/flash/flashimagelisting.h"

#include "core/io/flash/flashimagelayout.h"

#include <algorithm>

namespace Rlg {

using namespace FlashImageLayout;

namespace {

QString hex16(quint16 value)
{
    // Padding with zeros to four digits keeps checksums the same width: 0x1A becomes 001A.
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}

QString hex32(quint32 value)
{
    // Eight digits cover all 32 bits of a mask, one bit per channel, so bit 0 alone reads
    // 00000001.
    return QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

QString linkText(quint16 link)
{
    // Links are decimal, like the @ offsets in the listing, so a link can be searched for
    // directly: the start record at 40 with next 59 leads to the line beginning @59. NoLink
    // (0xFFFF) becomes a dash instead of 65535.
    return link == NoLink ? QStringLiteral("-") : QString::number(link);
}

QString cycleCodeText(quint8 code)
{
    // The two special codes must be tested first, or they would come out as cycle 254 and cycle
    // 255.
    if (code == ZhMCycleCode) {
        return QStringLiteral("ЖМ");
    }
    if (code == OSCycleCode) {
        return QStringLiteral("ОС");
    }
    // The code is printed as stored, which is the cycle index plus one: cycle 1 is the entry with
    // index 0 in a phase record's cycleExtras.
    return QStringLiteral("cycle %1").arg(code);
}

QString recordTypeText(int type)
{
    if (type == StartRecordType) {
        return QStringLiteral("start");
    }
    if (type == StepRecordType) {
        return QStringLiteral("step");
    }
    // Every type other than start and step lands here, including a number outside 1 to 12, which
    // is then shown as it is.
    return QStringLiteral("phase %1").arg(type);
}

} // namespace

// Works on a partly decoded image too: an empty list leaves just its heading, and header fields
// that were not filled in show their defaults.
QString FlashImageListing::text(const FlashImageDecoder::Image &image)
{
    using Decoder = FlashImageDecoder;
    using Header = Decoder::Header;
    using SignalRecord = Decoder::SignalRecord;
    using DayPlanEntry = Decoder::DayPlanEntry;
    using WeekPlanEntry = Decoder::WeekPlanEntry;
    using YearPlanEntry = Decoder::YearPlanEntry;
    using Channel = Decoder::Channel;

    QString text;
    const Header &h = image.header;
    // Each single-value arg() call fills the lowest-numbered marker still left, so the calls must
    // stay in marker order. The last marker becomes empty text for a raw image.
    text += QStringLiteral("header: length %1, signature %2, ControllerID %3, size %4%5\n")
                .arg(h.length)
                .arg(QString::fromLatin1(h.signature))
                .arg(h.controllerId)
                .arg(h.size)
                .arg(image.fromFlashFile ? QStringLiteral(" (flash file)") : QString());
    text += QStringLiteral("  year plan @%1, links %2 %3, start @%4, phases %5, system %6, "
                           "controller %7 of %8, options %9\n")
                .arg(h.yearPlanOffset)
                .arg(h.firstLink)
                .arg(h.secondLink)
                .arg(h.startOffset)
                .arg(h.phaseCount)
                .arg(h.systemId)
                .arg(h.controllerIndex)
                .arg(h.controllerCount)
                .arg(h.options, 2, 16, QLatin1Char('0'));
    text += QStringLiteral("  green monitoring %1, red monitoring %2, reserved %3, call lamps %4\n")
                .arg(hex32(h.greenMonitoring),
                     hex32(h.redMonitoring),
                     hex32(h.reserved),
                     hex32(h.callLamps));
    text += QStringLiteral("  channel table @%1, checksum %2\n")
                .arg(h.channelTableOffset)
                .arg(hex16(h.checksum));

    text += QStringLiteral("records:\n");
    for (const SignalRecord &r : image.records) {
        QString extras;
        // Extras 0 and 5 give " +0 +5", one per cycle in cycle order. A record without extras
        // leaves the string empty, and the cycles part is then dropped from its line.
        for (quint8 extra : r.cycleExtras) {
            extras += QStringLiteral(" +%1").arg(extra);
        }
        text += QStringLiteral("  @%1 %2, length %3, lit %4, steady %5, next %6, second %7, "
                               "call %8, duration %9%10, checksum %11\n")
                    .arg(r.offset)
                    .arg(recordTypeText(r.type))
                    .arg(r.length)
                    .arg(hex32(r.lit), hex32(r.steady))
                    .arg(linkText(r.next), linkText(r.second), linkText(r.call))
                    .arg(r.duration)
                    .arg(extras.isEmpty() ? QString() : QStringLiteral(", cycles") + extras)
                    .arg(hex16(r.checksum));
    }

    text += QStringLiteral("day plans:\n");
    for (const auto &plan : image.dayPlans) {
        QStringList entries;
        for (const DayPlanEntry &e : plan.entries) {
            // Hour and minute are packed BCD, so printing them in base 16 gives the decimal digits
            // back: bytes 0x07 and 0x30 with code 2 read "07:30 cycle 2". Base 10 would show 0x30
            // as 48.
            entries << QStringLiteral("%1:%2 %3")
                           .arg(e.hour, 2, 16, QLatin1Char('0'))
                           .arg(e.minute, 2, 16, QLatin1Char('0'))
                           .arg(cycleCodeText(e.cycleCode));
        }
        text += QStringLiteral("  @%1: %2, checksum %3\n")
                    .arg(plan.offset)
                    .arg(entries.join(QStringLiteral(", ")), hex16(plan.checksum));
    }
    text += QStringLiteral("week plans:\n");
    for (const auto &plan : image.weekPlans) {
        QStringList entries;
        for (const WeekPlanEntry &e : plan.entries) {
            entries << QStringLiteral("day %1 -> @%2").arg(e.day).arg(e.dayPlanOffset);
        }
        text += QStringLiteral("  @%1: %2, checksum %3\n")
                    .arg(plan.offset)
                    .arg(entries.join(QStringLiteral(", ")), hex16(plan.checksum));
    }
    {
        QStringList entries;
        for (const YearPlanEntry &e : image.yearPlan.entries) {
            // Unlike the day plan times, day and month are printed in base 10, day first although
            // the entry holds the month first: month 3, day 1 reads 01.03.
            entries << QStringLiteral("%1.%2 -> @%3")
                           .arg(e.day, 2, 10, QLatin1Char('0'))
                           .arg(e.month, 2, 10, QLatin1Char('0'))
                           .arg(e.weekPlanOffset);
        }
        text += QStringLiteral("year plan @%1: %2, checksum %3\n")
                    .arg(image.yearPlan.offset)
                    .arg(entries.join(QStringLiteral(", ")), hex16(image.yearPlan.checksum));
    }

    text += QStringLiteral("channels:\n");
    for (int c = 0; c < image.channels.size(); ++c) {
        const Channel &channel = image.channels[c];
        // A channel counts as empty when all eight timing bytes are zero and it has no yellow
        // channel (-1). Yellow channel 0 is a real channel number, so such an entry is still
        // listed. The checksum plays no part in this test.
        const bool empty = std::all_of(channel.timing.begin(),
                                       channel.timing.end(),
                                       [](quint8 b) { return b == 0; })
                           && channel.yellowChannel == -1;
        if (empty) {
            continue;
        }
        QStringList timing;
        for (quint8 b : channel.timing) {
            timing << QString::number(b);
        }
        text += QStringLiteral("  %1: timing %2, yellow %3, checksum %4\n")
                    .arg(c)
                    .arg(timing.join(QLatin1Char(' ')))
                    .arg(channel.yellowChannel)
                    .arg(hex16(channel.checksum));
    }
    text += QStringLiteral("image checksum %1\n").arg(hex16(image.checksum));
    // Problems come last, in the decoder's reading order; the values above them are listed even
    // when the image is faulty.
    if (image.isClean()) {
        text += QStringLiteral("OK\n");
    } else {
        for (const QString &problem : image.problems) {
            text += QStringLiteral("problem: %1\n").arg(problem);
        }
    }
    return text;
}

} // namespace Rlg
