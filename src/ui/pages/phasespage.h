#pragma once

// PhasesPage: the phases page (tsPhases) with its grid (dgPhases) and two
// buttons above it: btnShowDetails switches between the collapsed and the
// expanded view of the intermediate steps, btnEnableCallPhases switches the
// call branch on and off; each shows the caption of what it does next.
//
// A click on a column selects the phase whose main step it is (a caption or
// intermediate-step column clears the selection) and shows it on the scheme;
// with the left button the "Tmin" cell opens the in-place spin edit of the
// phase's minimum (1 to MaxMinTime) and a head's cell opens or closes that
// head in the phase when the head is editable. The add command inserts a copy
// of the selected phase before it while fewer than 12 phases exist, the
// delete command deletes it when the project allows and selects its
// neighbour.
//
// The page's selection (SelectedPhase; its column, SelectedStepColumn,
// follows from it) and the view mode (DetailsShown) are its own state; the
// call branch (CallSupport) is the project's. The scheme editor hears of the
// phase shown and of the call direction's rows through the signals; the
// window passes them on, and to the directions page.

#include "ui/grid/gridpage.h"

class QPushButton;

namespace Rlg {

class PhasesGridModel;
class TPhase;

class PhasesPage : public GridPage
{
    Q_OBJECT

public:
    explicit PhasesPage(QWidget *parent = nullptr);

    // The selection goes to the first working phase, the view collapses.
    void setProject(Project *project) override;

    bool canAdd() const override;
    bool canDelete() const override;
    QString addHint() const override;
    QString deleteHint() const override;
    bool add() override;
    bool remove() override;
    void relayout() override;
    // A finding of the check: its phase is selected and scrolled into view.
    void showStep(int phaseIndex, int step) override;

    TPhase *SelectedPhase() const { return m_selectedPhase; }
    // The grid column of the selected phase's main step, or -1.
    int SelectedStepColumn() const;
    bool DetailsShown() const;
    bool CallSupport() const;
    // Selects a phase chosen elsewhere (the cycles page), or none.
    void selectPhase(TPhase *phase);

    PhasesGridModel *gridModel() const { return m_model; }
    QPushButton *detailsButton() const { return m_detailsButton; }
    QPushButton *callButton() const { return m_callButton; }

signals:
    // The scheme editor is to show phase (null: none).
    void phaseShown(const TPhase *phase);
    // Switching call support on appended the call direction; row: its head's
    // row.
    void directionAdded(int row);
    // Switching call support off is about to remove the direction of the
    // head at row.
    void directionAboutToBeRemoved(int row);
    // Switching call support off removed the call directions.
    void directionsRemoved();

protected:
    QRect gridArea() const override;

private:
    void onCellPressed(const QModelIndex &index, Qt::MouseButton button);
    void toggleDetails();
    void toggleCallSupport();
    void showPhase(const TPhase *phase);
    // After the grid's shape changed: fixed rows, spans, widths, buttons and
    // the selection.
    void showShape();
    void showSelection();
    void scrollToSelection();
    void updateButtons();
    void placeButtons();
    void fitColumns();

    PhasesGridModel *m_model;
    QPushButton *m_detailsButton;
    QPushButton *m_callButton;
    TPhase *m_selectedPhase = nullptr;
    // What the scheme editor was last told to show.
    const TPhase *m_shownPhase = nullptr;
};

} // namespace Rlg
