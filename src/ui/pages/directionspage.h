#pragma once

// DirectionsPage: the directions page (tsTrends) with its grid (dgTrends).
// A click selects the head's row and, where the cell applies, its cell; with
// the left button an output cell opens the output-choice menu at its
// lower-left corner, a monitoring cell switches, a timing cell opens the
// in-place spin edit. The add command offers the kinds of a new direction
// (PopupAddTrends) while an output is free; the delete command deletes the
// selected head's direction when that head is editable.
//
// The page's selection (SelectedTrendRow, SelectedTrendColumn) is its own
// state; the grid's selection model shows it. The scheme editor hears of
// every click (headRowFocused), of new directions and of deleted ones
// through the signals; the window passes them on.

#include "ui/grid/gridpage.h"

namespace Rlg {

class ControllerMenus;
class DirectionsGridModel;
class MenuStyle;
struct TControllerOutput;

class DirectionsPage : public GridPage
{
    Q_OBJECT

public:
    explicit DirectionsPage(MenuStyle *menuStyle, QWidget *parent = nullptr);

    void setProject(Project *project) override;
    // The menus listing the controllers; the output-choice menu comes from
    // there.
    void setControllerMenus(ControllerMenus *menus);

    bool canAdd() const override;
    bool canDelete() const override;
    QString addHint() const override;
    QString deleteHint() const override;
    bool add() override;
    bool remove() override;
    void relayout() override;

    // The grid row of the selected head (2 or more), or -1.
    int SelectedTrendRow() const { return m_selectedRow; }
    // The selected cell's column (a cell that applies), or -1.
    int SelectedTrendColumn() const { return m_selectedColumn; }
    // Selects the grid row of head row (for the scheme editor).
    void SelectHeadRow(int row);
    // Directions came or went elsewhere (call support on the phases page):
    // the grid reads them again, and the selection moves to the last row
    // when it now lies beyond it (or goes when no direction is left).
    void directionsChanged();

    DirectionsGridModel *gridModel() const { return m_model; }
    QMenu *addMenu() const { return m_addMenu; }

signals:
    // row: the head row of the new direction's first head.
    void directionAdded(int row);
    // The direction of the head at row is about to be deleted.
    void directionAboutToBeRemoved(int row);
    // A click selected this head row (-1: a header row, nothing selected).
    void headRowFocused(int row);

private:
    void onCellPressed(const QModelIndex &index, Qt::MouseButton button);
    void onOutputChosen(TControllerOutput *output);
    void addDirectionOfKind(int headType);
    void select(int row, int column);
    void keepSelectionInRows();
    void showSelection();
    void fitColumns();

    DirectionsGridModel *m_model;
    QMenu *m_addMenu;
    ControllerMenus *m_controllerMenus = nullptr;
    int m_selectedRow = -1;
    int m_selectedColumn = -1;
};

} // namespace Rlg
