/*
 * Turns clicks in the directions grid and choices from two menus into edits of the grid model,
 * while two integers hold the selected grid row and column. The handlers change those integers and
 * then call showSelection(), which copies them one way into the view's selection model. Adding or
 * deleting closes the cell editor, changes the model, moves the selection and ends with
 * relayout(), which also rereads a model that has fallen behind. Grid rows count the header rows
 * but the rows in the signals do not, so code crossing between them adds or subtracts
 * HeaderRowCount.
 */
#include "ui/pages/directionspage.h"

#include "ui/controllermenus.h"
#include "ui/grid/celleditor.h"
#include "ui/grid/gridview.h"
#include "ui/images.h"
#include "ui/menustyle.h"
#include "ui/pages/directionsgridmodel.h"

#include "core/model/project.h"
#include "core/model/tcontroller.h"
#include "core/model/ttrend.h"
#include "core/model/ttrendgroup.h"

#include <QItemSelectionModel>
#include <QMenu>

namespace Rlg {

namespace {

using Model = DirectionsGridModel;

// The entries of the add menu: the kind codes, which are also their tags.
constexpr int AddableKinds[] = {0, 10, 20, 30, 35, 40};

// The grid's design: row height, column widths, the grid's distance from
// the page's edges.
constexpr int RowHeight = 18;
const QList<int> ColumnWidths = {36, 24, 30, 30, 30, 30, 30, 30, 30, 30, 30, 45, 45, 45, 45, 45, 45};
constexpr int GridMargin = 8;

} // namespace

DirectionsPage::DirectionsPage(MenuStyle *menuStyle, QWidget *parent)
    : GridPage(parent)
    , m_model(new DirectionsGridModel(this))
    , m_addMenu(new QMenu(this))
{
    GridView *view = gridView();
    view->setObjectName(QStringLiteral("dgTrends"));
    view->setModel(m_model);
    view->setRowHeight(RowHeight);
    view->setColumnWidths(ColumnWidths, ColumnWidths.last());
    view->setFixedRowCount(Model::HeaderRowCount);
    view->setFixedColumnCount(1);
    view->setSpans(Model::headerSpans());
    view->setFramesCurrentCell(true);
    setGridMargins(QMargins(GridMargin, GridMargin, GridMargin, GridMargin));
    connect(view, &GridView::cellPressed, this, &DirectionsPage::onCellPressed);

    m_addMenu->setObjectName(QStringLiteral("PopupAddTrends"));
    if (menuStyle) {
        menuStyle->apply(m_addMenu);
    }
    // The lambda captures the head type already translated from the kind code, so a triggered
    // entry does not read its own data.
    for (int kindCode : AddableKinds) {
        const int headType = DirectionKindForCode(kindCode);
        QAction *entry = m_addMenu->addAction(QIcon(Images::directionKind(kindCode)),
                                              KindByHeadType(headType)->KindName.toString());
        entry->setData(kindCode);
        connect(entry, &QAction::triggered, this, [this, headType] {
            addDirectionOfKind(headType);
        });
    }
}

void DirectionsPage::setProject(Project *project)
{
    m_model->setProject(project);
    // A row of the previous project means nothing in the new one, so the selection goes before
    // relayout() could scroll to it.
    m_selectedRow = -1;
    m_selectedColumn = -1;
    showSelection();
    relayout();
    emit commandsChanged();
}

void DirectionsPage::setControllerMenus(ControllerMenus *menus)
{
    // Without the disconnect, passing the same menus twice would connect twice, and one choice
    // would then run onOutputChosen() twice.
    if (m_controllerMenus) {
        disconnect(m_controllerMenus, nullptr, this, nullptr);
    }
    m_controllerMenus = menus;
    if (menus) {
        connect(menus, &ControllerMenus::outputChosen, this, &DirectionsPage::onOutputChosen);
    }
}

bool DirectionsPage::canAdd() const
{
    return m_model->project() && m_model->project()->HasFreeOutput();
}

bool DirectionsPage::canDelete() const
{
    const TTrend *head = m_model->headAt(m_selectedRow);
    return head && head->IsEditable();
}

QString DirectionsPage::addHint() const
{
    return QStringLiteral("Новое направление");
}

QString DirectionsPage::deleteHint() const
{
    return QStringLiteral("Удалить направление");
}

bool DirectionsPage::add()
{
    // A direction is added when a kind is chosen from the menu.
    emit addMenuRequested(m_addMenu);
    return false;
}

bool DirectionsPage::remove()
{
    if (!canDelete()) {
        return false;
    }
    // An editor left open would belong to a cell whose row is about to shift or disappear.
    gridView()->cellEditor()->close();
    // Sent while the direction still exists, so a receiver can still look its heads up. With two
    // header rows, grid row 4 goes out as head row 2.
    emit directionAboutToBeRemoved(m_selectedRow - Model::HeaderRowCount);
    m_model->deleteDirectionAtRow(m_selectedRow);
    // The row stays where it was (now the next direction's first head)
    // unless it lies beyond the last one.
    m_selectedColumn = -1;
    keepSelectionInRows();
    showSelection();
    relayout();
    emit commandsChanged();
    return true;
}

void DirectionsPage::addDirectionOfKind(int headType)
{
    // The choice arrives some time after add() offered the menu, so the free output is checked
    // again here.
    if (!canAdd()) {
        return;
    }
    gridView()->cellEditor()->close();
    const int row = m_model->addDirection(headType);
    m_selectedRow = row;
    m_selectedColumn = -1;
    showSelection();
    emit directionAdded(row - Model::HeaderRowCount);
    relayout();
    emit commandsChanged();
}

void DirectionsPage::relayout()
{
    // The refresh comes before the fitting because fitColumns() measures the project's present
    // names. A model reset also empties the selection model, so the selection has to be shown
    // again.
    if (!m_model->isCurrent()) {
        m_model->refresh();
        keepSelectionInRows();
        showSelection();
    }
    fitColumns();
    placeGrid();
    // A grid that scrolls shows the selected row.
    if (m_selectedRow >= 0) {
        gridView()->scrollTo(m_model->index(m_selectedRow, 0));
    }
}

void DirectionsPage::directionsChanged()
{
    // Refreshes without asking isCurrent(), so the rows are read again even where the model would
    // call itself current.
    m_model->refresh();
    keepSelectionInRows();
    showSelection();
    relayout();
    emit commandsChanged();
}

void DirectionsPage::SelectHeadRow(int row)
{
    const int gridRow = row + Model::HeaderRowCount;
    // Selecting the row that is already selected keeps its selected column and sends nothing.
    // Unlike a click, this path does not emit headRowFocused(), so the scheme editor gets no echo
    // of its own request.
    if (gridRow == m_selectedRow || !m_model->headAt(gridRow)) {
        return;
    }
    select(gridRow, -1);
    gridView()->scrollTo(m_model->index(gridRow, 0));
    emit commandsChanged();
}

void DirectionsPage::onCellPressed(const QModelIndex &index, Qt::MouseButton button)
{
    if (index.row() < Model::HeaderRowCount) {
        select(-1, -1);
        emit headRowFocused(-1);
        emit commandsChanged();
        return;
    }
    const int column = index.column();
    const bool applies = m_model->applies(index);
    // The selection is stored before a menu opens because onOutputChosen() later writes to the
    // stored cell, not to this index. A cell that does not apply still selects its row, with
    // column -1.
    select(index.row(), applies ? column : -1);
    if (button == Qt::LeftButton && applies) {
        if (Model::slotOfColumn(column) >= 0) {
            if (m_controllerMenus) {
                const QRect cell = gridView()->visualRect(index);
                // popup() returns at once, so the signals below go out while the menu is still
                // open. QRect::bottom() is the last row of pixels inside the cell, hence the + 1:
                // a cell at top 36 with height 18 has bottom 53, and the menu starts at 54.
                m_controllerMenus->outputsMenu()->popup(
                    gridView()->viewport()->mapToGlobal(QPoint(cell.left(), cell.bottom() + 1)));
            }
        } else if (Model::timingOfColumn(column) >= 0) {
            gridView()->cellEditor()->openSpin(index, 0, Model::MaxTiming, QStringLiteral("с"));
        } else {
            // A monitoring switch.
            m_model->setData(index, !index.data(Qt::EditRole).toBool(), Qt::EditRole);
        }
    }
    emit headRowFocused(index.row() - Model::HeaderRowCount);
    emit commandsChanged();
}

void DirectionsPage::onOutputChosen(TControllerOutput *output)
{
    // The selection may have moved or lost its column since the menu opened; a choice without a
    // selected output cell is dropped.
    if (Model::slotOfColumn(m_selectedColumn) < 0) {
        return;
    }
    m_model->setOutput(m_model->index(m_selectedRow, m_selectedColumn), output);
    // The add command depends on a free output.
    emit commandsChanged();
}

void DirectionsPage::select(int row, int column)
{
    m_selectedRow = row;
    // A column without a row would name no cell, so the two are cleared together.
    m_selectedColumn = row < 0 ? -1 : column;
    showSelection();
}

void DirectionsPage::keepSelectionInRows()
{
    const int lastRow = m_model->rowCount() - 1;
    // With two header rows, a row count of 2 gives last row 1, which is a header, so nothing stays
    // selected. With 8 rows, a selected row 9 moves to 7 and loses its column, while -1 passes
    // both tests unchanged.
    if (lastRow < Model::HeaderRowCount) {
        m_selectedRow = -1;
        m_selectedColumn = -1;
    } else if (m_selectedRow > lastRow) {
        m_selectedRow = lastRow;
        m_selectedColumn = -1;
    }
}

void DirectionsPage::showSelection()
{
    QItemSelectionModel *selection = gridView()->selectionModel();
    if (m_selectedRow < 0) {
        selection->clear();
        return;
    }
    selection->select(QItemSelection(m_model->index(m_selectedRow, 0),
                                     m_model->index(m_selectedRow, Model::ColumnCount - 1)),
                      QItemSelectionModel::ClearAndSelect);
    // The row is what is selected and the cell is only the current index. NoUpdate keeps
    // setCurrentIndex() from replacing the row selection just made.
    if (m_selectedColumn >= 0) {
        selection->setCurrentIndex(m_model->index(m_selectedRow, m_selectedColumn),
                                   QItemSelectionModel::NoUpdate);
    } else {
        selection->clearCurrentIndex();
    }
}

void DirectionsPage::fitColumns()
{
    // The design widths hold the names and labels of a small project; more
    // directions or controllers widen the name and output columns.
    QList<int> minimum(Model::ColumnCount, 0);
    // A minimum of 0 asks for nothing. Without a project only the type column, set below, asks for
    // a width.
    const Project *project = m_model->project();
    if (project) {
        QStringList names;
        for (int row = 0; row < project->RowCount(); ++row) {
            names << project->HeadName(row);
        }
        minimum[Model::NumberColumn] = gridView()->fittingWidth(names);
        // The last controller's labels carry the most digits.
        QStringList labels;
        if (const int count = project->ControllerCount()) {
            for (const TControllerOutput *output : project->Controller(count - 1)->Outputs()) {
                labels << project->OutputLabel(output);
            }
        }
        const int labelWidth = gridView()->fittingWidth(labels);
        for (int column = Model::FirstOutputColumn; column <= Model::LastOutputColumn; ++column) {
            minimum[column] = labelWidth;
        }
    }
    minimum[Model::TypeColumn] = gridView()->fittingWidth({QStringLiteral("Тип")});
    gridView()->setMinimumColumnWidths(minimum, 0);
}

} // namespace Rlg
