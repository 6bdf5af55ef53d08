/*
 * Builds directions from a table of kinds, manages the lamp slots their heads share, and works out
 * which state a head shows in a step. The constructor creates the heads and collects the slots
 * they use; WireAsNew later fills those slots through the heads, whose SetOutput comes back to
 * AssignOutput. Slots and outputs point at each other, so AssignOutput and the destructor maintain
 * both ends. StepState compares two phases' open sets and then the head's timings; kinds may
 * override it.
 */
#include "core/model/ttrendgroup.h"

#include "core/model/directionkinds.h"
#include "core/model/project.h"
#include "core/model/tcontroller.h"
#include "core/model/tphase.h"
#include "core/model/ttram.h"
#include "core/rlgerror.h"

namespace Rlg {

namespace {

// Indexed by head type. The tram fills rows 4 to 7, so each of its head types leads to the same
// kind.
constexpr std::array<const TDirectionKind *, HeadTypeCount> KindTable = {&TTransport::Kind,
                                                                         &TWalkman::Kind,
                                                                         &TWalkmanGB::Kind,
                                                                         &TArrow::Kind,
                                                                         &TTram::Kind,
                                                                         &TTram::Kind,
                                                                         &TTram::Kind,
                                                                         &TTram::Kind,
                                                                         &TCall::Kind,
                                                                         &TArrowGB::Kind};

// The closing chain tries advance red, yellow, green flashing, then green;
// the opening chain advance green, red with yellow, then red.
constexpr std::array<int, 4> ClosingStates = {TrendState::AdvanceRed,
                                              TrendState::Yellow,
                                              TrendState::GreenFlashing,
                                              TrendState::Green};
// Order matters in both chains: StepState takes the first state whose timing reaches the time
// asked for.
constexpr std::array<int, 3> OpeningStates = {TrendState::AdvanceGreen,
                                              TrendState::RedYellow,
                                              TrendState::Red};

} // namespace

const TDirectionKind *KindByHeadType(int headType)
{
    return isValidHeadType(headType) ? KindTable[size_t(headType)] : nullptr;
}

int DirectionKindForCode(int kindCode)
{
    for (int t = 0; t < HeadTypeCount; ++t) {
        // The lowest row wins, so the tram's code never yields 5, 6 or 7.
        if (KindTable[size_t(t)]->KindCode == kindCode) {
            return t;
        }
    }
    return -1;
}

std::unique_ptr<TTrendGroup> TTrendGroup::Create(int headType, Project *project)
{
    const TDirectionKind *kind = KindByHeadType(headType);
    return kind ? kind->Create(project) : nullptr;
}

TTrendGroup::TTrendGroup(const TDirectionKind &kind, Project *project)
    : m_kind(&kind)
    , m_project(project)
{
    m_heads.SetAllowNil(false);
    for (int t = 0; t < HeadTypeCount; ++t) {
        // Going through the types in ascending order fixes the head indices that Head(index)
        // callers depend on.
        if (!(kind.HeadTypes >> t & 1)) {
            continue;
        }
        m_usedSlots |= headTypeSlots(t);
        m_heads.Add(std::make_unique<TTrend>(this, t));
        if (isHeadTypeShown(t)) {
            ++m_shownHeadCount;
        }
    }
}

void TTrendGroup::WireAsNew()
{
    if (!m_project) {
        return;
    }
    for (int s = 0; s < SlotCount; ++s) {
        if (!(m_usedSlots >> s & 1) || m_slots[size_t(s)]) {
            continue;
        }
        if (TControllerOutput *output = m_project->FindFreeOutput(s)) {
            // Each head is offered the output: those not using the slot ignore it, the first that
            // does wires it, and later ones find it already there.
            for (TTrend *head : m_heads) {
                head->SetOutput(s, output);
            }
        }
    }
    // Comes last because the monitoring switches take effect only with an output of the right
    // colour in place. Being virtual, it could not reach a subclass from the base constructor.
    monitorNewWiring();
}

TTrendGroup::~TTrendGroup()
{
    for (TControllerOutput *output : m_slots) {
        // An output held in two slots is freed at the first; the second then no longer matches.
        if (output && output->Direction == this) {
            output->Direction = nullptr;
        }
    }
    // The heads go with m_heads, each leaving every conflict set.
}

TTrend *TTrendGroup::ShownHead(int index) const
{
    if (index < 0 || index >= m_heads.Count()) {
        return nullptr;
    }
    TTrend *head = m_heads.Items(index);
    return head->IsShown() ? head : nullptr;
}

TControllerOutput *TTrendGroup::Slot(int slot) const
{
    return slot >= 0 && slot < SlotCount ? m_slots[size_t(slot)] : nullptr;
}

int TTrendGroup::SlotOf(const TControllerOutput *output) const
{
    for (int s = 0; s < SlotCount; ++s) {
        // The null test keeps a null output from matching an empty slot. An output in several
        // slots gives the lowest.
        if (output && m_slots[size_t(s)] == output) {
            return s;
        }
    }
    throw RlgError(QStringLiteral("Incorrect output!"));
}

void TTrendGroup::AssignOutput(TTrend *head, int slot, TControllerOutput *output)
{
    Q_UNUSED(head)
    if (slot < 0 || slot >= SlotCount) {
        return;
    }
    TControllerOutput *old = m_slots[size_t(slot)];
    // A refusal is silent and leaves the slot as it was, so callers must read the slot to learn
    // the outcome.
    if (old == output || (output && output->Direction && output->Direction != this)) {
        return;
    }
    m_slots[size_t(slot)] = output;
    // Searched after the new value is stored, or old would still be found in this slot. An output
    // in slots 1 and 3 keeps its direction when only slot 1 is rewired.
    if (old && std::find(m_slots.begin(), m_slots.end(), old) == m_slots.end()) {
        old->Direction = nullptr;
    }
    if (output) {
        output->Direction = this;
    }
}

void TTrendGroup::AdjustOpenSet(TPhase &phase) const
{
    Q_UNUSED(phase)
}

int TTrendGroup::StepState(const TTrend *head,
                           int time,
                           const TPhase &current,
                           const TPhase &next) const
{
    const bool inCurrent = current.IsOpen(head);
    const bool inNext = next.IsOpen(head);
    // Covers main steps too, where both phases are the same, so the chains below never see time
    // -1.
    if (inCurrent == inNext) {
        return inCurrent ? TrendState::Green : TrendState::Red;
    }
    if (inCurrent) {
        // Time counts down to the end of the transition. With advance red at 2, yellow at 5 and
        // green flashing at 8, all used, time 9 gives green, 8 green flashing, 5 yellow and 2
        // advance red.
        for (int state : ClosingStates) {
            if (head->usesTiming(state) && head->GetTiming(state) >= time) {
                return state;
            }
        }
        return TrendState::Green;
    }
    // With advance green at 1 and red with yellow at 3, both used, time 4 gives red, 3 red with
    // yellow and 1 advance green.
    for (int state : OpeningStates) {
        if (head->usesTiming(state) && head->GetTiming(state) >= time) {
            return state;
        }
    }
    return TrendState::Red;
}

} // namespace Rlg
