/*
 * Keeps the three phase lists of a project and computes the steps of the transitions inside them.
 * The work list is the master: its last and first phases are copied to the two ends of the call
 * and all-red lists. Each list is a ring, its last phase leading back to its first. Recomputation
 * covers the work list, then the copies, then the other two lists, and while a hold is active it
 * is only noted and runs when the last hold is released.
 */
#include "core/model/phasesequences.h"

#include "core/model/directionkinds.h"
#include "core/model/project.h"
#include "core/model/tphase.h"
#include "core/model/ttrend.h"
#include "core/model/ttrendgroup.h"
#include "core/rlgerror.h"

#include <array>

namespace Rlg {

namespace {

constexpr quint8 AllRedMinTime = 3;

[[noreturn]] void throwNoOwner()
{
    throw RlgError(QStringLiteral("Phase have no owner"));
}

} // namespace

// ResetPhases asks the project for its cycle count, so the project must be able to answer that by
// the time this object is built.
PhaseSequences::PhaseSequences(Project &project)
    : m_project(project)
{
    ResetPhases();
}

PhaseSequences::~PhaseSequences() = default;

std::unique_ptr<TPhase> PhaseSequences::newPhase(int cycles) const
{
    auto phase = std::make_unique<TPhase>(&m_project);
    for (int i = 0; i < cycles; ++i) {
        phase->AddCycleTime();
    }
    return phase;
}

int PhaseSequences::cycleCount() const
{
    return m_project.CycleCount();
}

// Leaves the smallest valid state: one work phase, two border copies in the call list and three
// all-red phases. Other methods rely on these lists never being empty when they take first() and
// last(). No steps are computed here.
void PhaseSequences::ResetPhases()
{
    const int cycles = cycleCount();
    m_workPhases.Clear();
    m_callPhases.Clear();
    m_allRedPhases.Clear();
    m_workPhases.Add(newPhase(cycles));
    m_callPhases.Add(newPhase(cycles));
    m_callPhases.Add(newPhase(cycles));
    for (int i = 0; i < 3; ++i) {
        m_allRedPhases.Add(newPhase(0));
    }
    // Only the middle phase gets the minimum, because copyBorders overwrites the two around it.
    m_allRedPhases.Items(1)->m_minTime = AllRedMinTime;
}

// Collects the moments within the transition at which some lamp changes. A head that closes
// contributes its timing values 2, 3 and 4, one that opens 7 and 8, and a value the head does not
// use is skipped: without value 3, a closing head adds only 2 and 4.
void PhaseSequences::CalcTransition(TPhase &phase, const TPhase &next) const
{
    static constexpr std::array<int, 3> ClosingValues = {2, 3, 4};
    static constexpr std::array<int, 2> OpeningValues = {7, 8};
    TIntegerList &steps = phase.m_stepTimes;
    steps.Clear();
    for (const TTrendGroup *direction : m_project.Directions()) {
        for (const TTrend *head : direction->Heads()) {
            const bool closes = phase.IsOpen(head);
            // A head that stays open or stays closed changes no lamp and so sets no boundary.
            if (closes == next.IsOpen(head)) {
                continue;
            }
            const auto add = [&](const auto &indexes) {
                for (int index : indexes) {
                    if (head->usesTiming(index)) {
                        steps.Add(head->GetTiming(index));
                    }
                }
            };
            if (closes) {
                add(ClosingValues);
            } else {
                add(OpeningValues);
            }
        }
    }
    // A value of 0 is the very end of the transition, not a boundary.
    if (!steps.isEmpty() && steps.first() == 0) {
        steps.Delete(0);
    }
}

void PhaseSequences::calcTransitions(const TOwningObjList<TPhase> &sequence)
{
    const int count = sequence.Count();
    for (int i = 0; i < count; ++i) {
        // Three phases give the pairs 0-1, 1-2 and 2-0. A single phase is paired with itself, no
        // head differs, and its steps end up empty.
        CalcTransition(*sequence.Items(i), *sequence.Items((i + 1) % count));
    }
}

void PhaseSequences::refreshBorderCopies()
{
    // The recomputation at the end of a hold refreshes them anyway.
    if (m_recalcHolds > 0) {
        m_recalcPending = true;
        return;
    }
    copyBorders();
}

// With work phases A, B, C both other lists begin with C and end with A: they are entered from the
// end of the work cycle and return to its start.
void PhaseSequences::copyBorders()
{
    const TPhase &first = *m_workPhases.first();
    const TPhase &last = *m_workPhases.last();
    m_callPhases.first()->Assign(last);
    m_callPhases.last()->Assign(first);
    m_allRedPhases.first()->Assign(last);
    m_allRedPhases.last()->Assign(first);
}

void PhaseSequences::RecalcAllSteps()
{
    if (m_recalcHolds > 0) {
        m_recalcPending = true;
        return;
    }
    calcTransitions(m_workPhases);
    // The copies must be current before the next two calls, which compare them with their
    // neighbours and give them steps of their own.
    copyBorders();
    calcTransitions(m_callPhases);
    calcTransitions(m_allRedPhases);
}

// Searches from the end, so the last call direction wins if there are several; null when the
// project has none.
TTrend *PhaseSequences::callHead() const
{
    const auto &directions = m_project.Directions();
    for (int i = directions.Count() - 1; i >= 0; --i) {
        if (directions.Items(i)->KindCode() == TCall::Kind.KindCode) {
            return directions.Items(i)->Head(0);
        }
    }
    return nullptr;
}

// Enabling adds exactly one phase, so one free place is enough. When already enabled, nothing is
// added and the limit does not matter.
bool PhaseSequences::canEnableCallPhases() const
{
    return callPhasesEnabled() || PhaseCount() < MaxPhaseCount;
}

void PhaseSequences::SetCallPhasesEnabled(bool on)
{
    if (on && !canEnableCallPhases()) {
        throw RlgError(QStringLiteral("Поддержку ТВП нельзя включить: в проекте уже %1 фаз,"
                                      " а больше %1 фаз не бывает")
                           .arg(MaxPhaseCount));
    }
    if (on) {
        // The borders are refreshed first because the new phase below starts as a copy of the
        // entry.
        m_callPhases.first()->Assign(*m_workPhases.last());
        m_callPhases.last()->Assign(*m_workPhases.first());
        TTrend *head = callHead();
        // Inserts one phase when only the borders exist, and none when call phases are already
        // there.
        while (m_callPhases.Count() < 3) {
            auto phase = std::make_unique<TPhase>(&m_project);
            phase->Assign(*m_callPhases.first());
            if (head) {
                phase->include(head, true);
                // Opening the call head changed the set, so each direction gets to adjust it.
                for (const TTrendGroup *direction : m_project.Directions()) {
                    direction->AdjustOpenSet(*phase);
                }
            }
            m_callPhases.Insert(1, std::move(phase));
        }
    } else {
        // Deleting at 1 until two remain removes everything between the borders and keeps both of
        // them.
        while (m_callPhases.Count() > 2) {
            m_callPhases.Delete(1);
        }
    }
    if (m_recalcHolds > 0) {
        m_recalcPending = true;
    } else {
        // The work phases did not change, so only the call transitions need computing.
        calcTransitions(m_callPhases);
    }
}

void PhaseSequences::releaseRecalc()
{
    Q_ASSERT(m_recalcHolds > 0);
    // With nested holds only the outermost release acts: 2 to 1 does nothing, 1 to 0 recomputes.
    // The counter must reach 0 before the call, or RecalcAllSteps would merely mark itself pending
    // again.
    if (--m_recalcHolds == 0 && m_recalcPending) {
        m_recalcPending = false;
        RecalcAllSteps();
    }
}

TPhase *PhaseSequences::AddWorkPhase()
{
    auto phase = newPhase(cycleCount());
    TPhase *added = phase.get();
    m_workPhases.Add(std::move(phase));
    RecalcAllSteps();
    return added;
}

TPhase *PhaseSequences::AddCallPhase()
{
    auto phase = newPhase(cycleCount());
    TPhase *added = phase.get();
    // Inserted before the last entry, so the exit copy stays at the end. Neither Add method tests
    // the phase limit; checkPhaseCount does that separately.
    m_callPhases.Insert(m_callPhases.Count() - 1, std::move(phase));
    RecalcAllSteps();
    return added;
}

bool PhaseSequences::isBorderCopy(const TPhase *phase) const
{
    return phase && (phase == m_callPhases.first() || phase == m_callPhases.last());
}

TPhase *PhaseSequences::InsertPhaseCopy(TPhase *phase)
{
    // Tested before ownership, so a full project yields null even for a phase that belongs to
    // neither list.
    if (PhaseCount() >= MaxPhaseCount) {
        return nullptr;
    }
    int index = m_workPhases.IndexOf(phase);
    TOwningObjList<TPhase> *sequence = &m_workPhases;
    if (index < 0) {
        index = m_callPhases.IndexOf(phase);
        sequence = &m_callPhases;
    }
    if (!phase || index < 0) {
        throwNoOwner();
    }
    // Copying a border copy would slip a phase in front of the call entry or
    // behind the exit, where the next recomputation overwrites it.
    if (isBorderCopy(phase)) {
        return nullptr;
    }
    auto copy = std::make_unique<TPhase>(&m_project);
    copy->Assign(*phase);
    TPhase *inserted = copy.get();
    // The copy takes the original's index and pushes the original one place back. Steps are not
    // recomputed here.
    sequence->Insert(index, std::move(copy));
    return inserted;
}

bool PhaseSequences::CanDeletePhase(const TPhase *phase) const
{
    if (!phase) {
        return false;
    }
    if (m_workPhases.contains(phase)) {
        return m_workPhases.Count() > 1;
    }
    // Four entries are two borders and two call phases, so one may go. With three, the only call
    // phase must stay, as its presence is what keeps call support on.
    return m_callPhases.contains(phase) && !isBorderCopy(phase) && m_callPhases.Count() > 3;
}

void PhaseSequences::DeletePhase(TPhase *phase)
{
    if (!phase || (!m_workPhases.contains(phase) && !m_callPhases.contains(phase))) {
        throwNoOwner();
    }
    // A foreign phase throws, but one that must stay is silently kept.
    if (!CanDeletePhase(phase)) {
        return;
    }
    if (m_workPhases.Remove(phase) < 0) {
        m_callPhases.Remove(phase);
    }
    RecalcAllSteps();
}

// Prefers the phase after the given one and falls back to the one before it. In a call list of
// four, item 1 gives 2 and item 2 gives 1, so a border copy is not offered; with three entries,
// item 1 gives null.
TPhase *PhaseSequences::NeighbourPhase(const TPhase *phase) const
{
    if (!phase) {
        return nullptr;
    }
    const int count = m_workPhases.Count();
    if (const int i = m_workPhases.IndexOf(phase); i >= 0) {
        if (i < count - 1) {
            return m_workPhases.Items(i + 1);
        }
        return count == 1 ? nullptr : m_workPhases.Items(i - 1);
    }
    const int entries = m_callPhases.Count();
    if (const int i = m_callPhases.IndexOf(phase); i >= 0) {
        if (i < entries - 2) {
            return m_callPhases.Items(i + 1);
        }
        return entries < 4 ? nullptr : m_callPhases.Items(i - 1);
    }
    return nullptr;
}

int PhaseSequences::PhaseCount() const
{
    // The two border copies repeat work phases and are not counted: one work phase without call
    // support gives 1 + 2 - 2 = 1.
    return m_workPhases.Count() + m_callPhases.Count() - 2;
}

void PhaseSequences::checkPhaseCount() const
{
    if (PhaseCount() > MaxPhaseCount) {
        throw RlgError(
            QStringLiteral("Число фаз (%1) больше %2").arg(PhaseCount()).arg(MaxPhaseCount));
    }
}

TPhase *PhaseSequences::PhaseByIndex(int index) const
{
    const int w = m_workPhases.Count();
    if (index < 0 || index >= PhaseCount()) {
        return nullptr;
    }
    // The + 1 skips the entry copy: with two work phases, index 2 is call item 1.
    return index < w ? m_workPhases.Items(index) : m_callPhases.Items(index - w + 1);
}

QString PhaseSequences::PhaseNumberText(const TPhase *phase) const
{
    if (phase) {
        if (const int i = m_workPhases.IndexOf(phase); i >= 0) {
            return QString::number(i + 1);
        }
        const int j = m_callPhases.IndexOf(phase);
        if (j >= 1 && j < m_callPhases.Count() - 1) {
            // Continues the work numbering: after two work phases, call item 1 is number 3, which
            // matches PhaseByIndex(2). Border copies and all-red phases get "?".
            return QString::number(m_workPhases.Count() + j);
        }
    }
    return QStringLiteral("?");
}

const TOwningObjList<TPhase> *PhaseSequences::sequenceOf(const TPhase *phase, int *index) const
{
    for (const TOwningObjList<TPhase> *sequence : {&m_workPhases, &m_callPhases, &m_allRedPhases}) {
        // A null phase never matches, and index is written only on success.
        if (const int i = sequence->IndexOf(phase); i >= 0 && phase) {
            if (index) {
                *index = i;
            }
            return sequence;
        }
    }
    return nullptr;
}

TPhase *PhaseSequences::followingPhase(const TPhase *phase) const
{
    int index = -1;
    const TOwningObjList<TPhase> *sequence = sequenceOf(phase, &index);
    if (!sequence) {
        throwNoOwner();
    }
    return sequence->Items((index + 1) % sequence->Count());
}

void PhaseSequences::directionAdded(const TTrendGroup &direction)
{
    for (const TOwningObjList<TPhase> *sequence : {&m_workPhases, &m_callPhases, &m_allRedPhases}) {
        for (TPhase *phase : *sequence) {
            direction.AdjustOpenSet(*phase);
        }
    }
    RecalcAllSteps();
}

void PhaseSequences::directionRemoved(const TTrendGroup &direction)
{
    for (const TOwningObjList<TPhase> *sequence : {&m_workPhases, &m_callPhases, &m_allRedPhases}) {
        for (TPhase *phase : *sequence) {
            // The heads leave the set first, so the remaining directions adjust to a set without
            // them. The removed direction must still exist during this call, and steps are not
            // recomputed here.
            for (TTrend *head : direction.Heads()) {
                phase->include(head, false);
            }
            for (const TTrendGroup *remaining : m_project.Directions()) {
                remaining->AdjustOpenSet(*phase);
            }
        }
    }
}

} // namespace Rlg
