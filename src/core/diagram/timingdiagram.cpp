/*
 * Builds the diagram from a project's expanded steps and answers questions about states and bars.
 * build first collects the steps and the lengths of both branches, then the rows that have a head,
 * and last merges each row's step states into bars through addStep. Working steps and call branch
 * steps go to separate bar lists, which barAt later searches by second.
 */
#include "core/diagram/timingdiagram.h"

#include "core/model/project.h"
#include "core/rlgerror.h"

#include <algorithm>

namespace Rlg {

namespace {

// Appends one step of a head to its bars, lengthening the last bar when the
// head keeps its state and its conflict mark.
void addStep(std::vector<DiagramBar> &bars, const DiagramBar &step)
{
    if (!bars.empty()) {
        DiagramBar &last = bars.back();
        // Steps 0 to 10 and 10 to 15 in the same state become one bar of length 15. The check that
        // they touch keeps a gap in time from being swallowed.
        if (last.State == step.State && last.Conflict == step.Conflict && last.end() == step.Start) {
            last.Length += step.Length;
            return;
        }
    }
    bars.push_back(step);
}

} // namespace

TimingDiagram TimingDiagram::build(const Project &project, int cycle)
{
    // -1 is let through as the request for minimum durations, which is why every later use of
    // cycle as an index is guarded by a test for a negative value.
    if (cycle < -1 || cycle >= project.CycleCount()) {
        throw RlgError(QStringLiteral("Нет цикла с номером %1").arg(cycle + 1));
    }
    TimingDiagram diagram;
    diagram.Cycle = cycle;
    diagram.Title = cycle < 0
                        ? QStringLiteral("Минимальные длительности: %1")
                              .arg(project.CycleTimeText(cycle))
                        : QStringLiteral("Цикл %1 «%2»: %3")
                              .arg(cycle + 1)
                              .arg(project.CycleByIndex(cycle)->Name, project.CycleTimeText(cycle));
    const int workSteps = project.WorkStepCount(true);
    const int totalSteps = project.TotalStepCount(true);
    // The expanded sequence holds the working steps first and the call branch after them, so the
    // branch exists exactly when the total is larger.
    diagram.HasCallBranch = totalSteps > workSteps;

    diagram.Steps.reserve(size_t(totalSteps));
    for (int step = 0; step < totalSteps; ++step) {
        DiagramStep s;
        s.Step = step;
        s.Start = project.StepStartTime(step, true, cycle);
        s.Length = cycle < 0 ? project.StepDuration(step, true)
                             : project.StepCycleDuration(step, cycle, true);
        s.Number = project.StepNumberText(step, true);
        if (project.IsPhaseStep(step, true)) {
            s.Phase = project.StepPhaseText(step, true);
        }
        s.CallBranch = step >= workSteps;
        if (s.CallBranch) {
            // Only the first call step sets CallStart, while CallEnd grows with each one. If the
            // working steps end at 60 and call steps run 50 to 55 and 55 to 63, CallStart is 50,
            // CallEnd 63 and CycleLength stays 60.
            diagram.CallStart = step == workSteps ? s.Start : diagram.CallStart;
            diagram.CallEnd = std::max(diagram.CallEnd, s.Start + s.Length);
        } else {
            diagram.CycleLength = std::max(diagram.CycleLength, s.Start + s.Length);
        }
        diagram.Steps.push_back(std::move(s));
    }

    for (int row = 0; row < project.RowCount(); ++row) {
        // Rows without a head are skipped, so an index into Rows is not a project row. With heads
        // at project rows 0 and 2, Rows[1].Row is 2, and the lookup into stepStates below relies
        // on that number.
        if (project.HeadAtRow(row) != nullptr) {
            DiagramRow r;
            r.Row = row;
            r.Name = project.HeadName(row);
            diagram.Rows.push_back(std::move(r));
        }
    }
    // Step by step, every row at once; then row by row, the bars gathered
    // in lists every row reuses and copied out at their size: one
    // allocation per list of each of the hundreds of rows a large project
    // shows instead of one per doubling.
    const size_t rowCount = diagram.Rows.size();
    std::vector<RowStepState> stepStates;
    // A flat table with one block of rowCount entries per step: with 10 rows, step 2 and row 3 are
    // at index 23. The filling and the reading loop must use the same formula.
    std::vector<RowStepState> states(diagram.Steps.size() * rowCount);
    for (size_t step = 0; step < diagram.Steps.size(); ++step) {
        project.StepRowStates(diagram.Steps[step].Step, true, stepStates);
        for (size_t row = 0; row < rowCount; ++row) {
            states[step * rowCount + row] = stepStates[size_t(diagram.Rows[row].Row)];
        }
    }
    std::vector<DiagramBar> bars;
    std::vector<DiagramBar> callBars;
    for (size_t row = 0; row < rowCount; ++row) {
        bars.clear();
        callBars.clear();
        for (size_t step = 0; step < diagram.Steps.size(); ++step) {
            const DiagramStep &s = diagram.Steps[step];
            const RowStepState &state = states[step * rowCount + row];
            addStep(s.CallBranch ? callBars : bars,
                    DiagramBar{state.State, s.Start, s.Length, state.Conflict});
        }
        diagram.Rows[row].Bars.assign(bars.begin(), bars.end());
        diagram.Rows[row].CallBars.assign(callBars.begin(), callBars.end());
    }
    return diagram;
}

QString TimingDiagram::stateName(int state)
{
    switch (state) {
    case 0:
    case 1:
        return QStringLiteral("Зеленый");
    case 2:
        return QStringLiteral("Зеленый мигающий");
    case 3:
        return QStringLiteral("Желтый");
    case 4:
        return QStringLiteral("Опережающий красный");
    case 7:
        return QStringLiteral("Красный с желтым");
    case 8:
        return QStringLiteral("Опережающий зеленый");
    // Takes 6 and every code not listed, matching the red default of DiagramColors::stateColor.
    default:
        return QStringLiteral("Красный");
    }
}

bool TimingDiagram::isPermissive(int state)
{
    return state == 0 || state == 1 || state == 2 || state == 8;
}

// second counts from the start of the cycle in the call branch as well. The pointer leads into
// Rows, so it is valid only while those lists are left unchanged.
const DiagramBar *TimingDiagram::barAt(int rowIndex, bool callBranch, int second) const
{
    if (rowIndex < 0 || rowIndex >= int(Rows.size())) {
        return nullptr;
    }
    const std::vector<DiagramBar> &bars = callBranch ? Rows[size_t(rowIndex)].CallBars
                                                     : Rows[size_t(rowIndex)].Bars;
    // Finds the first bar starting after second, so the one before it is the only candidate. This
    // needs the bars sorted by Start, the order in which build appends them. With bars 0 to 10 and
    // 10 to 14, second 10 picks the latter.
    const auto it = std::upper_bound(bars.begin(),
                                     bars.end(),
                                     second,
                                     [](int t, const DiagramBar &bar) { return t < bar.Start; });
    if (it == bars.begin()) {
        return nullptr;
    }
    const DiagramBar &bar = *(it - 1);
    // A bar's end is exclusive: in a list whose last bar is 10 to 14, second 14 gives null.
    return second < bar.end() ? &bar : nullptr;
}

} // namespace Rlg
