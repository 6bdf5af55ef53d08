#pragma once

// CyclesGridModel: the cycles grid (dgCycles). The five header rows and the
// step columns of StepColumns in the collapsed view ("Tmin" captioned with
// the cycle time at minimum durations), then one row per cycle (grid row
// d + 5 for cycle d): its caption (name, number and cycle time, with the
// anchor picture while a day plan entry chooses it) and its main steps'
// durations; an intermediate step's cell shows the transition's duration.
// The "Время" row shows the start times in one cycle, or at minimum
// durations (setStartTimeCycle).
//
// Every edit of the cycles goes through this model and marks the project
// modified: through setData a main step's minimum (int, 1 to MaxMinTime), a
// main step's duration in a cycle (int, the phase's minimum to 255) and a
// cycle's name (at most 40 characters); newCycle and deleteCycle. The rows
// and columns are the project's cycles and steps as they were when last
// read; after changes elsewhere the model is not current until refresh().
// The project is not owned.

#include "ui/pages/stepcolumns.h"

#include <QAbstractTableModel>
#include <QIcon>

namespace Rlg {

class TCycle;

class CyclesGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int HeaderRowCount = StepColumns::HeaderRowCount;
    static constexpr int MaxDuration = 255;
    // Design pixels between the anchor picture and the caption's right edge.
    static constexpr int AnchorMargin = 3;

    explicit CyclesGridModel(QObject *parent = nullptr);

    Project *project() const { return m_project; }
    // Shows another project (or none): a reset.
    void setProject(Project *project);
    // Reads the project's cycles and steps again: a reset.
    void refresh();
    bool isCurrent() const;

    const StepColumns &steps() const { return m_steps; }
    // The cycle of a grid row, -1 for a header row.
    int cycleAt(int gridRow) const;
    // The cycle whose start times the "Время" row shows; -1: minimum
    // durations.
    int startTimeCycle() const { return m_startTimeCycle; }
    void setStartTimeCycle(int cycle);

    // Appends a cycle ("Новый цикл") and returns its grid row.
    int newCycle();
    // Deletes the cycle of a grid row when no day plan entry chooses it: a
    // reset, since the later cycles are renumbered.
    bool deleteCycle(int gridRow);
    // Whether the cycle of a grid row exists and no day plan entry chooses
    // it.
    bool canDeleteCycle(int gridRow) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QVariant cycleData(int cycle, int column, int role) const;
    TCycle *cycleOfRow(int gridRow) const;
    void allDataChanged();

    Project *m_project = nullptr;
    StepColumns m_steps;
    // Kept, so that it is drawn once per size (Images).
    QIcon m_anchorIcon;
    int m_cycles = 0;
    int m_startTimeCycle = -1;
};

} // namespace Rlg
