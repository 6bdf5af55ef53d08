/*
 * Supplies the header rows of a grid whose column 0 holds captions and whose further columns each
 * stand for one step of the project's cycle. read() takes a snapshot of the steps, their phases
 * and their branch, and the column lookups, fills and spans work from it. Texts and times are not
 * kept: headerData() asks the project for them on each call. After a change in the steps
 * isCurrent() turns false, and read() has to run again before the columns match the project.
 */
#include "ui/pages/stepcolumns.h"

#include "core/model/project.h"
#include "core/model/tphase.h"

#include <QFont>

namespace Rlg {

namespace {

// The first two fill the columns of working steps and of call branch steps; the third colours the
// phase text of a step that has a phase.
const QColor WorkFill(234, 255, 234);
const QColor CallFill(255, 255, 221);
const QColor MainStepTextColor(255, 0, 0);

QString rowCaption(int row)
{
    switch (row) {
    case StepColumns::CycleRow:
        return QStringLiteral("Цикл");
    case StepColumns::StepNumberRow:
        return QStringLiteral("Такт");
    case StepColumns::StartTimeRow:
        return QStringLiteral("Время");
    case StepColumns::PhaseRow:
        return QStringLiteral("Фазы");
    // MinTimeRow ends here too, but headerData() never asks for it: that caption comes from the
    // caller.
    default:
        return {};
    }
}

} // namespace

StepColumns::StepColumns(const QColor &captionFill)
    : m_captionFill(captionFill)
{}

// The working steps come first and the call branch follows. With 6 steps in total and 4 working,
// steps 0 to 3 get callBranch false, steps 4 and 5 true. A null project gives no steps.
std::vector<StepColumns::Step> StepColumns::stepsOf(const Project *project, bool expanded)
{
    std::vector<Step> steps;
    if (!project) {
        return steps;
    }
    const int total = project->TotalStepCount(expanded);
    const int work = project->WorkStepCount(expanded);
    steps.reserve(size_t(total));
    for (int step = 0; step < total; ++step) {
        steps.push_back({project->StepPhase(step, expanded), step >= work});
    }
    return steps;
}

void StepColumns::read(const Project *project, bool expanded)
{
    // Only the pointer is kept, so the project must outlive its use here: isCurrent() and
    // headerData() go back to it.
    m_project = project;
    m_expanded = expanded;
    m_steps = stepsOf(project, expanded);
    m_workSteps = project ? project->WorkStepCount(expanded) : 0;
}

// Builds the step list anew with the same expanded setting and compares it with the kept one. A
// changed duration alone is not noticed, and need not be, as durations are read live.
bool StepColumns::isCurrent() const
{
    return m_steps == stepsOf(m_project, m_expanded);
}

TPhase *StepColumns::phaseAt(int column) const
{
    const int step = stepOf(column);
    // Null has two meanings here: the column is no step, or its step has no phase.
    return step < 0 ? nullptr : m_steps[size_t(step)].phase;
}

int StepColumns::columnOf(const TPhase *phase) const
{
    // Without this check a null phase would match the first step that has none.
    if (!phase) {
        return -1;
    }
    for (size_t step = 0; step < m_steps.size(); ++step) {
        // The first match wins, so a phase that fills several steps is found at its leftmost
        // column. Step 0 stands in column 1.
        if (m_steps[step].phase == phase) {
            return int(step) + 1;
        }
    }
    return -1;
}

QColor StepColumns::fill(int column) const
{
    const int step = stepOf(column);
    if (step < 0) {
        return m_captionFill;
    }
    return m_steps[size_t(step)].callBranch ? CallFill : WorkFill;
}

QList<GridSpan> StepColumns::spans() const
{
    if (m_steps.empty()) {
        return {};
    }
    const int work = m_workSteps;
    // With 6 steps and 4 working ones, the first span starts at column 1 and is 4 wide, the second
    // starts at column 5 and is 2 wide. Without call steps there is just the first.
    const int call = int(m_steps.size()) - work;
    QList<GridSpan> spans{{CycleRow, 1, 1, work}};
    if (call > 0) {
        spans.append({CycleRow, 1 + work, 1, call});
    }
    return spans;
}

QVariant StepColumns::headerData(
    int row, int column, int role, int startCycle, const QString &minTimeCaption) const
{
    if (column == 0) {
        switch (role) {
        case Qt::DisplayRole:
            return row == MinTimeRow ? minTimeCaption : rowCaption(row);
        case Qt::BackgroundRole:
            return m_captionFill;
        default:
            return {};
        }
    }
    const int step = stepOf(column);
    if (step < 0) {
        return {};
    }
    // A column with a step means the steps were read from a project, so the pointer is not null
    // here.
    const Project &project = *m_project;
    const TPhase *phase = m_steps[size_t(step)].phase;
    const bool main = phase != nullptr;
    switch (role) {
    case Qt::DisplayRole:
        switch (row) {
        case CycleRow:
            // The anchors of the two spans.
            if (column == 1) {
                return QStringLiteral("Рабочий");
            }
            // The column must equal the start of the second span in spans(): 5 when there are 4
            // working steps. Other columns of the row give an empty text.
            return column == m_workSteps + 1 ? QStringLiteral("ТВП") : QString();
        case StepNumberRow:
            return project.StepNumberText(step, m_expanded);
        case StartTimeRow:
            return QString::number(project.StepStartTime(step, m_expanded, startCycle));
        case PhaseRow:
            return project.StepPhaseText(step, m_expanded);
        case MinTimeRow:
            // Display shows the step's duration, while the edit role below hands the editor the
            // phase's minimum time; a step without a phase shows a duration but offers nothing to
            // edit.
            return QString::number(project.StepDuration(step, m_expanded));
        default:
            return {};
        }
    case Qt::EditRole:
        if (row == MinTimeRow && main) {
            return int(phase->MinTime());
        }
        return {};
    case Qt::FontRole:
        if (row == StepNumberRow || row == StartTimeRow) {
            return stepFont();
        }
        return {};
    case Qt::ForegroundRole:
        if (row == PhaseRow && main) {
            return MainStepTextColor;
        }
        return {};
    case Qt::BackgroundRole:
        if (row == MinTimeRow && main) {
            // No fill is given for the cells that headerFlags() makes editable, so the view's own
            // background shows there.
            return {};
        }
        return fill(column);
    default:
        return {};
    }
}

Qt::ItemFlags StepColumns::headerFlags(int row, int column) const
{
    // Cells of this row are merged by spans(), and they can't be selected.
    if (row == CycleRow) {
        return Qt::ItemIsEnabled;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (row == MinTimeRow && isMainStep(column)) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

QFont StepColumns::stepFont()
{
    // Only the family and the weight are set: the size is the grid's.
    QFont font;
    font.setFamilies({QStringLiteral("Courier New")});
    // The hint steers Qt to another typewriter face where the named family is not installed.
    font.setStyleHint(QFont::TypeWriter);
    font.setBold(true);
    return font;
}

QStringList StepColumns::rowTexts(int row, int startCycle) const
{
    QStringList texts;
    // The caption column is skipped, so text 0 belongs to step 0; that is also why an empty
    // minimum time caption can be passed.
    for (int column = 1; column < columnCount(); ++column) {
        texts << headerData(row, column, Qt::DisplayRole, startCycle, {}).toString();
    }
    return texts;
}

QString StepColumns::minTimeMergeKey(const Project &project, const TPhase *phase)
{
    // The index is taken from the unexpanded steps, so a phase has the same key in both views:
    // index 2 gives "phase min time 2".
    return QStringLiteral("phase min time %1").arg(project.PhaseStepIndex(phase, false));
}

} // namespace Rlg
