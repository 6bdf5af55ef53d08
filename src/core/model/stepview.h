#pragma once

// StepView: the working cycle of a project seen as one numbered sequence of
// steps, as the phases and cycles grids, the report and the flash image read
// it. A step is a phase's main step or one intermediate step of a transition;
// in the collapsed view a whole transition is one step.
//
// The sequence: each working phase's main step followed by its transition's
// steps; then, with call support on, the steps of the entry copy's transition
// and each call phase's main step and transition. The call branch replaces the
// last working phase's transition, so it is numbered on from the last working
// phase's main step and its numbers carry "*".
//
// Steps are addressed by their 0-based position in the sequence of the mode;
// a position at or beyond TotalStepCount throws "Incorrect Step number %1".
// Cycle is a cycle index, or -1 for every main step lasting MinTime. Rows are
// the project's rows of shown heads. Nothing is cached: every call reads the
// project as it is.

#include <QString>

#include <vector>

namespace Rlg {

class Project;
class TPhase;
class TTrend;

// What the head of one row shows in one step (see StepTrendState and
// StepConflict).
struct RowStepState
{
    int State = 6;
    bool Conflict = false;
};

// Where a step lies: in the group of Phase (its main step and its
// transition's steps; the entry copy's group has no main step).
struct StepLocation
{
    TPhase *Phase = nullptr;
    // The phase Phase's transition leads to.
    TPhase *Next = nullptr;
    // Combined index of Phase; the last working phase's for the entry copy.
    int PhaseIndex = -1;
    // 0 for the main step, k >= 1 for intermediate step k of the group (the
    // whole transition in the collapsed view).
    int Sub = 0;
    // Expanded position of the group's main step (the last working phase's
    // for the entry copy), numbered on from it in the call branch.
    int Base = 0;
    // Start of the group's main step in seconds (the last working phase's for
    // the entry copy).
    int Start = 0;
    bool CallBranch = false;
};

class StepView
{
public:
    explicit StepView(const Project &project);
    Q_DISABLE_COPY_MOVE(StepView)

    int WorkStepCount(bool expanded) const;
    // 0 while call support is off.
    int CallStepCount(bool expanded) const;
    int TotalStepCount(bool expanded) const;
    // Position of phase's main step; -1 for a border copy, an all-red phase
    // or a phase of no sequence.
    int PhaseStepIndex(const TPhase *phase, bool expanded) const;

    StepLocation LocateStep(int step, bool expanded, int cycle) const;
    // The phase whose main step step is; null for an intermediate step.
    TPhase *StepPhase(int step, bool expanded) const;
    bool IsPhaseStep(int step, bool expanded) const;
    // Seconds: MinTime for a main step.
    quint8 StepDuration(int step, bool expanded) const;
    // Seconds: the cycle's duration for a main step.
    quint8 StepCycleDuration(int step, int cycle, bool expanded) const;
    // Seconds from the start of the cycle.
    int StepStartTime(int step, bool expanded, int cycle) const;

    // State code of the head of row in step. Throws "Incorrect row number %1"
    // for a row without a head.
    int StepTrendState(int step, int row, bool expanded) const;
    // The head of row lets traffic through in step together with a head it
    // conflicts with.
    bool StepConflict(int step, int row, bool expanded) const;
    // StepTrendState and StepConflict of every row in step at once, by row;
    // a row without a head gets red without conflict. The step is located
    // once and each head's state found once, where asking row by row
    // locates the step and finds the states of a head's conflict partners
    // again for every row.
    void StepRowStates(int step, bool expanded, std::vector<RowStepState> &states) const;
    // State code of trend in phase's main step (k < 0) or in intermediate step
    // k of phase's transition. Throws "Phase have no owner" for a phase of no
    // sequence.
    int TrendStepState(const TPhase *phase, const TTrend *trend, int k) const;

    // "5", "5*", "5…7", "5*…7*": the step's position, 1-based, in the
    // expanded numbering.
    QString StepNumberText(int step, bool expanded) const;
    // "Ф3" for a main step, ">>" for an intermediate one.
    QString StepPhaseText(int step, bool expanded) const;
    // "%1 с" for the working cycle; "%1 с/%2 с" with call support on, the
    // second figure running through the call branch.
    QString CycleTimeText(int cycle) const;

private:
    // LocateStep, leaving Start 0 unless withStart.
    StepLocation locate(int step, bool expanded, int cycle, bool withStart) const;
    const TTrend &headAtRow(int row) const;

    const Project &m_project;
};

} // namespace Rlg
