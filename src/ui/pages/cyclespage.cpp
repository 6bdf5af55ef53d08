/*
 * Turns clicks on the cycle grid into a row selection and in-place editors, and keeps the view's
 * spans, widths and highlight in step with the model. The selected row lives in the page; select()
 * hands it to the model, as the cycle whose start times are shown, and to the view, as a
 * highlighted row. Structural changes return through the model's signals to showShape(), which
 * rebuilds the layout from the model and the stored row. Commands close the open editor before
 * they change rows, then select a row and emit commandsChanged.
 */
#include "ui/pages/cyclespage.h"

#include "ui/grid/celleditor.h"
#include "ui/grid/gridview.h"
#include "ui/images.h"
#include "ui/layoutmetrics.h"
#include "ui/pages/cyclesgridmodel.h"

#include "core/model/project.h"
#include "core/model/tphase.h"

#include <QItemSelectionModel>
#include <QLineEdit>

#include <algorithm>

namespace Rlg {

namespace {

using Model = CyclesGridModel;

// The grid's design: row height, the caption column's and the step columns'
// widths, the grid's distance from the page's edges.
constexpr int RowHeight = 18;
constexpr int CaptionWidth = 150;
constexpr int ColumnWidth = 45;
constexpr QMargins GridMargins(11, 18, 11, 11);

} // namespace

CyclesPage::CyclesPage(QWidget *parent)
    : GridPage(parent)
    , m_model(new CyclesGridModel(this))
{
    GridView *view = gridView();
    view->setObjectName(QStringLiteral("dgCycles"));
    view->setModel(m_model);
    view->setRowHeight(RowHeight);
    view->setColumnWidths({CaptionWidth}, ColumnWidth);
    view->setFixedColumnCount(1);
    setGridMargins(GridMargins);
    connect(view, &GridView::cellPressed, this, &CyclesPage::onCellPressed);
    connect(m_model, &QAbstractItemModel::modelReset, this, &CyclesPage::showShape);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &CyclesPage::showShape);
    // A longer name or cycle time may widen the caption column.
    connect(m_model, &QAbstractItemModel::dataChanged, this, &CyclesPage::fitColumns);
}

void CyclesPage::setProject(Project *project)
{
    // The old row goes before the new project comes: the reset inside setProject() runs
    // showShape(), which would otherwise highlight the same row number among the new project's
    // cycles. The row is cleared directly, not through select(), so cycleSelected is not emitted
    // here.
    m_selectedRow = -1;
    m_model->setStartTimeCycle(-1);
    m_model->setProject(project);
    // The reset showed the new shape.
    placeGrid();
    emit commandsChanged();
}

bool CyclesPage::canAdd() const
{
    return m_model->project() != nullptr;
}

bool CyclesPage::canDelete() const
{
    return m_model->canDeleteCycle(m_selectedRow);
}

QString CyclesPage::addHint() const
{
    return QStringLiteral("Новый цикл");
}

QString CyclesPage::deleteHint() const
{
    return QStringLiteral("Удалить цикл");
}

bool CyclesPage::add()
{
    if (!canAdd()) {
        return false;
    }
    // The selection moves to the new cycle: an editor open on the old row
    // goes (with what was typed into it kept).
    gridView()->cellEditor()->close();
    // The value newCycle() returns is taken as a grid row, header rows included, not as a cycle
    // index.
    select(m_model->newCycle());
    gridView()->scrollTo(m_model->index(m_selectedRow, 0));
    emit commandsChanged();
    return true;
}

bool CyclesPage::remove()
{
    if (!canDelete()) {
        return false;
    }
    // The editor of a cycle that goes goes with it.
    gridView()->cellEditor()->close();
    m_model->deleteCycle(m_selectedRow);
    // The row number is kept, so the next cycle slides under the selection. With cycles in rows 5
    // to 7, deleting row 6 leaves row 6 selected, which was row 7 before; deleting row 7 makes 6
    // the last row, and the selection is pulled back to it.
    keepSelectionInRows();
    select(m_selectedRow);
    emit commandsChanged();
    return true;
}

void CyclesPage::relayout()
{
    if (!m_model->isCurrent()) {
        // Phases or timings changed elsewhere; the reset shows the shape.
        m_model->refresh();
        // While refresh() runs, showShape() may meet a row number past the new end, for which
        // showSelection() just clears the highlight. The row is brought back into range here and
        // then selected again, which also gives the model its start time cycle anew.
        keepSelectionInRows();
        select(m_selectedRow);
    } else {
        showShape();
    }
    placeGrid();
    if (m_selectedRow >= 0) {
        gridView()->scrollTo(m_model->index(m_selectedRow, 0));
    }
}

void CyclesPage::onCellPressed(const QModelIndex &index, Qt::MouseButton button)
{
    const int row = index.row();
    if (row < StepColumns::MinTimeRow) {
        select(-1);
        emit commandsChanged();
        return;
    }
    select(row);
    // Null for a column without a main step; a click there still selects the row, but opens an
    // editor only on a cycle's caption. The phase is announced for either mouse button, the
    // editors are for the left one alone.
    TPhase *phase = m_model->steps().phaseAt(index.column());
    if (phase && row == StepColumns::MinTimeRow) {
        emit phaseChosen(phase);
    }
    if (button == Qt::LeftButton) {
        CellEditor *editor = gridView()->cellEditor();
        if (phase && row == StepColumns::MinTimeRow) {
            editor->openSpin(index, 1, phase->MaxMinTime(), QStringLiteral("с"));
        } else if (phase) {
            // The lower bound is the phase's own minimum, so the spin edit offers no duration
            // below "Tmin".
            editor->openSpin(index, phase->MinTime(), Model::MaxDuration, QStringLiteral("с"));
        } else if (index.column() == 0 && row >= Model::HeaderRowCount) {
            QLineEdit *name = editor->openText(index);
            name->setMaxLength(Project::MaxNameLength);
            name->selectAll();
        }
    }
    emit commandsChanged();
}

int CyclesPage::selectedCycle() const
{
    return m_model->cycleAt(m_selectedRow);
}

void CyclesPage::selectCycle(int cycle)
{
    // The candidate row must map back to the same cycle, which rejects an index past the last
    // cycle. With five header rows, cycle 2 is looked for in row 7; if cycleAt(7) is not 2,
    // nothing is selected.
    const int row = cycle >= 0 && m_model->cycleAt(Model::HeaderRowCount + cycle) == cycle
                        ? Model::HeaderRowCount + cycle
                        : -1;
    select(row);
    if (row >= 0) {
        gridView()->scrollTo(m_model->index(row, 0));
    }
    emit commandsChanged();
}

void CyclesPage::select(int row)
{
    // Read before m_selectedRow changes, since selectedCycle() derives its result from that field.
    // A move between "Tmin" and no row gives -1 both times and so emits no cycleSelected.
    const int before = selectedCycle();
    m_selectedRow = row;
    m_model->setStartTimeCycle(m_model->cycleAt(row));
    showSelection();
    if (selectedCycle() != before) {
        emit cycleSelected(selectedCycle());
    }
}

void CyclesPage::keepSelectionInRows()
{
    const int lastRow = m_model->rowCount() - 1;
    // No cycle rows are left: a selected cycle row is dropped, while a selection on "Tmin" stays.
    if (lastRow < Model::HeaderRowCount) {
        if (m_selectedRow >= Model::HeaderRowCount) {
            m_selectedRow = -1;
        }
    } else if (m_selectedRow > lastRow) {
        m_selectedRow = lastRow;
    }
}

// The order ends with the selection because a model reset empties the view's selection model;
// showSelection() restores the highlight from m_selectedRow, which survives the reset.
void CyclesPage::showShape()
{
    const Project *project = m_model->project();
    GridView *view = gridView();
    view->setFixedRowCount(project && project->CycleCount() > 0 ? Model::HeaderRowCount : 0);
    view->setSpans(m_model->steps().spans());
    fitColumns();
    showSelection();
}

void CyclesPage::showSelection()
{
    QItemSelectionModel *selection = gridView()->selectionModel();
    if (m_selectedRow < 0 || m_selectedRow >= m_model->rowCount()) {
        selection->clear();
        return;
    }
    selection->select(QItemSelection(m_model->index(m_selectedRow, 0),
                                     m_model->index(m_selectedRow, m_model->columnCount() - 1)),
                      QItemSelectionModel::ClearAndSelect);
}

void CyclesPage::fitColumns()
{
    // The captions carry the cycles' names and the anchor picture; long
    // step ranges and large durations widen the step columns.
    GridView *view = gridView();
    const StepColumns &steps = m_model->steps();
    const int cycle = m_model->startTimeCycle();
    QStringList captions;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        captions << m_model->index(row, 0).data().toString();
    }
    // Room for the anchor picture with a margin on either side, added to the widest caption
    // whether or not that row shows a picture.
    const int anchorRoom = Images::CellImageSize
                           + 2 * LayoutMetrics(view).scaled(Model::AnchorMargin);
    // A duration has at most three digits.
    const QStringList durations = steps.rowTexts(StepColumns::PhaseRow, cycle)
                                  + steps.rowTexts(StepColumns::MinTimeRow, cycle)
                                  + QStringList{QString::number(Model::MaxDuration)};
    // The step numbers and start times are measured in the step font, with whatever it leaves
    // unset taken from the view's font; the other rows are measured in the view's font. The wider
    // result wins. MaxDuration is among the measured texts, so typing a long duration does not
    // outgrow the column.
    const int stepWidth
        = std::max(view->fittingWidth(steps.rowTexts(StepColumns::StepNumberRow, cycle)
                                          + steps.rowTexts(StepColumns::StartTimeRow, cycle),
                                      StepColumns::stepFont().resolve(view->font())),
                   view->fittingWidth(durations));
    view->setMinimumColumnWidths({view->fittingWidth(captions) + anchorRoom}, stepWidth);
}

} // namespace Rlg
