#pragma once

// PlanTreePage: the base of the three plans pages (day plans, week plans,
// year plan): one tree filling the page. The page's selection is the
// tree's focused node (plan and entry, see PlanTreeModel::Node).
//
// A click on a cell acts on the focused node: a plan's name opens the text
// editor; an entry's plan column opens the menu of its targets (rebuilt on
// every opening, the current one checked); an entry's key cell is the
// subclass's (a time picker, the weekdays menu, a date picker). Collapsing
// the plan of the focused entry moves the focus to the plan. The add command
// adds a plan (a plan focused) or an entry after the focused one; the delete
// command deletes the focused node, and the focus goes to its next sibling,
// else the previous one, else its parent.

#include "ui/pages/mainpage.h"
#include "ui/pages/plantreemodel.h"

namespace Rlg {

class CellEditor;
class MenuStyle;
class PlanTreeView;

class PlanTreePage : public MainPage
{
    Q_OBJECT

public:
    // The hints of the add and delete commands, with a plan or an entry
    // focused.
    struct Hints
    {
        QString addPlan;
        QString deletePlan;
        QString addEntry;
        QString deleteEntry;
    };

    // Shows the project's plans (RebuildPlanTrees): every plan expanded, the
    // first row focused and selected.
    void setProject(Project *project) override;

    bool canAdd() const override;
    bool canDelete() const override;
    QString addHint() const override;
    QString deleteHint() const override;
    bool add() override;
    bool remove() override;

    PlanTreeView *treeView() const { return m_view; }
    PlanTreeModel *planModel() const { return m_model; }
    CellEditor *cellEditor() const;
    // The menu of an entry's targets (cycles, day plans or week plans).
    QMenu *targetMenu() const { return m_targetMenu; }

    // The focused node; invalid when none is.
    PlanTreeModel::Node focusedNode() const;
    // Selects and focuses the node's row and scrolls to it.
    void focusNode(PlanTreeModel::Node node);

protected:
    PlanTreePage(PlanTreeModel *model,
                 Hints hints,
                 const QString &targetMenuName,
                 MenuStyle *menuStyle,
                 QWidget *parent);

    // Whether plans may be added and deleted; entries (of an existing plan).
    virtual bool plansEditable() const { return true; }
    virtual bool entriesEditable() const { return true; }
    // A click on an entry's key cell.
    virtual void keyCellClicked(const QModelIndex &index) = 0;

    // An owner-drawn menu of the page.
    QMenu *createMenu(const QString &objectName);
    // Opens the menu at the cell's lower left corner.
    void popupAtCell(QMenu *menu, const QModelIndex &index);
    // A checkable menu entry, checked when it stands for the current value.
    static QAction *addChoice(QMenu *menu, const QIcon &icon, const QString &caption, bool current);

private:
    // False for the year tree, whose rows are entries.
    bool everyPlanExpanded() const;
    void focusIndex(const QModelIndex &index);
    void onClicked(const QModelIndex &index);
    void onCollapsed(const QModelIndex &index);
    void rebuildTargetMenu();

    PlanTreeModel *m_model;
    PlanTreeView *m_view;
    Hints m_hints;
    MenuStyle *m_menuStyle;
    QMenu *m_targetMenu;
};

} // namespace Rlg
