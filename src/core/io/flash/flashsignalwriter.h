#pragma once

// FlashSignalWriter: writes the signal program of a flash image, the linked
// graph of signal-state records from the start record through all red into
// the working cycle and the call branch, at the buffer's position, and sets
// the two header links to the record after the start record.
//
// The graph: the start record leads to the all-red record, the steps into
// all red are reached from the header, all red leads out into the first
// working phase; each working phase's last step (or the last phase itself)
// loops back to the first working phase; every second link of a working
// phase leads to all red, of a start or all-red record back to the start.
// With call support, call links lead from the last working phase through the
// steps into the call branch, whose last step loops back to the first working
// phase. With the quick call on top, a call anywhere in the working cycle
// goes through all red straight into the first call phase, and the last call
// phase returns through all red; the graph is walked as built to rewire it.

namespace Rlg {

class FlashImageBuffer;
class FlashLamps;
class Project;
class TPhase;

class FlashSignalWriter
{
public:
    FlashSignalWriter(const Project &project, const FlashLamps &lamps, FlashImageBuffer &buffer);

    void write();

private:
    struct Links
    {
        int next;
        int second;
        int call;
    };

    void writeRecord(int type,
                     const TPhase *setsOf,
                     int step,
                     Links links,
                     int duration,
                     const TPhase *cyclesOf = nullptr);
    // The steps of phase's transition; link(i, n, following) gives the links
    // of step i of n from the offset of the record after it.
    template<typename LinkFunction>
    void writeSteps(const TPhase &phase, LinkFunction link);
    void rewireQuickCall(int allRedOffset);
    void setCallLink(int offset, int link);

    const Project &m_project;
    const FlashLamps &m_lamps;
    FlashImageBuffer &m_buffer;
    int m_cycleCount;
    bool m_callSupport;
};

} // namespace Rlg
