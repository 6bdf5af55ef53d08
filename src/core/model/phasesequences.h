#pragma once

// PhaseSequences: the three phase sequences of a project and the operations
// that edit them and keep their transitions current.
//
// - Working phases, in running order; the last one leads back to the first.
//   Never empty.
// - Call phases: an entry copy of the last working phase, the call phases,
//   and an exit copy of the first working phase. Call support is on exactly
//   while there is a call phase between the two copies.
// - All-red phases: a copy of the last working phase, the all-red phase, a
//   copy of the first working phase.
//
// Invariants: at most MaxPhaseCount working and call phases together; every
// phase's step boundaries describe the transition to the phase that follows it
// in its sequence; the four border copies equal their working phases after
// every recomputation; every working and call phase, border copies included,
// has one duration per cycle. Each sequence owns its phases; Project owns this
// object and forwards its operations.

#include "core/model/tsafeobjlist.h"

#include <QString>

#include <memory>

namespace Rlg {

class Project;
class TPhase;
class TTrend;
class TTrendGroup;

class PhaseSequences
{
public:
    static constexpr int MaxPhaseCount = 12;

    explicit PhaseSequences(Project &project);
    ~PhaseSequences();
    Q_DISABLE_COPY_MOVE(PhaseSequences)

    const TOwningObjList<TPhase> &WorkPhases() const { return m_workPhases; }
    const TOwningObjList<TPhase> &CallPhases() const { return m_callPhases; }
    const TOwningObjList<TPhase> &AllRedPhases() const { return m_allRedPhases; }

    // One working phase, the two call border copies (call support off) and
    // the three all-red phases, the middle one with MinTime 3; the old phases
    // are freed. Nothing is recomputed.
    void ResetPhases();
    // Recomputes the transitions of all three sequences, refreshing the
    // border copies first. While a hold lasts it only notes that it is due.
    void RecalcAllSteps();
    // Holds back every recomputation until the matching releaseRecalc; the
    // last release recomputes once when any was held back. Holds nest.
    void holdRecalc() { ++m_recalcHolds; }
    void releaseRecalc();
    // The step boundaries of phase's transition into next.
    void CalcTransition(TPhase &phase, const TPhase &next) const;
    // Brings the four border copies level with the first and last working
    // phases without recomputing anything (their transitions depend only on
    // the open heads, which a recomputation covers). While a hold lasts the
    // recomputation at its end does it.
    void refreshBorderCopies();

    bool callPhasesEnabled() const { return m_callPhases.Count() > 2; }
    // Whether switching call support on is allowed: it is on already, or the
    // call phase it adds still fits within MaxPhaseCount.
    bool canEnableCallPhases() const;
    // On: refreshes the border copies and, with no call phase yet, adds one: a
    // copy of the last working phase with the call panel's head (of the last
    // call direction) open. Off: removes every call phase. Switching on with
    // MaxPhaseCount phases and no call phase throws RlgError and changes
    // nothing: no file and no controller could hold a thirteenth phase.
    void SetCallPhasesEnabled(bool on);

    // A new phase at the end of the working phases, or just before the call
    // exit copy; with one duration per cycle, transitions recomputed.
    TPhase *AddWorkPhase();
    TPhase *AddCallPhase();
    // A copy of phase inserted just before it; null at MaxPhaseCount phases or
    // for a border copy. Throws "Phase have no owner" for a phase that is
    // neither a working nor a call phase.
    TPhase *InsertPhaseCopy(TPhase *phase);
    // A working phase while there are others, or a call phase while there are
    // others.
    bool CanDeletePhase(const TPhase *phase) const;
    // Removes and frees phase when CanDeletePhase allows, then recomputes.
    // Throws "Phase have no owner" for a phase that is neither a working nor a
    // call phase.
    void DeletePhase(TPhase *phase);
    // The phase to select once phase is deleted, or null.
    TPhase *NeighbourPhase(const TPhase *phase) const;

    // Working phases plus call phases; their combined index runs over the
    // working phases first.
    int PhaseCount() const;
    // Throws RlgError when PhaseCount is above MaxPhaseCount: phase numbers
    // past it cannot be stored, so no writer hands such a project on.
    void checkPhaseCount() const;
    TPhase *PhaseByIndex(int index) const;
    // "1" for the first working phase, W + j for call phase j, "?" for a
    // border copy, an all-red phase or a phase of no sequence.
    QString PhaseNumberText(const TPhase *phase) const;
    bool isBorderCopy(const TPhase *phase) const;

    // The number of cycles the durations of the phases follow.
    int cycleCount() const;

    // The sequence among working, call and all-red phases that holds phase,
    // with its position there; null when none does.
    const TOwningObjList<TPhase> *sequenceOf(const TPhase *phase, int *index = nullptr) const;
    // The phase after phase in its sequence (the first after the last); throws
    // "Phase have no owner" when no sequence holds phase.
    TPhase *followingPhase(const TPhase *phase) const;

    // direction has joined the project: it adjusts every phase's open set,
    // then everything is recomputed.
    void directionAdded(const TTrendGroup &direction);
    // direction has left the project's list: its heads leave every phase and
    // the remaining directions re-adjust each phase. The caller recomputes.
    void directionRemoved(const TTrendGroup &direction);

private:
    void calcTransitions(const TOwningObjList<TPhase> &sequence);
    void copyBorders();
    std::unique_ptr<TPhase> newPhase(int cycles) const;
    TTrend *callHead() const;

    Project &m_project;
    int m_recalcHolds = 0;
    bool m_recalcPending = false;
    TOwningObjList<TPhase> m_workPhases;
    TOwningObjList<TPhase> m_callPhases;
    TOwningObjList<TPhase> m_allRedPhases;
};

} // namespace Rlg
