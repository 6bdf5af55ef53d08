/*
 * Turns a step position into a StepLocation, then reads durations, head states, conflicts and
 * texts from the phases found there. The step counts, PhaseStepIndex() and locate() take the
 * working phases, then the entry copy, then the call phases, and must agree on each group's size,
 * or a position from one would mean another step in the next. For an intermediate step, boundary()
 * supplies the moment that the head's direction turns into a state code. A position found before
 * the project changes may name another step afterwards.
 */
#include "core/model/stepview.h"

#include "core/model/headtypes.h"
#include "core/model/project.h"
#include "core/model/tphase.h"
#include "core/model/ttrend.h"
#include "core/model/ttrendgroup.h"
#include "core/rlgerror.h"

#include <algorithm>
#include <utility>

namespace Rlg {

namespace {

[[noreturn]] void throwStep(int step)
{
    throw RlgError(QStringLiteral("Incorrect Step number %1").arg(step));
}

// The main step of phase in cycle, or its minimum for cycle -1.
int mainDuration(const TPhase &phase, int cycle)
{
    return cycle < 0 ? phase.MinTime() : phase.CycleTime(cycle);
}

// The boundary of intermediate step k (0-based, in running order), in
// seconds before the end of the transition.
int boundary(const TPhase &phase, int k)
{
    // The times are stored in the opposite of running order: with 2, 5 and 9 stored, k = 0 reads
    // 9, the earliest moment, and k = 2 reads 2. k must stay from 0 to Count() - 1.
    const TIntegerList &steps = phase.StepTimes();
    return steps.Items(steps.Count() - 1 - k);
}

// Whether any head head conflicts with is one test holds for.
template<typename Test>
bool anyPartner(const TTrend &head, const Test &test)
{
    for (const TTrend *other : head.Conflicts()) {
        if (test(other)) {
            return true;
        }
    }
    return false;
}

int callPhaseCount(const Project &project)
{
    // The two end items are border copies: the first is the entry copy, the last is what the last
    // call phase leads to. Five items thus give 3, items 1 to 3; two or fewer give less than 1,
    // which callers take as no call branch.
    return project.CallPhases().Count() - 2;
}

} // namespace

StepView::StepView(const Project &project)
    : m_project(project)
{}

int StepView::WorkStepCount(bool expanded) const
{
    int count = 0;
    for (const TPhase *phase : m_project.WorkPhases()) {
        count += 1 + phase->StepCount(expanded);
    }
    return count;
}

int StepView::CallStepCount(bool expanded) const
{
    const auto &call = m_project.CallPhases();
    const int k = callPhaseCount(m_project);
    if (k < 1) {
        return 0;
    }
    // No 1 + here, because the entry copy contributes only its transition. If each StepCount is 1
    // and k is 2, the sum is 1 + 2 + 2 = 5.
    int count = call.first()->StepCount(expanded);
    for (int j = 1; j <= k; ++j) {
        count += 1 + call.Items(j)->StepCount(expanded);
    }
    return count;
}

int StepView::TotalStepCount(bool expanded) const
{
    return WorkStepCount(expanded) + CallStepCount(expanded);
}

int StepView::PhaseStepIndex(const TPhase *phase, bool expanded) const
{
    if (!phase) {
        return -1;
    }
    int position = 0;
    for (const TPhase *work : m_project.WorkPhases()) {
        if (work == phase) {
            return position;
        }
        position += 1 + work->StepCount(expanded);
    }
    const auto &call = m_project.CallPhases();
    const int k = callPhaseCount(m_project);
    if (k < 1) {
        return -1;
    }
    // The entry copy's steps are passed over without comparing the copy with phase, so asking for
    // the copy ends at -1.
    position += call.first()->StepCount(expanded);
    for (int j = 1; j <= k; ++j) {
        const TPhase *callPhase = call.Items(j);
        if (callPhase == phase) {
            return position;
        }
        position += 1 + callPhase->StepCount(expanded);
    }
    return -1;
}

StepLocation StepView::LocateStep(int step, bool expanded, int cycle) const
{
    return locate(step, expanded, cycle, true);
}

// Passes whole groups until step falls inside one. position counts steps of the chosen mode, base
// those of the expanded one, so both views give the same numbers. For example, collapsed with one
// step per transition and a first phase with three StepTimes, step 2 passes the first group
// (position 2, base 4) and is the second phase's main step.
StepLocation StepView::locate(int step, bool expanded, int cycle, bool withStart) const
{
    if (step < 0) {
        throwStep(step);
    }
    const auto &work = m_project.WorkPhases();
    const int w = work.Count();
    int position = 0;
    int base = 0;
    int start = 0;
    for (int i = 0; i < w; ++i) {
        TPhase *phase = work.Items(i);
        const int count = 1 + phase->StepCount(expanded);
        if (step < position + count) {
            // The modulo makes the last working phase lead back to the first; a single phase leads
            // to itself.
            return {phase, work.Items((i + 1) % w), i, step - position, base, start, false};
        }
        position += count;
        if (i < w - 1) {
            base += 1 + phase->StepTimes().Count();
            if (withStart) {
                start += mainDuration(*phase, cycle) + phase->TransitionTime();
            }
        }
    }
    // base and start are the last working phase's now: the call branch
    // goes on from its main step.
    const auto &call = m_project.CallPhases();
    const int k = callPhaseCount(m_project);
    if (k >= 1) {
        TPhase *entry = call.first();
        const int count = entry->StepCount(expanded);
        if (step < position + count) {
            // The + 1 stands in for the main step the copy lacks, so its first step gets Sub 1 and
            // is not taken for a main step.
            return {entry, call.Items(1), w - 1, step - position + 1, base, start, true};
        }
        position += count;
        base += 1 + entry->StepTimes().Count();
        if (withStart) {
            start += mainDuration(*work.last(), cycle) + entry->TransitionTime();
        }
        for (int j = 1; j <= k; ++j) {
            TPhase *phase = call.Items(j);
            const int groupCount = 1 + phase->StepCount(expanded);
            if (step < position + groupCount) {
                // For j = k, item j + 1 is the closing border copy. The index runs on from the
                // working phases: with w = 4, the first call phase gets 4.
                return {phase, call.Items(j + 1), w + j - 1, step - position, base, start, true};
            }
            position += groupCount;
            base += 1 + phase->StepTimes().Count();
            if (withStart) {
                start += mainDuration(*phase, cycle) + phase->TransitionTime();
            }
        }
    }
    throwStep(step);
}

TPhase *StepView::StepPhase(int step, bool expanded) const
{
    // Phase and Sub don't depend on durations, so the start sums are left out; the same holds for
    // the other callers that pass false.
    const StepLocation location = locate(step, expanded, -1, false);
    return location.Sub == 0 ? location.Phase : nullptr;
}

bool StepView::IsPhaseStep(int step, bool expanded) const
{
    return StepPhase(step, expanded) != nullptr;
}

quint8 StepView::StepDuration(int step, bool expanded) const
{
    return StepCycleDuration(step, -1, expanded);
}

quint8 StepView::StepCycleDuration(int step, int cycle, bool expanded) const
{
    const StepLocation location = locate(step, expanded, -1, false);
    const TPhase &phase = *location.Phase;
    if (location.Sub == 0) {
        return quint8(mainDuration(phase, cycle));
    }
    return expanded ? phase.IntermediateDuration(location.Sub - 1) : quint8(phase.TransitionTime());
}

int StepView::StepStartTime(int step, bool expanded, int cycle) const
{
    const StepLocation location = LocateStep(step, expanded, cycle);
    if (location.Sub == 0) {
        return location.Start;
    }
    const TPhase &phase = *location.Phase;
    const int transitionStart = location.Start + mainDuration(phase, cycle);
    if (!expanded) {
        return transitionStart;
    }
    // boundary() counts back from the transition's end. With Start 40, a main step of 20, a
    // transition of 9 and a boundary of 5, the step starts at 40 + 20 + 9 - 5 = 64.
    return transitionStart + phase.TransitionTime() - boundary(phase, location.Sub - 1);
}

const TTrend &StepView::headAtRow(int row) const
{
    const TTrend *head = m_project.HeadAtRow(row);
    if (!head) {
        throw RlgError(QStringLiteral("Incorrect row number %1").arg(row));
    }
    return *head;
}

int StepView::StepTrendState(int step, int row, bool expanded) const
{
    const StepLocation location = locate(step, expanded, -1, false);
    const TTrend &head = headAtRow(row);
    const TPhase &phase = *location.Phase;
    const TPhase &next = *location.Next;
    if (location.Sub == 0) {
        return phase.IsOpen(&head) ? TrendState::Green : TrendState::Red;
    }
    if (expanded) {
        return head.Direction()->StepState(&head, boundary(phase, location.Sub - 1), phase, next);
    }
    // The collapsed state compares only the two phases at the ends: open in both gives green,
    // closed in both red, open then closed Closing, and the reverse Opening.
    const bool open = phase.IsOpen(&head);
    if (open == next.IsOpen(&head)) {
        return open ? TrendState::Green : TrendState::Red;
    }
    return open ? TrendState::Closing : TrendState::Opening;
}

bool StepView::StepConflict(int step, int row, bool expanded) const
{
    const StepLocation location = locate(step, expanded, -1, false);
    const TTrend &head = headAtRow(row);
    const TPhase &phase = *location.Phase;
    const TPhase &next = *location.Next;
    if (location.Sub == 0) {
        if (!phase.IsOpen(&head)) {
            return false;
        }
        for (const TTrend *other : head.Conflicts()) {
            if (phase.IsOpen(other)) {
                return true;
            }
        }
        return false;
    }
    const auto permissive = [&](const TTrend &trend, int time) {
        return TrendState::isPermissive(trend.Direction()->StepState(&trend, time, phase, next));
    };
    if (expanded) {
        const int time = boundary(phase, location.Sub - 1);
        if (!permissive(head, time)) {
            return false;
        }
        for (const TTrend *other : head.Conflicts()) {
            if (other->IsShown() && permissive(*other, time)) {
                return true;
            }
        }
        return false;
    }
    // The two heads must be permissive at the same moment: if one is so only at 5 and its partner
    // only at 2, the transition has no conflict.
    for (const int time : phase.StepTimes()) {
        if (!permissive(head, time)) {
            continue;
        }
        for (const TTrend *other : head.Conflicts()) {
            if (other->IsShown() && permissive(*other, time)) {
                return true;
            }
        }
    }
    return false;
}

void StepView::StepRowStates(int step, bool expanded, std::vector<RowStepState> &states) const
{
    const StepLocation location = locate(step, expanded, -1, false);
    const int rows = m_project.RowCount();
    // assign() sets the size and overwrites whatever the caller's vector held, so it can be reused
    // between steps; rows skipped below keep red without conflict.
    states.assign(size_t(rows), RowStepState{TrendState::Red, false});
    if (location.Sub != 0 && !expanded) {
        // A whole transition reads every intermediate step: row by row.
        for (int row = 0; row < rows; ++row) {
            if (m_project.HeadAtRow(row)) {
                states[size_t(row)] = {StepTrendState(step, row, false),
                                       StepConflict(step, row, false)};
            }
        }
        return;
    }
    const TPhase &phase = *location.Phase;
    const TPhase &next = *location.Next;
    if (location.Sub == 0) {
        for (int row = 0; row < rows; ++row) {
            const TTrend *head = m_project.HeadAtRow(row);
            if (!head || !phase.IsOpen(head)) {
                continue;
            }
            states[size_t(row)] = {TrendState::Green, anyPartner(*head, [&](const TTrend *other) {
                                       return phase.IsOpen(other);
                                   })};
        }
        return;
    }
    const int time = boundary(phase, location.Sub - 1);
    const auto stateOf = [&](const TTrend *head) {
        return head->Direction()->StepState(head, time, phase, next);
    };
    // Every shown head's state first; a partner's is then read at its row.
    for (int row = 0; row < rows; ++row) {
        if (const TTrend *head = m_project.HeadAtRow(row)) {
            states[size_t(row)].State = stateOf(head);
        }
    }
    const auto permissive = [&](const TTrend *head) {
        const int row = m_project.RowOfHead(head);
        // A partner without a row has no entry in states, so its state is worked out on the spot.
        const int state = row >= 0 ? states[size_t(row)].State : stateOf(head);
        return TrendState::isPermissive(state);
    };
    for (int row = 0; row < rows; ++row) {
        const TTrend *head = m_project.HeadAtRow(row);
        if (!head || !TrendState::isPermissive(states[size_t(row)].State)) {
            continue;
        }
        states[size_t(row)].Conflict = anyPartner(*head, [&](const TTrend *other) {
            return other->IsShown() && permissive(other);
        });
    }
}

int StepView::TrendStepState(const TPhase *phase, const TTrend *trend, int k) const
{
    Q_ASSERT(trend && trend->Direction());
    // Looked up before the k < 0 test, so a phase of no sequence is refused for its main step too,
    // where next goes unused.
    const TPhase *next = m_project.followingPhase(phase);
    if (k < 0) {
        return trend->Direction()->StepState(trend, -1, *phase, *phase);
    }
    return trend->Direction()->StepState(trend, boundary(*phase, k), *phase, *next);
}

QString StepView::StepNumberText(int step, bool expanded) const
{
    const StepLocation location = locate(step, expanded, -1, false);
    const QString suffix = location.CallBranch ? QStringLiteral("*") : QString();
    const auto number = [&](int value) {
        return QString::number(value) + suffix;
    };
    if (location.Sub == 0) {
        return number(location.Base + 1);
    }
    if (expanded) {
        return number(location.Base + location.Sub + 1);
    }
    const int n = location.Phase->StepTimes().Count();
    if (n == 1) {
        return number(location.Base + 2);
    }
    // With Base 4 and three StepTimes, the main step is 5, the expanded steps are 6 to 8 and the
    // collapsed transition reads 6…8; in the call branch both ends carry the star.
    return number(location.Base + 2) + QChar(0x2026) + number(location.Base + 1 + n);
}

QString StepView::StepPhaseText(int step, bool expanded) const
{
    const StepLocation location = locate(step, expanded, -1, false);
    if (location.Sub == 0) {
        // Call phases are numbered on from the working ones: after four working phases, the first
        // call phase shows 5.
        return QStringLiteral("Ф%1").arg(location.PhaseIndex + 1);
    }
    return QStringLiteral(">>");
}

QString StepView::CycleTimeText(int cycle) const
{
    const auto &work = m_project.WorkPhases();
    int total = 0;
    for (const TPhase *phase : work) {
        total += mainDuration(*phase, cycle) + phase->TransitionTime();
    }
    const int k = callPhaseCount(m_project);
    if (k < 1) {
        return QStringLiteral("%1 с").arg(total);
    }
    const auto &call = m_project.CallPhases();
    // The call branch swaps the last working phase's transition for the entry copy's. With total
    // 60, transitions of 5 and 7, and one call phase of 10 + 4, this gives 60 - 5 + 7 = 62, then
    // 76.
    int withCall = total - work.last()->TransitionTime() + call.first()->TransitionTime();
    for (int j = 1; j <= k; ++j) {
        const TPhase *phase = call.Items(j);
        withCall += mainDuration(*phase, cycle) + phase->TransitionTime();
    }
    return QStringLiteral("%1 с/%2 с").arg(total).arg(withCall);
}

} // namespace Rlg
