/*
 * Lays out the signal records one after another and links them by absolute offset. Since record
 * lengths are known beforehand, write() computes most forward links before their targets exist,
 * and so depends on emitting the records in exactly the order it assumed. Steps go through
 * writeSteps, and both steps and phases end in writeRecord, which fills, seals and advances. Only
 * the quick call goes back over finished records, in rewireQuickCall, to change their call links
 * and seal them again.
 */
#include "core/io/flash/flashsignalwriter.h"

#include "core/io/flash/flashimagebuffer.h"
#include "core/io/flash/flashimagelayout.h"
#include "core/io/flash/flashlamps.h"
#include "core/model/project.h"
#include "core/model/tphase.h"
#include "core/rlgerror.h"

#include <vector>

namespace Rlg {

using namespace FlashImageLayout;

// The cycle count and call support are read once here, so the project must not change between
// construction and write(). The three references must outlive the writer.
FlashSignalWriter::FlashSignalWriter(const Project &project,
                                     const FlashLamps &lamps,
                                     FlashImageBuffer &buffer)
    : m_project(project)
    , m_lamps(lamps)
    , m_buffer(buffer)
    , m_cycleCount(project.CycleCount())
    , m_callSupport(project.CallPhasesEnabled())
{}

// A null setsOf means the start record: its lamps come from startSets() and step is ignored. A
// non-null cyclesOf lengthens the record by one byte per cycle, so callers computing offsets must
// allow for it.
void FlashSignalWriter::writeRecord(
    int type, const TPhase *setsOf, int step, Links links, int duration, const TPhase *cyclesOf)
{
    FlashImageBuffer &b = m_buffer;
    const int at = b.pos();
    const int length = SignalRecordLength + (cyclesOf ? m_cycleCount : 0);
    const FlashLamps::Sets sets = setsOf ? m_lamps.stateSets(*setsOf, step) : m_lamps.startSets();
    b.put8(at + RecordLengthField, quint8(length));
    b.put8(at + RecordTypeField, quint8(type));
    b.put32(at + LitField, sets.lit);
    b.put32(at + SteadyField, sets.steady);
    b.put16(at + NextLinkField, quint16(links.next));
    b.put16(at + SecondLinkRecordField, quint16(links.second));
    b.put16(at + CallLinkField, quint16(links.call));
    b.put8(at + DurationField, quint8(duration));
    if (cyclesOf) {
        // The main step's extra seconds in each cycle beyond its minimum.
        for (int c = 0; c < m_cycleCount; ++c) {
            // A cycle time of 25 s with a minimum of 10 s stores 15, on top of the minimum that
            // goes into the duration field.
            b.put8(at + CycleExtrasField + c, quint8(cyclesOf->CycleTime(c) - cyclesOf->MinTime()));
        }
    }
    // Sealed once every field is in, while the position still marks the record's start.
    b.sealRecord(at);
    b.advance(length);
}

template<typename LinkFunction>
void FlashSignalWriter::writeSteps(const TPhase &phase, LinkFunction link)
{
    const int n = phase.StepCount(true);
    for (int i = 0; i < n; ++i) {
        // A step record carries no cycle bytes, so the record after it always starts
        // SignalRecordLength further on, and its offset is known before this one is written.
        const Links links = link(i, n, m_buffer.pos() + SignalRecordLength);
        writeRecord(StepRecordType, &phase, i, links, phase.IntermediateDuration(i));
    }
}

void FlashSignalWriter::write()
{
    const auto &allRed = m_project.AllRedPhases();
    const TPhase &intoAllRed = *allRed.Items(0);
    const TPhase &allRedPhase = *allRed.Items(1);
    const auto &work = m_project.WorkPhases();
    const int workCount = work.Count();
    const int phaseLength = SignalRecordLength + m_cycleCount;
    const int noCall = NoLink;

    // The start record links past the steps into all red, so the all-red offset is needed before
    // those steps are written. With 3 steps it lies three record lengths after AfterStartOffset;
    // with none it is AfterStartOffset itself.
    const int allRedOffset = AfterStartOffset + SignalRecordLength * intoAllRed.StepCount(true);
    m_buffer.setPos(StartOffset);
    writeRecord(StartRecordType, nullptr, -1, {allRedOffset, StartOffset, noCall}, m_project.YBTime);
    m_buffer.put16(FirstLinkField, quint16(m_buffer.pos()));
    m_buffer.put16(SecondLinkField, quint16(m_buffer.pos()));

    writeSteps(intoAllRed, [&](int, int, int following) {
        return Links{following, following, noCall};
    });
    Q_ASSERT(m_buffer.pos() == allRedOffset);
    writeRecord(StepRecordType,
                &allRedPhase,
                -1,
                {m_buffer.pos() + SignalRecordLength, StartOffset, noCall},
                m_project.AllRedTime);
    writeSteps(allRedPhase, [&](int, int, int following) {
        return Links{following, following, m_callSupport ? following : noCall};
    });

    // The working phases; the last one's transition loops back to the first.
    const int loopBack = m_buffer.pos();
    m_buffer.put16(FirstLinkField, quint16(loopBack));
    for (int k = 0; k < workCount; ++k) {
        const TPhase &phase = *work.Items(k);
        const bool last = k == workCount - 1;
        const int steps = phase.StepCount(true);
        const int afterRecord = m_buffer.pos() + phaseLength;
        const int afterSteps = afterRecord + SignalRecordLength * steps;
        // A last phase without steps must close the loop itself; otherwise the record after this
        // one is either its first step or the next phase.
        const int next = last && steps == 0 ? loopBack : afterRecord;
        // A call is served after the last working phase, by the steps into
        // the call branch that follow its own steps.
        const int call = !m_callSupport ? noCall : last ? afterSteps : afterRecord;
        writeRecord(k + 1, &phase, -1, {next, allRedOffset, call}, phase.MinTime(), &phase);
        writeSteps(phase, [&](int i, int n, int following) {
            const int link = last && i == n - 1 ? loopBack : following;
            return Links{link, link, m_callSupport ? link : noCall};
        });
    }

    if (m_callSupport) {
        const auto &call = m_project.CallPhases();
        // Item 0 supplies only the steps into the branch, and items 1 to Count() - 2 become phase
        // records: with 5 items, those are items 1, 2 and 3.
        const int callCount = call.Count() - 2;
        writeSteps(*call.Items(0), [&](int, int, int following) {
            return Links{following, following, following};
        });
        for (int j = 1; j <= callCount; ++j) {
            const TPhase &phase = *call.Items(j);
            const bool last = j == callCount;
            const int steps = phase.StepCount(true);
            const int link = last && steps == 0 ? loopBack : m_buffer.pos() + phaseLength;
            // Types continue after the working phases, so with 4 of them the first call phase gets
            // type 5. All three links agree, so the branch has a single way through.
            writeRecord(workCount + j, &phase, -1, {link, link, link}, phase.MinTime(), &phase);
            writeSteps(phase, [&](int i, int n, int following) {
                const int stepLink = last && i == n - 1 ? loopBack : following;
                return Links{stepLink, stepLink, stepLink};
            });
        }
        if (m_project.QuickCall) {
            rewireQuickCall(allRedOffset);
        }
    }
    // The first header link has held the loop-back offset since the working phases, while the
    // second still names the record after the start record. The copy leaves both on that record.
    m_buffer.put16(FirstLinkField, m_buffer.wordAt(SecondLinkField));
}

// The record was already sealed with its old link, so it has to be sealed again after the change.
void FlashSignalWriter::setCallLink(int offset, int link)
{
    m_buffer.put16(offset + CallLinkField, quint16(link));
    m_buffer.sealRecord(offset);
}

void FlashSignalWriter::rewireQuickCall(int allRedOffset)
{
    const FlashImageBuffer &b = m_buffer;
    const auto type = [&b](int offset) {
        return int(b.byteAt(offset + RecordTypeField));
    };
    const auto next = [&b](int offset) {
        return int(b.wordAt(offset + NextLinkField));
    };
    const auto call = [&b](int offset) {
        return int(b.wordAt(offset + CallLinkField));
    };
    // Every walk passes each record at most once.
    const int maxSteps = b.pos() / SignalRecordLength + 1;
    int walked = 0;
    const auto step = [&](int to) {
        if (++walked > 4 * maxSteps) {
            throw RlgError(QStringLiteral("Flash image links are broken"));
        }
        return to;
    };

    // The first working phase: the first phase record after all red.
    int at = allRedOffset;
    while (type(at) != 1) {
        at = step(next(at));
    }
    const int first = at;
    // The phase records up to the loop back are the working phases; from the
    // last of them the call links lead through the steps into the branch.
    std::vector<int> workingRecords;
    for (;; at = step(next(at))) {
        if (isPhaseRecordType(type(at))) {
            workingRecords.push_back(at);
        }
        // Tested after the record is collected, so a single working phase without steps, which
        // links to itself, is still included.
        if (next(at) == first) {
            break;
        }
    }
    // This link has to be read before the loop below points the working phases' call links at all
    // red; afterwards the way into the branch could no longer be found.
    at = call(workingRecords.back());
    while (type(at) == StepRecordType) {
        at = step(call(at));
    }
    const int firstCall = at;

    setCallLink(StartOffset, allRedOffset);
    // The steps into all red have equal lengths and lie side by side, so a fixed stride reaches
    // each of them.
    for (int record = AfterStartOffset; record < allRedOffset; record += SignalRecordLength) {
        setCallLink(record, next(record));
    }
    setCallLink(allRedOffset, firstCall);
    for (int record : workingRecords) {
        setCallLink(record, allRedOffset);
    }
    int lastCall = firstCall;
    // Follows the next links, which the rewiring leaves untouched, until they return to the first
    // working phase. The last phase record seen on the way is the last call phase, even if steps
    // follow it.
    for (at = firstCall;; at = step(next(at))) {
        if (isPhaseRecordType(type(at))) {
            lastCall = at;
        }
        if (next(at) == first) {
            break;
        }
    }
    setCallLink(lastCall, allRedOffset);
}

} // namespace Rlg
