/*
 * Keeps one head's timings, monitoring switches and conflicts consistent with each other and with
 * the wiring on its direction. A wiring change goes through the direction first, and the head then
 * re-checks its switches against what the slot really holds. A timing change reorders its chain
 * before the project recomputes the steps. Phases and conflicting heads point back at a head, so
 * its destructor undoes both links.
 */
#include "core/model/ttrend.h"

#include "core/model/project.h"
#include "core/model/tcontroller.h"
#include "core/model/tmodel.h"
#include "core/model/tphase.h"
#include "core/model/ttrendgroup.h"

#include <vector>

namespace Rlg {

namespace {

// Keeps a falling chain of timing values (1 to 4, or 6 to 8) after the value
// at index changed: the values before it are raised to it, the ones after it
// lowered to it, each walk stopping at the first value already in order.
void orderChain(std::array<quint8, TimingCount> &timing, int index, int low, int high)
{
    // With values 1 to 4 at 5, 4, 3, 2, setting value 3 to 6 gives 6, 6, 6, 2; setting value 2 to
    // 1 instead gives 5, 1, 1, 1.
    const quint8 value = timing[size_t(index)];
    for (int i = index - 1; i >= low && timing[size_t(i)] < value; --i) {
        timing[size_t(i)] = value;
    }
    for (int i = index + 1; i <= high && timing[size_t(i)] > value; ++i) {
        timing[size_t(i)] = value;
    }
}

} // namespace

TTrend::TTrend(TTrendGroup *direction, int headType)
    : m_direction(direction)
    , m_headType(headType)
{
    Q_ASSERT(isValidHeadType(headType));
    // Without repetitions, a single Remove is enough to end a conflict.
    m_conflicts.SetAllowNil(false);
    m_conflicts.SetAllowDuplicates(false);
}

TTrend::~TTrend()
{
    // Copied first: each call takes an entry out of m_openIn.
    const std::vector<TPhase *> phases = m_openIn;
    for (TPhase *phase : phases) {
        phase->include(this, false);
    }
    // Copied first: each call takes an entry out of m_conflicts.
    const std::vector<TTrend *> others(m_conflicts.begin(), m_conflicts.end());
    for (TTrend *other : others) {
        SetConflict(this, other, false);
    }
}

TControllerOutput *TTrend::GetOutput(int slot) const
{
    return m_direction ? m_direction->Slot(slot) : nullptr;
}

void TTrend::SetOutput(int slot, TControllerOutput *output)
{
    if (!m_direction || !usesSlot(slot) || m_direction->Slot(slot) == output) {
        return;
    }
    m_direction->AssignOutput(this, slot, output);
    outputChanged(slot);
}

void TTrend::outputChanged(int slot)
{
    // Reads the slot back because the direction may have refused the new output.
    const TControllerOutput *output = GetOutput(slot);
    if (slot == 0) {
        if (!output) {
            m_redMonitoring = false;
            // The lamp power goes only with an empty slot; an output of another colour leaves it
            // standing.
            m_lampPower = 0;
        } else if (!output->ModelOutput->isRed()) {
            m_redMonitoring = false;
        }
    } else if (slot == 2) {
        if (!output || !output->ModelOutput->isGreen()) {
            m_greenMonitoring = false;
        }
    }
}

void TTrend::SetTiming(int index, quint8 value)
{
    if (!usesTiming(index) || m_timing[size_t(index)] == value) {
        return;
    }
    m_timing[size_t(index)] = value;
    if (index >= 1 && index <= 4) {
        orderChain(m_timing, index, 1, 4);
    } else if (index >= 6 && index <= 8) {
        orderChain(m_timing, index, 6, 8);
    }
    // Runs once the chain is in order again, so the steps are never computed from a half-adjusted
    // one.
    if (Project *project = m_direction ? m_direction->project() : nullptr) {
        project->RecalcAllSteps();
    }
}

bool TTrend::IsStateUsed(int index) const
{
    switch (index) {
    case 2:
    case 3:
    case 7:
        // Equal neighbours leave a state no time: with values 2, 3 and 4 at 5, 3 and 3, state 2 is
        // used, state 3 is not, and state 4 is.
        return m_timing[size_t(index)] > m_timing[size_t(index + 1)];
    case 4:
    case 8:
        return m_timing[size_t(index)] > 0;
    default:
        return false;
    }
}

void TTrend::SetRedMonitoring(bool value)
{
    const TControllerOutput *output = GetOutput(0);
    m_redMonitoring = value && output && output->ModelOutput->isRed();
}

void TTrend::SetGreenMonitoring(bool value)
{
    const TControllerOutput *output = GetOutput(2);
    m_greenMonitoring = value && output && output->ModelOutput->isGreen();
}

void SetConflict(TTrend *a, TTrend *b, bool on)
{
    if (!a || !b || a == b) {
        return;
    }
    if (on) {
        // Both sides change together; adding a conflict twice or removing an absent one changes
        // nothing.
        a->m_conflicts.Add(b);
        b->m_conflicts.Add(a);
    } else {
        a->m_conflicts.Remove(b);
        b->m_conflicts.Remove(a);
    }
}

bool IsConflict(const TTrend *a, const TTrend *b)
{
    // One side is enough, as SetConflict keeps the relation symmetric.
    return a && b && a->Conflicts().contains(b);
}

} // namespace Rlg
