/*
 * Sets up the conflicts grid and turns left clicks into changes of the matrix model, which checks
 * and stores them. relayout brings the grid up to date with the project: it refreshes a model that
 * is out of date, fits the columns to the head names and then places the grid. setProject runs it
 * once the model has the new project.
 */
#include "ui/pages/conflictspage.h"

#include "ui/grid/gridview.h"
#include "ui/pages/conflictmatrixmodel.h"

#include "core/model/project.h"

namespace Rlg {

namespace {

// The grid's design: cell size, the grid's distance from the page's edges.
constexpr int RowHeight = 18;
constexpr int ColumnWidth = 35;
constexpr int GridMargin = 8;

} // namespace

ConflictsPage::ConflictsPage(QWidget *parent)
    : GridPage(parent)
    , m_model(new ConflictMatrixModel(this))
{
    GridView *view = gridView();
    view->setObjectName(QStringLiteral("dgCollisions"));
    view->setModel(m_model);
    view->setRowHeight(RowHeight);
    view->setColumnWidths({}, ColumnWidth);
    view->setFixedRowCount(1);
    view->setFixedColumnCount(1);
    setGridMargins(QMargins(GridMargin, GridMargin, GridMargin, GridMargin));
    connect(view, &GridView::cellPressed, this, &ConflictsPage::onCellPressed);
}

void ConflictsPage::setProject(Project *project)
{
    m_model->setProject(project);
    relayout();
}

void ConflictsPage::relayout()
{
    if (!m_model->isCurrent()) {
        m_model->refresh();
    }
    // Every column holds head names; the widest decides.
    QStringList names;
    if (const Project *project = m_model->project()) {
        for (int row = 0; row < project->RowCount(); ++row) {
            names << project->HeadName(row);
        }
    }
    gridView()->setMinimumColumnWidths({}, gridView()->fittingWidth(names));
    placeGrid();
}

void ConflictsPage::onCellPressed(const QModelIndex &index, Qt::MouseButton button)
{
    if (button != Qt::LeftButton || !m_model->isPairCell(index)) {
        return;
    }
    // The negated value is a bool, as setData demands. The model's own signals announce both
    // changed cells, so nothing is left to update here.
    m_model->setData(index, !index.data(Qt::EditRole).toBool(), Qt::EditRole);
}

} // namespace Rlg
