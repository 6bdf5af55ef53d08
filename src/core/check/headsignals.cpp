/*
 * Reads back from the lamp bits of decoded images what each head shows in each record. The
 * constructor works in three passes: it collects the wired lamps of each head, lines up the
 * controllers' records by offset, and fills one state and one permissive flag per node and head.
 * Later calls look these tables up, except canShow, which works out from the lamp tables which
 * states can be told apart. State and permissiveness are found separately, so a head whose state
 * is Unknown can still be permissive.
 */
#include "core/check/headsignals.h"

#include "core/check/imagegraph.h"
#include "core/io/flash/flashlamptables.h"
#include "core/model/project.h"
#include "core/model/tcontroller.h"
#include "core/model/tmodel.h"
#include "core/model/ttrend.h"
#include "core/model/ttrendgroup.h"

namespace Rlg {

using namespace FlashLampTables;

namespace {

// The states told apart by their lamps, in the order a match is looked for:
// where two states light the same lamps alike (a pedestrian head with sound
// flashes its green while it is open, too), the first is taken.
constexpr int KnownStates[] = {TrendState::Green,
                               TrendState::GreenFlashing,
                               TrendState::Yellow,
                               TrendState::RedYellow,
                               TrendState::Red,
                               ZhMState};

// The state lights lamps, and all of them are wired.
bool isVisible(int type, int state, quint8 wired)
{
    const quint8 lit = slotsOf(Lit, type, state);
    return lit != 0 && (lit & ~wired) == 0;
}

// Flashing counts only on lit slots, so a flashing bit on a dark slot makes no difference between
// two states.
bool sameLamps(int type, int a, int b)
{
    const quint8 litA = slotsOf(Lit, type, a);
    const quint8 litB = slotsOf(Lit, type, b);
    return litA == litB
           && (slotsOf(Flashing, type, a) & litA) == (slotsOf(Flashing, type, b) & litB);
}

} // namespace

HeadSignals::HeadSignals(const Project &project,
                         const ImageGraph &graph,
                         const QList<FlashImageDecoder::Image> &images)
{
    for (int row = 0; row < project.RowCount(); ++row) {
        const TTrend *trend = project.HeadAtRow(row);
        Head head;
        head.trend = trend;
        head.name = project.HeadName(row);
        head.type = trend->HeadType();
        std::array<Lamp, SlotCount> lamps{};
        for (int s = 0; s < SlotCount; ++s) {
            const TControllerOutput *output = headTypeUsesSlot(head.type, s)
                                                  ? trend->Direction()->Slot(s)
                                                  : nullptr;
            // A slot skipped here keeps the Lamp default, controller -1, and is passed over when
            // the records are read.
            if (!output || !output->ModelOutput || output->ModelOutput->Code == 0) {
                continue;
            }
            const int controller = project.IndexOfController(output->Controller);
            lamps[size_t(s)] = {controller, output->ModelOutput->Code};
            head.wired |= quint8(1 << s);
            if (!head.controllers.contains(controller)) {
                head.controllers << controller;
            }
            if ((greenSlots(head.type) >> s & 1) && !head.greenControllers.contains(controller)) {
                head.greenControllers << controller;
            }
        }
        m_indexes.insert(trend, int(m_heads.size()));
        m_heads.push_back(head);
        m_lamps.push_back(lamps);
    }

    // The records of every controller's image, by node.
    std::vector<std::vector<const FlashImageDecoder::SignalRecord *>> records(size_t(images.size()));
    // Node numbers come from the graph. Each image is asked for the record at the same offset, and
    // the entry is null where it has none.
    for (int c = 0; c < images.size(); ++c) {
        for (const ImageGraph::Node &node : graph.nodes()) {
            records[size_t(c)].push_back(images[c].recordAt(node.record->offset));
        }
    }

    // cell multiplies by the number of heads, so the tables can be sized and filled only once
    // m_heads is complete.
    m_states.resize(size_t(graph.nodeCount()) * m_heads.size());
    m_permissive.resize(m_states.size());
    for (int n = 0; n < graph.nodeCount(); ++n) {
        for (int h = 0; h < headCount(); ++h) {
            const Head &head = m_heads[size_t(h)];
            quint8 lit = 0;
            quint8 flashing = 0;
            for (int s = 0; s < SlotCount; ++s) {
                const Lamp &lamp = m_lamps[size_t(h)][size_t(s)];
                if (lamp.controller < 0 || lamp.controller >= images.size()) {
                    continue;
                }
                const FlashImageDecoder::SignalRecord *record
                    = records[size_t(lamp.controller)][size_t(n)];
                // A lamp whose code has several bits is lit only with all of them set, and steady
                // only likewise; lit but not fully steady counts as flashing.
                if (!record || (record->lit & lamp.code) != lamp.code) {
                    continue;
                }
                lit |= quint8(1 << s);
                if ((record->steady & lamp.code) != lamp.code) {
                    flashing |= quint8(1 << s);
                }
            }
            const quint8 green = greenSlots(head.type) & head.wired;
            m_states[cell(n, h)] = qint8(stateOf(head, lit, flashing));
            // Without the test for 0 a head with no wired green would pass, since no lamp is
            // missing. With two green slots wired, one lit is not enough.
            m_permissive[cell(n, h)] = green != 0 && (lit & green) == green;
        }
    }
}

int HeadSignals::indexOf(const TTrend *trend) const
{
    return m_indexes.value(trend, -1);
}

int HeadSignals::stateOf(const Head &head, quint8 lit, quint8 flashing) const
{
    for (int state : KnownStates) {
        const quint8 stateLit = slotsOf(Lit, head.type, state);
        if (isVisible(head.type, state, head.wired) && lit == stateLit
            && flashing == (slotsOf(Flashing, head.type, state) & stateLit)) {
            return state;
        }
    }
    return lit == 0 ? OffState : Unknown;
}

bool HeadSignals::canShow(int head, int state) const
{
    const Head &h = m_heads[size_t(head)];
    if (!isVisible(h.type, state, h.wired)) {
        return false;
    }
    // Follows the search order of stateOf: a state is hidden when an earlier visible one has the
    // same lamps. If a type lights GreenFlashing just like Green, stateOf reports Green and
    // canShow is false for GreenFlashing. A state outside KnownStates is false too.
    for (int earlier : KnownStates) {
        if (earlier == state) {
            return true;
        }
        if (isVisible(h.type, earlier, h.wired) && sameLamps(h.type, earlier, state)) {
            return false;
        }
    }
    return false;
}

} // namespace Rlg
