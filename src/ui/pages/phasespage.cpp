/*
 * Runs the phases grid and its two buttons around two phase pointers: the selected phase, which
 * the add and delete commands act on, and the shown phase, the one last announced through
 * phaseShown(). The selection is held as a phase and not as a column, so when steps appear or
 * vanish SelectedStepColumn() finds its place anew. A model reset leads to showShape(), which
 * renews header rows, spans, widths, buttons and selection, so handlers mostly change the model
 * and then scroll or notify. Both pointers have to leave a phase that is deleted.
 */
#include "ui/pages/phasespage.h"

#include "ui/grid/celleditor.h"
#include "ui/grid/gridview.h"
#include "ui/layoutmetrics.h"
#include "ui/pages/phasesgridmodel.h"

#include "core/model/project.h"
#include "core/model/tphase.h"

#include <QItemSelectionModel>
#include <QPushButton>

#include <algorithm>

namespace Rlg {

namespace {

using Model = PhasesGridModel;

// The grid's design: cell size, its distance from the page's edges (the
// buttons stand in the top margin), the buttons' distance from the top and
// from each other.
constexpr int RowHeight = 18;
constexpr int ColumnWidth = 45;
constexpr QMargins GridMargins(11, 26, 11, 11);
constexpr int ButtonTop = 2;
constexpr int ButtonGap = 6;

// The caption names what the next click will do, not the present state: shown details give the
// text for collapsing them.
QString detailsCaption(bool shown)
{
    return shown ? QStringLiteral("Свернуть промтакты") : QStringLiteral("Развернуть промтакты");
}

QString callCaption(bool on)
{
    return on ? QStringLiteral("Отключить поддержку ТВП")
              : QStringLiteral("Включить поддержку ТВП");
}

} // namespace

PhasesPage::PhasesPage(QWidget *parent)
    : GridPage(parent)
    , m_model(new PhasesGridModel(this))
    , m_detailsButton(new QPushButton(detailsCaption(false), this))
    , m_callButton(new QPushButton(callCaption(false), this))
{
    GridView *view = gridView();
    view->setObjectName(QStringLiteral("dgPhases"));
    view->setModel(m_model);
    view->setRowHeight(RowHeight);
    view->setColumnWidths({}, ColumnWidth);
    view->setFixedColumnCount(1);
    setGridMargins(GridMargins);
    connect(view, &GridView::cellPressed, this, &PhasesPage::onCellPressed);
    // Connected after setModel() because Qt runs slots in the order of connection: the view and
    // its selection model have dealt with the reset before showShape() selects again.
    connect(m_model, &QAbstractItemModel::modelReset, this, &PhasesPage::showShape);
    // A longer minimum and the later start times may widen the columns.
    connect(m_model, &QAbstractItemModel::dataChanged, this, &PhasesPage::fitColumns);
    connect(m_model, &PhasesGridModel::directionAdded, this, &PhasesPage::directionAdded);
    connect(m_model,
            &PhasesGridModel::directionAboutToBeRemoved,
            this,
            &PhasesPage::directionAboutToBeRemoved);

    m_detailsButton->setObjectName(QStringLiteral("btnShowDetails"));
    m_callButton->setObjectName(QStringLiteral("btnEnableCallPhases"));
    connect(m_detailsButton, &QPushButton::clicked, this, &PhasesPage::toggleDetails);
    connect(m_callButton, &QPushButton::clicked, this, &PhasesPage::toggleCallSupport);
}

void PhasesPage::setProject(Project *project)
{
    // The scheme editor follows the new project itself.
    m_shownPhase = nullptr;
    // Set before the model takes the project, because the reset in setProject() already shows the
    // selection through showShape().
    m_selectedPhase = project ? project->WorkPhases().first() : nullptr;
    // A project is first shown with its intermediate steps collapsed, whatever the previous one
    // had.
    if (m_model->isExpanded()) {
        m_model->setExpanded(false);
    }
    m_model->setProject(project);
    // The reset showed the new shape.
    placeGrid();
    emit commandsChanged();
}

bool PhasesPage::canAdd() const
{
    const Project *project = m_model->project();
    return project && m_selectedPhase && project->PhaseCount() < Project::MaxPhaseCount;
}

bool PhasesPage::canDelete() const
{
    const Project *project = m_model->project();
    return project && m_selectedPhase && project->CanDeletePhase(m_selectedPhase);
}

QString PhasesPage::addHint() const
{
    return QStringLiteral("Новая фаза");
}

QString PhasesPage::deleteHint() const
{
    return QStringLiteral("Удалить фазу");
}

bool PhasesPage::add()
{
    if (!canAdd()) {
        return false;
    }
    gridView()->cellEditor()->close();
    TPhase *copy = m_model->insertPhaseCopy(m_selectedPhase);
    if (!copy) {
        return false;
    }
    // The reset inside insertPhaseCopy() still showed the original phase as selected, so the
    // selection is moved to the copy and shown once more.
    m_selectedPhase = copy;
    showSelection();
    scrollToSelection();
    emit commandsChanged();
    return true;
}

bool PhasesPage::remove()
{
    if (!canDelete()) {
        return false;
    }
    gridView()->cellEditor()->close();
    TPhase *deleted = m_selectedPhase;
    // The selection leaves the phase before it goes.
    m_selectedPhase = nullptr;
    TPhase *neighbour = m_model->deletePhase(deleted);
    m_selectedPhase = neighbour;
    // The deleted phase is compared by address only and must not be read here. The scheme moves to
    // the neighbour only if it was showing the phase that went.
    if (m_shownPhase == deleted) {
        showPhase(neighbour);
    }
    showSelection();
    scrollToSelection();
    emit commandsChanged();
    return true;
}

void PhasesPage::relayout()
{
    if (!m_model->isCurrent()) {
        // Directions or timings changed elsewhere; the reset shows the shape.
        m_model->refresh();
    } else {
        // The refresh in the other branch gets here by way of modelReset, so each branch runs
        // showShape() once.
        showShape();
    }
    placeGrid();
}

int PhasesPage::SelectedStepColumn() const
{
    return m_model->steps().columnOf(m_selectedPhase);
}

bool PhasesPage::DetailsShown() const
{
    return m_model->isExpanded();
}

bool PhasesPage::CallSupport() const
{
    return m_model->project() && m_model->project()->CallPhasesEnabled();
}

void PhasesPage::selectPhase(TPhase *phase)
{
    // Moves the selection without phaseShown(), so the scheme keeps its phase; a click in the grid
    // changes both.
    m_selectedPhase = phase;
    showSelection();
}

void PhasesPage::showStep(int phaseIndex, int step)
{
    static_cast<void>(step);
    const Project *project = m_model->project();
    // An index out of range, including -1 for no phase, leaves the selection as it was.
    if (project && phaseIndex >= 0 && phaseIndex < project->PhaseCount()) {
        selectPhase(project->PhaseByIndex(phaseIndex));
    }
}

QRect PhasesPage::gridArea() const
{
    // Below the buttons, however tall the font makes them.
    QRect area = GridPage::gridArea();
    const LayoutMetrics metrics(this);
    const int buttonsBottom = metrics.scaled(ButtonTop)
                              + std::max(m_detailsButton->sizeHint().height(),
                                         m_callButton->sizeHint().height());
    // The lower of two limits wins. Unscaled, a button 30 high ends at 2 + 30 = 32 and moves the
    // grid's top to 34, past the design margin of 26; a button 20 high would ask for only 24.
    area.setTop(std::max(area.top(), buttonsBottom + metrics.scaled(ButtonTop)));
    return area;
}

void PhasesPage::onCellPressed(const QModelIndex &index, Qt::MouseButton button)
{
    const int row = index.row();
    TPhase *phase = m_model->steps().phaseAt(index.column());
    // A column without a phase clears the selection, but the scheme keeps the phase it shows,
    // since showPhase() is then skipped.
    m_selectedPhase = phase;
    if (phase) {
        if (button == Qt::LeftButton) {
            if (row == StepColumns::MinTimeRow) {
                // The limits are the ones PhasesGridModel::setMinTime() enforces, so the editor
                // offers no value the model would refuse.
                gridView()->cellEditor()->openSpin(index,
                                                   1,
                                                   phase->MaxMinTime(),
                                                   QStringLiteral("с"));
            } else if (m_model->flags(index) & Qt::ItemIsEditable) {
                // May change the steps: the grid is rebuilt.
                m_model->setData(index, !index.data(Qt::EditRole).toBool(), Qt::EditRole);
            }
        }
        showPhase(phase);
    }
    showSelection();
    emit commandsChanged();
}

void PhasesPage::toggleDetails()
{
    gridView()->cellEditor()->close();
    // The reset renews the caption, widths and selection; only scrolling is left, and it has to
    // follow because the phase may now stand in another column.
    m_model->setExpanded(!m_model->isExpanded());
    scrollToSelection();
}

void PhasesPage::toggleCallSupport()
{
    const Project *project = m_model->project();
    if (!project) {
        return;
    }
    gridView()->cellEditor()->close();
    const bool on = !project->CallPhasesEnabled();
    if (!on) {
        // The call phases go: neither the selection nor the scheme may keep
        // one.
        const auto &call = project->CallPhases();
        // The selection is settled first, so that showPhase() below passes on either a working
        // phase that stays or null. Both tests must come before setCallSupport(), which removes
        // the call phases.
        if (call.contains(m_selectedPhase)) {
            m_selectedPhase = nullptr;
        }
        if (call.contains(m_shownPhase)) {
            showPhase(m_selectedPhase);
        }
    }
    // A refusal changes nothing, so no signal follows.
    if (!m_model->setCallSupport(on)) {
        return;
    }
    if (!on) {
        // Switching on needs no counterpart here, since directionAdded() has already been passed
        // on from the model.
        emit directionsRemoved();
    }
    emit commandsChanged();
}

void PhasesPage::showPhase(const TPhase *phase)
{
    m_shownPhase = phase;
    emit phaseShown(phase);
}

void PhasesPage::showShape()
{
    GridView *view = gridView();
    const Project *project = m_model->project();
    // Without heads the header rows would be the whole grid, so none of them is fixed.
    view->setFixedRowCount(project && project->RowCount() > 0 ? Model::HeaderRowCount : 0);
    view->setSpans(m_model->steps().spans());
    fitColumns();
    updateButtons();
    showSelection();
}

void PhasesPage::showSelection()
{
    QItemSelectionModel *selection = gridView()->selectionModel();
    const int column = SelectedStepColumn();
    // Nothing is selected, or the selected phase has no column at present; the pointer itself is
    // kept.
    if (column < 0) {
        selection->clear();
        return;
    }
    // The column below the "Цикл" row.
    selection->select(QItemSelection(m_model->index(StepColumns::StepNumberRow, column),
                                     m_model->index(m_model->rowCount() - 1, column)),
                      QItemSelectionModel::ClearAndSelect);
}

void PhasesPage::scrollToSelection()
{
    const int column = SelectedStepColumn();
    if (column >= 0) {
        gridView()->scrollTo(m_model->index(StepColumns::StepNumberRow, column));
    }
}

void PhasesPage::updateButtons()
{
    const Project *project = m_model->project();
    const bool on = CallSupport();
    m_detailsButton->setText(detailsCaption(m_model->isExpanded()));
    m_detailsButton->setEnabled(project != nullptr);
    m_callButton->setText(callCaption(on));
    // Switching off is possible whenever support is on, while switching on depends on the model's
    // consent. The tooltip gives the reason only when a project is there, as a missing project
    // disables the button too.
    m_callButton->setEnabled(on || m_model->canSwitchCallSupportOn());
    m_callButton->setToolTip(project && !m_callButton->isEnabled()
                                 ? QStringLiteral("Фаз уже 12: фаза ТВП стала бы тринадцатой")
                                 : QString());
    // Placed after the texts are set because a button's size hint follows its caption.
    placeButtons();
}

void PhasesPage::placeButtons()
{
    const LayoutMetrics metrics(this);
    int x = metrics.scaled(GridMargins.left());
    for (QPushButton *button : {m_detailsButton, m_callButton}) {
        const QSize size = button->sizeHint();
        button->setGeometry(x, metrics.scaled(ButtonTop), size.width(), size.height());
        // Unscaled, a first button 150 wide starts at 11 and puts the second at 11 + 150 + 6 =
        // 167.
        x += size.width() + metrics.scaled(ButtonGap);
    }
}

void PhasesPage::fitColumns()
{
    // The design width holds a small project's texts; long step ranges, four-
    // digit start times and many directions' names widen the columns.
    GridView *view = gridView();
    const StepColumns &steps = m_model->steps();
    // The first column holds the header captions as well as the head names, so both are measured
    // together.
    QStringList captions{QStringLiteral("Цикл"),
                         QStringLiteral("Такт"),
                         QStringLiteral("Время"),
                         QStringLiteral("Фазы"),
                         QStringLiteral("Tmin")};
    if (const Project *project = m_model->project()) {
        for (int row = 0; row < project->RowCount(); ++row) {
            captions << project->HeadName(row);
        }
    }
    // Step numbers and start times are measured in the step font, phases and minimum times in the
    // view's own. The wider result serves all step columns, which keeps them equal.
    const int stepWidth
        = std::max(view->fittingWidth(steps.rowTexts(StepColumns::StepNumberRow, -1)
                                          + steps.rowTexts(StepColumns::StartTimeRow, -1),
                                      StepColumns::stepFont().resolve(view->font())),
                   view->fittingWidth(steps.rowTexts(StepColumns::PhaseRow, -1)
                                      + steps.rowTexts(StepColumns::MinTimeRow, -1)));
    view->setMinimumColumnWidths({view->fittingWidth(captions)}, stepWidth);
}

} // namespace Rlg
