#pragma once

// CyclesPage: the cycles page (tsCycles) with its grid (dgCycles): the
// collapsed steps as columns, one row per cycle.
//
// A click on a header row above "Tmin" clears the row selection; from "Tmin"
// down it selects the row, and with the left button on a main step's column
// opens the in-place spin edit of the phase's minimum ("Tmin", 1 to
// MaxMinTime; the phase becomes the phases page's selection too) or of its
// duration in the row's cycle (the phase's minimum to 255); on a cycle's
// caption it opens the text box of the cycle's name (at most 40
// characters). The "Время" row shows the start times in the selected cycle,
// or at minimum durations while no cycle row is selected. The add command
// appends a cycle and selects it; the delete command deletes the selected
// cycle while no day plan entry chooses it, then selects the row that took
// its place, or the last one.
//
// The selected row (SelectedCycleRow) is the page's own state.

#include "ui/grid/gridpage.h"

namespace Rlg {

class CyclesGridModel;
class TPhase;

class CyclesPage : public GridPage
{
    Q_OBJECT

public:
    explicit CyclesPage(QWidget *parent = nullptr);

    void setProject(Project *project) override;

    bool canAdd() const override;
    bool canDelete() const override;
    QString addHint() const override;
    QString deleteHint() const override;
    bool add() override;
    bool remove() override;
    void relayout() override;

    // The grid row of the selected cycle (5 and more) or of "Tmin" (4), or -1.
    int SelectedCycleRow() const { return m_selectedRow; }
    // The index of the selected cycle, -1 while none (or "Tmin") is.
    int selectedCycle() const;
    // Selects the cycle's row (-1 or an index of no cycle: none).
    void selectCycle(int cycle);

    CyclesGridModel *gridModel() const { return m_model; }

signals:
    // A click on a phase's "Tmin" chose the phase for the phases page too.
    void phaseChosen(TPhase *phase);
    // The selection moved to another cycle (-1: none, or "Tmin").
    void cycleSelected(int cycle);

private:
    void onCellPressed(const QModelIndex &index, Qt::MouseButton button);
    void select(int row);
    void keepSelectionInRows();
    // After the grid's shape changed: fixed rows, spans, widths and the
    // selection.
    void showShape();
    void showSelection();
    void fitColumns();

    CyclesGridModel *m_model;
    int m_selectedRow = -1;
};

} // namespace Rlg
