/*
 * Couples a plan tree model with its view and turns clicks, collapses and the add and delete
 * commands into model changes. The page keeps no focus of its own: focusedNode() reads the view's
 * current index each time, and the command methods start from it. A change goes to the model
 * first, then focusIndex() moves the selection, then commandsChanged tells listeners to ask again
 * what is allowed. The cell editor is closed or discarded before rows change, since it belongs to
 * one cell of the tree.
 */
#include "ui/pages/plantreepage.h"

#include "ui/grid/celleditor.h"
#include "ui/menustyle.h"
#include "ui/pages/plantreeview.h"

#include <QAction>
#include <QMenu>
#include <QVBoxLayout>

namespace Rlg {

using Node = PlanTreeModel::Node;

// The target menu comes last in the list because createMenu() reads m_menuStyle, which must be set
// by then; members are initialised in the order the class declares them.
PlanTreePage::PlanTreePage(PlanTreeModel *model,
                           Hints hints,
                           const QString &targetMenuName,
                           MenuStyle *menuStyle,
                           QWidget *parent)
    : MainPage(parent)
    , m_model(model)
    , m_view(new PlanTreeView(this))
    , m_hints(std::move(hints))
    , m_menuStyle(menuStyle)
    , m_targetMenu(createMenu(targetMenuName))
{
    // The page becomes the model's QObject parent, so the model is deleted with it.
    m_model->setParent(this);
    m_view->setModel(m_model);
    // The year tree's rows are entries: no plan to expand.
    m_view->setRootIsDecorated(m_model->hasPlanRows());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    // This has to follow setModel(), which gives the view a new selection model; connecting
    // earlier would miss it.
    connect(m_view->selectionModel(),
            &QItemSelectionModel::currentChanged,
            this,
            &MainPage::commandsChanged);
    // An entry's new key or plan may allow or forbid an entry after it.
    connect(m_model, &QAbstractItemModel::dataChanged, this, &MainPage::commandsChanged);
    connect(m_view, &QTreeView::clicked, this, &PlanTreePage::onClicked);
    connect(m_view, &QTreeView::collapsed, this, &PlanTreePage::onCollapsed);
    connect(m_targetMenu, &QMenu::aboutToShow, this, &PlanTreePage::rebuildTargetMenu);
}

CellEditor *PlanTreePage::cellEditor() const
{
    return m_view->cellEditor();
}

void PlanTreePage::setProject(Project *project)
{
    // The model keeps the rows of a project shaped as the one shown: an
    // editor open there goes as a reset would take it.
    cellEditor()->discard();
    m_model->setProject(project);
    if (!everyPlanExpanded()) {
        m_view->expandAll();
    }
    // With no rows the index is invalid and focusIndex() clears the selection. The signal after it
    // is needed because the focus may land on the index it already had, and then currentChanged
    // stays silent.
    focusIndex(m_model->index(0, PlanTreeModel::KeyColumn));
    emit commandsChanged();
}

// With no plans at all the loop finds nothing collapsed and the answer is true. Where the rows are
// entries, the false sends setProject() through expandAll() each time.
bool PlanTreePage::everyPlanExpanded() const
{
    if (!m_model->hasPlanRows()) {
        return false;
    }
    for (int plan = 0; plan < m_model->planCount(); ++plan) {
        if (!m_view->isExpanded(m_model->index(plan, PlanTreeModel::KeyColumn))) {
            return false;
        }
    }
    return true;
}

Node PlanTreePage::focusedNode() const
{
    return m_model->nodeAt(m_view->currentIndex());
}

void PlanTreePage::focusNode(Node node)
{
    focusIndex(m_model->indexOf(node));
}

void PlanTreePage::focusIndex(const QModelIndex &index)
{
    QItemSelectionModel *selection = m_view->selectionModel();
    // clear() drops the current index as well as the selection, so no node stays focused.
    if (!index.isValid()) {
        selection->clear();
        return;
    }
    selection->setCurrentIndex(index,
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_view->scrollTo(index);
}

bool PlanTreePage::canAdd() const
{
    const Node node = focusedNode();
    if (node.isPlan()) {
        return plansEditable();
    }
    return node.isEntry() && entriesEditable() && m_model->canAddEntryAfter(node);
}

bool PlanTreePage::canDelete() const
{
    const Node node = focusedNode();
    if (node.isPlan()) {
        return plansEditable() && m_model->canDeletePlan(node.plan);
    }
    return node.isEntry() && entriesEditable() && m_model->canDeleteEntry(node);
}

QString PlanTreePage::addHint() const
{
    // With nothing focused the plan's hint is the fallback.
    return focusedNode().isEntry() ? m_hints.addEntry : m_hints.addPlan;
}

QString PlanTreePage::deleteHint() const
{
    return focusedNode().isEntry() ? m_hints.deleteEntry : m_hints.deletePlan;
}

bool PlanTreePage::add()
{
    if (!canAdd()) {
        return false;
    }
    cellEditor()->close();
    // The focus is read only once the editor is closed, so the new row is placed in the tree as
    // closing leaves it.
    const Node node = focusedNode();
    QModelIndex added;
    if (node.isPlan()) {
        added = m_model->addPlan();
        m_view->expand(added);
    } else {
        added = m_model->addEntryAfter(node);
    }
    focusIndex(added);
    emit commandsChanged();
    return true;
}

bool PlanTreePage::remove()
{
    if (!canDelete()) {
        return false;
    }
    cellEditor()->close();
    const Node node = focusedNode();
    // Both numbers are taken before the deletion changes them. With three entries, deleting row 1
    // gives next = 1, the entry that moves up; deleting row 2 gives 1, the one before; deleting an
    // only entry gives -1, which below selects the plan.
    const int siblings = node.isPlan() ? m_model->planCount() : m_model->entryCount(node.plan);
    const int row = node.isPlan() ? node.plan : node.entry;
    // The next sibling moves into the deleted row; the last row's focus goes
    // to the one before it, an only child's to its parent.
    const int next = row < siblings - 1 ? row : row - 1;
    Node focus;
    if (node.isPlan()) {
        m_model->deletePlan(node.plan);
        focus = {next, -1};
    } else {
        m_model->deleteEntry(node);
        focus = next >= 0 ? Node{node.plan, next} : Node{node.plan, -1};
    }
    focusNode(focus);
    emit commandsChanged();
    return true;
}

void PlanTreePage::onClicked(const QModelIndex &index)
{
    CellEditor *editor = cellEditor();
    editor->close();
    const Node node = m_model->nodeAt(index);
    // The press that began the click has already made this row current, so the target menu, which
    // reads the focused node, is built for the clicked entry. A plan's key cell matches no branch:
    // a click there only closes the editor.
    if (node.isPlan() && index.column() == PlanTreeModel::PlanColumn) {
        editor->openText(index, PlanTreeModel::MaxNameLength);
    } else if (node.isEntry() && index.column() == PlanTreeModel::PlanColumn) {
        popupAtCell(m_targetMenu, index);
    } else if (node.isEntry() && index.column() == PlanTreeModel::KeyColumn) {
        keyCellClicked(index);
    }
    emit commandsChanged();
}

void PlanTreePage::onCollapsed(const QModelIndex &index)
{
    const QModelIndex current = m_view->currentIndex();
    // Only a focused direct child of the collapsed row is hidden by it. If the plan itself is
    // focused, its parent is the invalid root index, and the focus stays.
    if (!current.isValid() || current.parent() != index) {
        return;
    }
    cellEditor()->close();
    m_view->selectionModel()->clearSelection();
    focusIndex(index);
}

QMenu *PlanTreePage::createMenu(const QString &objectName)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(objectName);
    // Without a style the menu keeps Qt's own look.
    if (m_menuStyle) {
        m_menuStyle->apply(menu);
    }
    return menu;
}

void PlanTreePage::popupAtCell(QMenu *menu, const QModelIndex &index)
{
    const QRect cell = m_view->visualRect(index);
    // QRect::bottom() is the last row of pixels inside the cell, so one is added: a cell 19 high
    // at y = 38 ends at 56 and the menu opens at 57. visualRect() counts from the viewport, hence
    // the mapping through it.
    menu->popup(m_view->viewport()->mapToGlobal(QPoint(cell.left(), cell.bottom() + 1)));
}

QAction *PlanTreePage::addChoice(QMenu *menu,
                                 const QIcon &icon,
                                 const QString &caption,
                                 bool current)
{
    QAction *entry = menu->addAction(icon, caption);
    entry->setCheckable(true);
    entry->setChecked(current);
    return entry;
}

void PlanTreePage::rebuildTargetMenu()
{
    // clear() deletes the actions the menu owns, and their connections with them, so reopening
    // does not pile up handlers.
    m_targetMenu->clear();
    const Node node = focusedNode();
    if (!node.isEntry()) {
        return;
    }
    const TLinkedObject *current = m_model->entryTarget(node);
    const QList<TLinkedObject *> choices = m_model->targetChoices();
    for (TLinkedObject *target : choices) {
        QAction *entry = addChoice(m_targetMenu,
                                   m_model->targetIcon(target),
                                   m_model->targetCaption(target),
                                   target == current);
        // The entry focused when the choice is made takes it.
        connect(entry, &QAction::triggered, this, [this, target] {
            // The index is looked up at the moment of the choice; one captured when the menu was
            // built could be stale by then.
            m_model->setEntryTarget(m_model->indexOf(focusedNode(), PlanTreeModel::PlanColumn),
                                    target);
        });
    }
}

} // namespace Rlg
