#pragma once

// PhasesGridModel: the phases grid (dgPhases). The five header rows and the
// step columns of StepColumns (expanded or collapsed, as the page shows
// them), then one row per shown head of the project (grid row k + 5 for head
// row k): its name, and in each step what it shows (a picture stretched over
// the cell) with the conflict mark where it lets traffic through together
// with a head it conflicts with. A main step's cells take the grid's own
// colour.
//
// Every edit of the phases goes through this model and marks the project
// modified: a main step's minimum (int, 1 to MaxMinTime) and whether an
// editable head is open in a main step (bool) through setData, and the
// phases and the call branch through insertPhaseCopy, deletePhase and
// setCallSupport. An edit that may change the steps (and so the columns) is
// a reset. Rows follow the project as HeadRowsModel says, columns its steps.

#include "ui/pages/headrowsmodel.h"
#include "ui/pages/stepcolumns.h"

#include "core/model/headtypes.h"

#include <QIcon>

#include <array>

namespace Rlg {

class TPhase;
class TTrend;

class PhasesGridModel : public HeadRowsModel
{
    Q_OBJECT

public:
    static constexpr int HeaderRowCount = StepColumns::HeaderRowCount;

    explicit PhasesGridModel(QObject *parent = nullptr);

    const StepColumns &steps() const { return m_steps; }
    // The expanded view of the intermediate steps: a reset.
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);

    // The head of a grid row, or null for a header row.
    TTrend *headAt(int gridRow) const;

    // A copy of phase just before it (null at the phase limit); see
    // Project::InsertPhaseCopy.
    TPhase *insertPhaseCopy(TPhase *phase);
    // Deletes phase when the project allows it and returns the phase to
    // select next (Project::NeighbourPhase), or null.
    TPhase *deletePhase(TPhase *phase);

    // The call branch: on, a call direction (the call panel) is appended and
    // one call phase made of the last working phase with the call panel's
    // head open; off, every call direction is removed and with it the call
    // phases. Switching on is refused (false) while the phases are at their
    // limit, since the call phase would be one too many.
    bool canSwitchCallSupportOn() const;
    bool setCallSupport(bool on);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    // row: the row of the new call direction's head.
    void directionAdded(int row);
    // The direction of the head at row is about to be removed.
    void directionAboutToBeRemoved(int row);

protected:
    void readShape() override;
    bool isShapeCurrent() const override { return m_steps.isCurrent(); }

private:
    QVariant headData(const TTrend *head, int row, int column, int role) const;
    bool setMinTime(int column, const QVariant &value);
    bool setOpen(int row, int column, const QVariant &value);
    // Every cell changed its value (not the shape).
    void allDataChanged();
    // The first row of the last call direction, or -1.
    int callDirectionRow() const;

    StepColumns m_steps;
    bool m_expanded = false;
    // Kept, so that each picture is drawn once per size (Images).
    std::array<QIcon, TrendState::Closing + 1> m_stateIcons;
    QIcon m_conflictIcon;
};

} // namespace Rlg
