#pragma once

// FlashImageDecoder: reads a controller's flash image back (a raw image, or a
// 1024-byte flash file holding one at its start) and checks it: the header,
// every checksum, every record length, every link, the plans and the channel
// table. It trusts nothing in the bytes: whatever is wrong becomes a problem
// in the result, never a crash, and what cannot be located is left out.
//
// Beyond the bytes it checks the graph as the builder makes it: the start
// record leads to the all-red record, which links back to it; from there the
// steps lead to the first phase, and the working loop (next links) passes
// the phases in order and returns to the first; every record can be reached
// from the start record or the header's link (but for the steps into the
// first call phase, which the quick transition to the call phase leaves
// unused).
//
// The signal records follow the header back to back: the start record, then
// step records and phase records in phase number order until every phase the
// header counts was met, then the step records of the last phase. A day plan
// record is never 19 bytes long, so the plans begin at the first record that
// is not a 19-byte step record after the last phase. The plan records run up
// to the year plan; the day plans come before the week plans, and the split
// is the first one at which every later record reads as a week plan naming
// only the earlier records and the year plan names only the later ones.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>

namespace Rlg {

class FlashImageDecoder
{
public:
    struct Header
    {
        quint8 length = 0;
        QByteArray signature;
        quint8 controllerId = 0;
        quint16 size = 0;
        quint16 yearPlanOffset = 0;
        quint16 firstLink = 0;
        quint16 secondLink = 0;
        quint16 startOffset = 0;
        quint8 phaseCount = 0;
        quint8 systemId = 0;
        quint8 controllerIndex = 0;
        quint8 controllerCount = 0;
        quint32 greenMonitoring = 0;
        quint32 redMonitoring = 0;
        quint32 reserved = 0;
        quint32 callLamps = 0;
        quint8 options = 0;
        quint16 channelTableOffset = 0;
        quint16 checksum = 0;
    };

    // A start, step, all-red or phase record.
    struct SignalRecord
    {
        int offset = 0;
        int length = 0;
        int type = 0;
        quint32 lit = 0;
        quint32 steady = 0;
        quint16 next = 0;
        quint16 second = 0;
        quint16 call = 0;
        quint8 duration = 0;
        // Phase records: the extra seconds per cycle.
        QList<quint8> cycleExtras;
        quint16 checksum = 0;
    };

    struct DayPlanEntry
    {
        // Packed BCD as stored.
        quint8 hour = 0;
        quint8 minute = 0;
        quint8 cycleCode = 0;
    };
    struct WeekPlanEntry
    {
        quint8 day = 0;
        quint16 dayPlanOffset = 0;
    };
    struct YearPlanEntry
    {
        quint8 month = 0;
        quint8 day = 0;
        quint16 weekPlanOffset = 0;
    };
    template<typename Entry>
    struct PlanRecord
    {
        int offset = 0;
        int length = 0;
        QList<Entry> entries;
        quint16 checksum = 0;
    };

    struct Channel
    {
        std::array<quint8, 8> timing{};
        qint16 yellowChannel = -1;
        quint16 checksum = 0;
    };

    struct Image
    {
        // The bytes checked: the image alone, without a flash file's padding.
        QByteArray bytes;
        bool fromFlashFile = false;
        Header header;
        QList<SignalRecord> records;
        int cycleCount = 0;
        QList<PlanRecord<DayPlanEntry>> dayPlans;
        QList<PlanRecord<WeekPlanEntry>> weekPlans;
        PlanRecord<YearPlanEntry> yearPlan;
        QList<Channel> channels;
        quint16 checksum = 0;
        // Everything that is wrong, in reading order; empty for a sound image.
        QStringList problems;

        bool isClean() const { return problems.isEmpty(); }
        // The signal record starting at offset, or null.
        const SignalRecord *recordAt(int offset) const;
    };

    static Image decode(QByteArrayView data);
};

} // namespace Rlg
