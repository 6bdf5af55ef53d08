/*
 * Shows cycles as a table whose top rows are answered by StepColumns and whose other rows are read
 * from the project, one per cycle. The row count in m_cycles and the columns in m_steps are a
 * snapshot taken by setProject(); isCurrent() compares it with the project and refresh() takes it
 * again. Edits pass flags(), then a range check, then the project, and are reported through
 * Edited(). newCycle() and deleteCycle() update the cycle count themselves while the view is being
 * notified.
 */
#include "ui/pages/cyclesgridmodel.h"

#include "ui/grid/gridroles.h"
#include "ui/images.h"

#include "core/model/project.h"
#include "core/model/tcycle.h"
#include "core/model/tphase.h"
#include "core/rlgerror.h"

namespace Rlg {

namespace {

const QColor CaptionFill(239, 234, 255);

} // namespace

CyclesGridModel::CyclesGridModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_steps(CaptionFill)
    , m_anchorIcon(Images::anchorIcon(Images::Anchor::UsedPlan))
{}

void CyclesGridModel::setProject(Project *project)
{
    beginResetModel();
    m_project = project;
    m_cycles = project ? project->CycleCount() : 0;
    m_steps.read(project, false);
    // The chosen cycle survives a reread while it still exists: with three cycles 2 is kept and 3
    // becomes -1. Without a project the count is 0, so it is cleared too.
    if (m_startTimeCycle >= m_cycles) {
        m_startTimeCycle = -1;
    }
    endResetModel();
}

void CyclesGridModel::refresh()
{
    setProject(m_project);
}

// Without a project there is nothing to reread, so the model counts as current.
bool CyclesGridModel::isCurrent() const
{
    return !m_project || (m_cycles == m_project->CycleCount() && m_steps.isCurrent());
}

// Tested against both the snapshot and the project's present count, so a row whose cycle was
// removed elsewhere gives -1. With five header rows, grid row 7 is cycle 2.
int CyclesGridModel::cycleAt(int gridRow) const
{
    if (!m_project || gridRow < HeaderRowCount || gridRow >= HeaderRowCount + m_cycles
        || gridRow - HeaderRowCount >= m_project->CycleCount()) {
        return -1;
    }
    return gridRow - HeaderRowCount;
}

TCycle *CyclesGridModel::cycleOfRow(int gridRow) const
{
    const int cycle = cycleAt(gridRow);
    return cycle < 0 ? nullptr : m_project->CycleByIndex(cycle);
}

void CyclesGridModel::setStartTimeCycle(int cycle)
{
    if (cycle >= m_cycles) {
        cycle = -1;
    }
    if (cycle == m_startTimeCycle) {
        return;
    }
    // Only the start time row depends on this choice, so only that row is repainted.
    m_startTimeCycle = cycle;
    emit dataChanged(index(StepColumns::StartTimeRow, 0),
                     index(StepColumns::StartTimeRow, columnCount() - 1));
}

int CyclesGridModel::newCycle()
{
    // With three cycles the new row is 5 + 3 = 8; the return value, computed after the count has
    // grown, is the same 8.
    beginInsertRows({}, HeaderRowCount + m_cycles, HeaderRowCount + m_cycles);
    m_project->NewCycle();
    // rowCount() answers from m_cycles, so it must grow before endInsertRows(), when views ask
    // again.
    ++m_cycles;
    endInsertRows();
    m_project->Edited(QStringLiteral("Новый цикл"));
    return HeaderRowCount + m_cycles - 1;
}

// A header row has no cycle and so gives false.
bool CyclesGridModel::canDeleteCycle(int gridRow) const
{
    const TCycle *cycle = cycleOfRow(gridRow);
    return cycle && cycle->UseCount() == 0;
}

bool CyclesGridModel::deleteCycle(int gridRow)
{
    if (!canDeleteCycle(gridRow)) {
        return false;
    }
    const int cycle = cycleAt(gridRow);
    // The later cycles are renumbered, so every caption below may change.
    beginResetModel();
    m_project->DeleteCycle(cycle);
    m_cycles = m_project->CycleCount();
    // The start time choice follows its cycle to the new number: after deleting cycle 1, a choice
    // of 1 becomes -1, 3 becomes 2, and 0 or -1 stays.
    if (m_startTimeCycle == cycle) {
        m_startTimeCycle = -1;
    } else if (m_startTimeCycle > cycle) {
        --m_startTimeCycle;
    }
    endResetModel();
    // Reported after the reset has ended, when rows and project agree again.
    m_project->Edited(QStringLiteral("Удалить цикл"));
    return true;
}

int CyclesGridModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : HeaderRowCount + m_cycles;
}

int CyclesGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_steps.columnCount();
}

QVariant CyclesGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_project) {
        return {};
    }
    try {
        if (index.row() < HeaderRowCount) {
            // The caption is built for one cell only; every other header cell passes an empty
            // string.
            const QString minTimeCaption
                = index.row() == StepColumns::MinTimeRow && index.column() == 0
                      ? QStringLiteral("Tmin (%1)").arg(m_project->CycleTimeText(-1))
                      : QString();
            return m_steps.headerData(index.row(),
                                      index.column(),
                                      role,
                                      m_startTimeCycle,
                                      minTimeCaption);
        }
        const int cycle = cycleAt(index.row());
        return cycle < 0 ? QVariant() : cycleData(cycle, index.column(), role);
    } catch (const RlgError &) {
        // A step the project no longer has (changed behind the model's
        // back, until the page reads it again) shows nothing.
        return {};
    }
}

QVariant CyclesGridModel::cycleData(int cycle, int column, int role) const
{
    const TCycle *target = m_project->CycleByIndex(cycle);
    if (column == 0) {
        switch (role) {
        case Qt::DisplayRole:
            // The number shown counts from 1, so cycle 0 reads "#1".
            return QStringLiteral("%1 (#%2) (%3)")
                .arg(target->Name)
                .arg(cycle + 1)
                .arg(m_project->CycleTimeText(cycle));
        case Qt::EditRole:
            // The bare name, so that the number and time of the caption never enter the editor and
            // come back through setData().
            return target->Name;
        case Qt::DecorationRole:
            return target->UseCount() > 0 ? QVariant(m_anchorIcon) : QVariant();
        case GridRole::ImageMarginRole:
            return target->UseCount() > 0 ? QVariant(AnchorMargin) : QVariant();
        default:
            // On the grid's own colour.
            return {};
        }
    }
    const int step = m_steps.stepOf(column);
    if (step < 0) {
        return {};
    }
    // Null marks a step without a phase of its own: it still displays a duration, but has no edit
    // value and takes the column's fill.
    const TPhase *phase = m_steps.phaseAt(column);
    switch (role) {
    case Qt::DisplayRole:
        return QString::number(m_project->StepCycleDuration(step, cycle, false));
    case Qt::EditRole:
        return phase ? QVariant(int(phase->CycleTime(cycle))) : QVariant();
    case Qt::BackgroundRole:
        return phase ? QVariant() : QVariant(m_steps.fill(column));
    default:
        return {};
    }
}

bool CyclesGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // flags() is the gate for everything below. The phase is used further down without a null
    // test, so a step cell may be editable only if its column has a phase.
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable)) {
        return false;
    }
    const int row = index.row();
    const int column = index.column();
    if (column == 0) {
        if (value.userType() != QMetaType::QString) {
            return false;
        }
        const QString name = value.toString();
        // A name that is too long is refused whole, not cut; an empty one is accepted.
        if (name.size() > Project::MaxNameLength) {
            return false;
        }
        cycleOfRow(row)->Name = name;
        // Typing a name is one step.
        m_project->Edited(QStringLiteral("Изменить название цикла"),
                          QStringLiteral("cycle name %1").arg(cycleAt(row)));
        // No other cell shows the name, so one cell is enough here.
        emit dataChanged(index, index);
        return true;
    }
    TPhase *phase = m_steps.phaseAt(column);
    bool ok = false;
    const int seconds = value.toInt(&ok);
    if (!ok) {
        return false;
    }
    if (row == StepColumns::MinTimeRow) {
        if (seconds < 1 || seconds > phase->MaxMinTime()) {
            return false;
        }
        phase->SetMinTime(quint8(seconds));
        m_project->Edited(QStringLiteral("Изменить длительность"),
                          StepColumns::minTimeMergeKey(*m_project, phase));
    } else {
        // The upper limit is the largest value quint8 holds, so the cast below loses nothing. With
        // a minimum of 10, 9 is refused while 10 and 255 are accepted.
        if (seconds < phase->MinTime() || seconds > MaxDuration) {
            return false;
        }
        // The merge key names both cycle and step, so edits of two different cells remain separate
        // steps.
        phase->SetCycleTime(cycleAt(row), quint8(seconds));
        // Typing into one cell is one step.
        m_project->Edited(QStringLiteral("Изменить длительность"),
                          QStringLiteral("cycle time %1 %2")
                              .arg(cycleAt(row))
                              .arg(m_project->PhaseStepIndex(phase, false)));
    }
    // Durations, start times and cycle times all follow.
    allDataChanged();
    return true;
}

// The grid keeps its shape, so the cells are repainted without a reset, which would drop the
// view's selection.
void CyclesGridModel::allDataChanged()
{
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

Qt::ItemFlags CyclesGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    if (index.row() < HeaderRowCount) {
        return m_steps.headerFlags(index.row(), index.column());
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A row whose cycle is gone from the project can still be selected but not edited.
    if (cycleAt(index.row()) >= 0 && (index.column() == 0 || m_steps.isMainStep(index.column()))) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

} // namespace Rlg
