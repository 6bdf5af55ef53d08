/*
 * Works out which lamp channels of one controller are lit, steady, monitored or used for calls, as
 * 32-bit masks. The constructor resolves each direction's slots to channel codes once and keeps
 * the heads that can light something; the const queries then pick slots, mostly through the lamp
 * tables, and OR their codes. The project is held by reference, and its directions and heads by
 * pointer, so all of them must outlive this object.
 */
#include "core/io/flash/flashlamps.h"

#include "core/io/flash/flashlamptables.h"
#include "core/model/directionkinds.h"
#include "core/model/headtypes.h"
#include "core/model/project.h"
#include "core/model/tcontroller.h"
#include "core/model/tmodel.h"
#include "core/model/tphase.h"
#include "core/model/ttrend.h"
#include "core/model/ttrendgroup.h"

namespace Rlg {

namespace {

using namespace FlashLampTables;

// The state whose lamps make up the call lamp set.
constexpr int CallLampState = TrendState::Yellow;

} // namespace

FlashLamps::FlashLamps(const Project &project, const TController &controller)
    : m_project(project)
{
    m_directions.reserve(size_t(project.DirectionCount()));
    m_heads.reserve(size_t(project.DirectionCount()) * 2);
    for (const TTrendGroup *direction : project.Directions()) {
        DirectionLamps lamps;
        lamps.direction = direction;
        for (int s = 0; s < SlotCount; ++s) {
            // A slot with no output on this controller keeps code 0, so it drops out of every
            // later OR without a further test.
            const TControllerOutput *output = direction->Slot(s);
            if (output && output->Controller == &controller && output->ModelOutput) {
                lamps.codes[size_t(s)] = output->ModelOutput->Code;
            }
        }
        m_directions.push_back(lamps);
        // The flag is kept apart from the mask because the first call direction may itself give 0;
        // testing m_callLamps instead would let a later call direction take its place.
        if (!m_callDirectionSeen && direction->KindCode() == TCall::Kind.KindCode) {
            m_callDirectionSeen = true;
            const TTrend *head = direction->Head(0);
            m_callLamps = codes(lamps, slotsOf(Lit, head->HeadType(), CallLampState));
        }
    }
    // A head that can light no lamp on this controller adds nothing to a set.
    // The directions are all in place, so the pointers into them stay valid.
    for (const DirectionLamps &lamps : m_directions) {
        for (const TTrend *head : lamps.direction->Heads()) {
            const int type = head->HeadType();
            if (codes(lamps, anySlots(Lit, type)) != 0) {
                m_heads.push_back({&lamps, head, anySlots(Flashing, type) != 0});
            }
        }
    }
}

// Bit s of slotBits selects slot s, so 0b101 gives codes[0] | codes[2].
quint32 FlashLamps::codes(const DirectionLamps &lamps, quint8 slotBits)
{
    quint32 result = 0;
    for (int s = 0; s < SlotCount; ++s) {
        if (slotBits >> s & 1) {
            result |= lamps.codes[size_t(s)];
        }
    }
    return result;
}

FlashLamps::Sets FlashLamps::stateSets(const TPhase &phase, int step) const
{
    quint32 lit = 0;
    quint32 flashing = 0;
    for (const HeadLamps &lamps : m_heads) {
        const TTrend *head = lamps.head;
        const int type = head->HeadType();
        const int state = m_project.TrendStepState(&phase, head, step);
        lit |= codes(*lamps.direction, slotsOf(Lit, type, state));
        if (!lamps.flashes) {
            continue;
        }
        // What is lit follows the head's real state even in a main step; only the flashing lookup
        // is switched to green or red there.
        const int flashState = step >= 0            ? state
                               : phase.IsOpen(head) ? TrendState::Green
                                                    : TrendState::Red;
        flashing |= codes(*lamps.direction, slotsOf(Flashing, type, flashState));
    }
    // A code that one head flashes leaves the steady set even if another head lights it
    // constantly. Lit 0b0111 with flashing 0b1010 gives steady 0b0101; the unlit bit 3 has no
    // effect.
    return {lit, lit & ~flashing};
}

FlashLamps::Sets FlashLamps::startSets() const
{
    quint32 lit = 0;
    for (const DirectionLamps &lamps : m_directions) {
        for (const TTrend *head : lamps.direction->Heads()) {
            lit |= codes(lamps, slotsOf(Lit, head->HeadType(), ZhMState));
        }
    }
    return {lit, 0};
}

// Takes the code of slot 2 directly, without the lamp tables, so the head's type plays no part
// here. Several monitored heads of one direction OR in the same code, which changes nothing.
quint32 FlashLamps::greenMonitoring() const
{
    quint32 result = 0;
    for (const DirectionLamps &lamps : m_directions) {
        for (const TTrend *head : lamps.direction->Heads()) {
            if (head->GreenMonitoring()) {
                result |= lamps.codes[2];
            }
        }
    }
    return result;
}

quint32 FlashLamps::redMonitoring() const
{
    quint32 result = 0;
    for (const DirectionLamps &lamps : m_directions) {
        for (const TTrend *head : lamps.direction->Heads()) {
            if (head->RedMonitoring()) {
                result |= lamps.codes[0];
            }
        }
    }
    return result;
}

} // namespace Rlg
