#pragma once

// TPhase: a set of signal heads that show green together, with the minimum
// duration of its main step, its duration in each cycle (one entry per cycle,
// each at least MinTime) and the boundaries of the intermediate steps of the
// transition to the phase that follows it in its sequence.
//
// StepTimes are derived: the project's RecalcAllSteps computes them, in
// seconds before the end of the transition, sorted ascending, without 0 or
// repetitions. A phase belongs to one of its project's three sequences; the
// open heads are owned by their directions, and each of them knows the phases
// it is open in (a phase leaves its heads when it is destroyed, a head its
// phases).

#include "core/model/tintegerlist.h"
#include "core/model/tsafeobjlist.h"
#include "core/model/ttrend.h"

#include <QtGlobal>

#include <vector>

namespace Rlg {

class PhaseSequences;
class Project;

class TPhase
{
public:
    // A phase with MinTime 1, no open head, no steps and no cycle durations,
    // whose open set the project's directions then adjust to their rules
    // (a tram's forbidding head opens). A phase made without a project runs
    // no reactions.
    explicit TPhase(Project *project = nullptr);
    ~TPhase();
    Q_DISABLE_COPY_MOVE(TPhase)

    Project *project() const { return m_project; }

    // Seconds, never 0.
    quint8 MinTime() const { return m_minTime; }
    // Ignores 0; otherwise raises every cycle duration below value to it and
    // has the project recompute its transitions.
    void SetMinTime(quint8 value);

    const TSafeObjList<TTrend> &OpenTrends() const { return m_openTrends; }
    bool IsOpen(const TTrend *trend) const
    {
        // A head is open in a handful of phases, a phase has many heads open:
        // the head's side is the shorter search.
        if (!trend) {
            return false;
        }
        for (const TPhase *phase : trend->m_openIn) {
            if (phase == this) {
                return true;
            }
        }
        return false;
    }
    // Opens or closes trend, lets every direction of the project adjust the
    // open set, and has the project recompute its transitions.
    void SetOpen(TTrend *trend, bool open);
    // Opens every head of trends with the result of SetOpen on each in turn,
    // but lets the directions adjust the open set only once, after the last:
    // their rules look at the set as it ends up. Recomputes once.
    void OpenAll(const std::vector<TTrend *> &trends);
    // The same after closing every head not among trends: the open set a
    // stored phase lists, whatever the phase held before (a call phase made
    // as a copy of the last working phase), adjusted by the directions.
    void OpenOnly(const std::vector<TTrend *> &trends);
    // Opens or closes trend and nothing else; for the direction rules and the
    // project's own upkeep.
    void include(TTrend *trend, bool open);

    const TIntegerList &StepTimes() const { return m_stepTimes; }
    // The whole transition to the next phase, in seconds: the largest step
    // boundary, 0 without intermediate steps.
    int TransitionTime() const { return m_stepTimes.isEmpty() ? 0 : m_stepTimes.last(); }
    // Seconds of intermediate step k (0-based, in running order).
    quint8 IntermediateDuration(int k) const;
    // Expanded: one step per boundary; collapsed: the whole transition as one
    // step, if any.
    int StepCount(bool expanded) const
    {
        const int n = m_stepTimes.Count();
        return expanded ? n : (n > 0 ? 1 : 0);
    }

    const TIntegerList &CycleTimes() const { return m_cycleTimes; }
    int CycleTimeCount() const { return m_cycleTimes.Count(); }
    // Seconds of the main step in cycle index; throws the list's index error
    // outside the list.
    quint8 CycleTime(int index) const { return quint8(m_cycleTimes.Items(index)); }
    // Stores max(value, MinTime) at index.
    void SetCycleTime(int index, quint8 value);
    // A cycle was added: its duration starts at MinTime.
    void AddCycleTime();
    // Cycle index was deleted.
    void DeleteCycleTime(int index);
    // The least cycle duration, the upper bound of MinTime; 255 without cycles.
    int MaxMinTime() const;

    // Takes over source's open heads, MinTime and cycle durations; the step
    // boundaries stay as they are.
    void Assign(const TPhase &source);

private:
    friend class PhaseSequences;

    Project *m_project;
    quint8 m_minTime = 1;
    TSafeObjList<TTrend> m_openTrends;
    TIntegerList m_stepTimes;
    TIntegerList m_cycleTimes;
};

} // namespace Rlg
