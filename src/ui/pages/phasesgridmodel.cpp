/*
 * Answers the phases grid from live project queries and turns its edits into project changes.
 * StepColumns supplies the header rows and the mapping from columns to steps and phases, and the
 * model fills the head rows below them. An edit that can alter the columns runs inside
 * resetAround(), and Edited() is called only after the reset has closed, when rows and columns
 * match the project again. setData() admits only cells that flags() marks editable, and the two
 * setters behind it rely on that for a valid phase and head.
 */
#include "ui/pages/phasesgridmodel.h"

#include "ui/grid/gridroles.h"
#include "ui/images.h"

#include "core/model/project.h"
#include "core/model/tphase.h"
#include "core/model/ttrend.h"
#include "core/model/ttrendgroup.h"
#include "core/rlgerror.h"

namespace Rlg {

namespace {

const QColor CaptionFill(234, 234, 255);

} // namespace

PhasesGridModel::PhasesGridModel(QObject *parent)
    : HeadRowsModel(parent)
    , m_steps(CaptionFill)
    , m_conflictIcon(Images::conflictIcon())
{
    // The position in the array is the state code itself, which lets headData() use the result of
    // StepTrendState() as an index.
    for (size_t code = 0; code < m_stateIcons.size(); ++code) {
        m_stateIcons[code] = Images::stateIcon(int(code));
    }
}

void PhasesGridModel::readShape()
{
    m_steps.read(project(), m_expanded);
}

void PhasesGridModel::setExpanded(bool expanded)
{
    if (expanded == m_expanded) {
        return;
    }
    // The flag has to change inside the reset: resetAround() calls readShape() straight after the
    // change, and that builds the columns from the flag.
    resetAround([&] { m_expanded = expanded; });
}

TTrend *PhasesGridModel::headAt(int gridRow) const
{
    // The upper bound is the row count the views know, not the project's present one. With 5
    // header rows and 3 heads, grid rows 5 to 7 map to head rows 0 to 2.
    if (!project() || gridRow < HeaderRowCount || gridRow >= HeaderRowCount + headRowCount()) {
        return nullptr;
    }
    return project()->HeadAtRow(gridRow - HeaderRowCount);
}

TPhase *PhasesGridModel::insertPhaseCopy(TPhase *phase)
{
    if (!project() || !phase || project()->PhaseCount() >= Project::MaxPhaseCount) {
        return nullptr;
    }
    TPhase *copy = nullptr;
    resetAround([&] { copy = project()->InsertPhaseCopy(phase); });
    if (copy) {
        project()->Edited(QStringLiteral("Новая фаза"));
    }
    return copy;
}

TPhase *PhasesGridModel::deletePhase(TPhase *phase)
{
    if (!project() || !project()->CanDeletePhase(phase)) {
        return nullptr;
    }
    // Asked before the deletion, while the phase still has a place among its neighbours.
    TPhase *neighbour = project()->NeighbourPhase(phase);
    resetAround([&] { project()->DeletePhase(phase); });
    project()->Edited(QStringLiteral("Удалить фазу"));
    return neighbour;
}

bool PhasesGridModel::canSwitchCallSupportOn() const
{
    // The phase limit is the project's own rule.
    return project() && !project()->CallPhasesEnabled() && project()->canEnableCallPhases();
}

// Needs a project; setCallSupport() has checked for one before it calls this. The type of a
// direction's first head decides whether it is a call direction.
int PhasesGridModel::callDirectionRow() const
{
    const auto &directions = project()->Directions();
    for (int i = directions.Count() - 1; i >= 0; --i) {
        const TTrendGroup *direction = directions.Items(i);
        if (direction->Head(0)->HeadType() == CallHeadType) {
            return project()->RowOfHead(direction->Head(0));
        }
    }
    return -1;
}

bool PhasesGridModel::setCallSupport(bool on)
{
    if (!project() || on == project()->CallPhasesEnabled()) {
        return false;
    }
    if (on && !canSwitchCallSupportOn()) {
        return false;
    }
    if (on) {
        int row = -1;
        resetAround([&] {
            // The direction comes first because the call phase made by the next call opens the
            // call panel's head, which must exist by then.
            row = project()->AddDirection(CallHeadType);
            project()->SetCallPhasesEnabled(true);
        });
        project()->Edited(QStringLiteral("Включить поддержку ТВП"));
        // Sent after the reset has closed, so a receiver finds the new row in the model as well as
        // in the project.
        emit directionAdded(row);
        return true;
    }
    // Every call panel goes, the last one first; a direction added after it
    // stays.
    resetAround([&] {
        // The search starts afresh after each deletion, so no row number is kept across a change
        // of the rows. The signal goes out inside the open reset, with the head still in the
        // project but the model not yet up to date.
        for (int row = callDirectionRow(); row >= 0; row = callDirectionRow()) {
            emit directionAboutToBeRemoved(row);
            project()->DeleteDirectionAtRow(row);
        }
        project()->SetCallPhasesEnabled(false);
    });
    project()->Edited(QStringLiteral("Отключить поддержку ТВП"));
    return true;
}

int PhasesGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : HeaderRowCount + headRowCount();
}

int PhasesGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_steps.columnCount();
}

QVariant PhasesGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid()) {
        return {};
    }
    try {
        if (index.row() < HeaderRowCount) {
            return m_steps.headerData(index.row(), index.column(), role, -1, QStringLiteral("Tmin"));
        }
        const TTrend *head = headAt(index.row());
        return head ? headData(head, index.row(), index.column(), role) : QVariant();
    } catch (const RlgError &) {
        // A step the project no longer has (changed behind the model's
        // back, until the page reads it again) shows nothing.
        return {};
    }
}

QVariant PhasesGridModel::headData(const TTrend *head, int row, int column, int role) const
{
    const int headRow = row - HeaderRowCount;
    if (column == 0) {
        switch (role) {
        case Qt::DisplayRole:
            return project()->HeadName(headRow);
        case Qt::BackgroundRole:
            return m_steps.fill(0);
        default:
            return {};
        }
    }
    const int step = m_steps.stepOf(column);
    if (step < 0) {
        return {};
    }
    const bool expanded = m_steps.isExpanded();
    switch (role) {
    case GridRole::StretchedImageRole: {
        const int state = project()->StepTrendState(step, headRow, expanded);
        // The sign is tested before the cast, since a negative state would turn into a huge
        // unsigned index. A state outside the array or without a picture leaves the cell blank.
        if (state < 0 || size_t(state) >= m_stateIcons.size()
            || m_stateIcons[size_t(state)].isNull()) {
            return {};
        }
        return m_stateIcons[size_t(state)];
    }
    case Qt::DecorationRole:
        return project()->StepConflict(step, headRow, expanded) ? QVariant(m_conflictIcon)
                                                                : QVariant();
    case Qt::BackgroundRole:
        return m_steps.isMainStep(column) ? QVariant() : QVariant(m_steps.fill(column));
    case Qt::EditRole:
        // A main step answers true or false; a step without a phase gives an invalid value, which
        // is not the same as closed.
        if (const TPhase *phase = m_steps.phaseAt(column)) {
            return phase->IsOpen(head);
        }
        return {};
    default:
        return {};
    }
}

bool PhasesGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable)) {
        return false;
    }
    if (index.row() == StepColumns::MinTimeRow) {
        return setMinTime(index.column(), value);
    }
    return setOpen(index.row(), index.column(), value);
}

bool PhasesGridModel::setMinTime(int column, const QVariant &value)
{
    TPhase *phase = m_steps.phaseAt(column);
    bool ok = false;
    const int seconds = value.toInt(&ok);
    // The range is checked before the narrowing to quint8, where an unchecked 256 would become 0.
    // With a maximum of 20, both 0 and 21 are refused and the old time stays.
    if (!ok || seconds < 1 || seconds > phase->MaxMinTime()) {
        return false;
    }
    phase->SetMinTime(quint8(seconds));
    // Typing into one phase's time is one step, on this page or the cycles'.
    project()->Edited(QStringLiteral("Изменить длительность"),
                      StepColumns::minTimeMergeKey(*project(), phase));
    // The later steps' start times move with it.
    allDataChanged();
    return true;
}

bool PhasesGridModel::setOpen(int row, int column, const QVariant &value)
{
    // Only a real bool is accepted, because QVariant would also convert numbers and most texts to
    // true.
    if (value.userType() != QMetaType::Bool) {
        return false;
    }
    TPhase *phase = m_steps.phaseAt(column);
    TTrend *head = headAt(row);
    // Setting the state a head already has counts as success but causes no reset and records no
    // edit.
    if (phase->IsOpen(head) != value.toBool()) {
        // The transitions into and out of the phase may gain or lose steps.
        resetAround([&] { phase->SetOpen(head, value.toBool()); });
        project()->Edited(value.toBool() ? QStringLiteral("Открыть направление")
                                         : QStringLiteral("Закрыть направление"));
    }
    return true;
}

void PhasesGridModel::allDataChanged()
{
    // Without columns index(0, 0) would be invalid, and dataChanged() needs a valid range.
    if (rowCount() > 0 && columnCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
}

Qt::ItemFlags PhasesGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    if (index.row() < HeaderRowCount) {
        return m_steps.headerFlags(index.row(), index.column());
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const TTrend *head = headAt(index.row());
    if (head && head->IsEditable() && m_steps.isMainStep(index.column())) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

} // namespace Rlg
