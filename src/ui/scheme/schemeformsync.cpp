// The scheme editor window: keeping the tree, the canvas and the property
// pages in step, and which commands apply.

#include "ui/scheme/schemeform.h"

#include "ui/scheme/schemetreemodel.h"
#include "ui/scheme/tvxcrscheme.h"

#include "core/model/project.h"
#include "core/scheme/scheme.h"
#include "core/scheme/schemefollower.h"
#include "core/scheme/tvxarrow.h"
#include "core/scheme/tvxarrowpoint.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTreeView>

namespace Rlg {

namespace {

using Level = SchemeTreeModel::Level;

// Hides the command as well as disabling it, so that one which does not apply leaves the menu
// instead of showing greyed.
void setApplies(QAction *action, bool applies)
{
    action->setVisible(applies);
    action->setEnabled(applies);
}

} // namespace

// Negative when the focus belongs to no scheme row; callers test for that before using the number.
int SchemeForm::focusedRow() const
{
    return m_model->schemeRow(m_tree->currentIndex());
}

// The project records the edit under the text. The merge key lets related edits count as one step,
// as propertyEdited uses it. The signal goes out with or without a project.
void SchemeForm::markModified(const QString &text, const QString &mergeKey)
{
    if (m_project) {
        m_project->Edited(text, mergeKey);
    }
    emit modified();
}

// Entry for focus moves reported by the tree. While m_treeQuiet is raised the code is moving the
// tree itself, and it calls handleFocusChange on its own where that is wanted.
void SchemeForm::treeFocusChanged(const QModelIndex &current)
{
    if (m_treeQuiet > 0) {
        return;
    }
    handleFocusChange(current);
}

// Moves the tree to the node and then runs the handling directly. It therefore runs once, even if
// the node was already current and the selection model reports no change. An invalid node clears
// the focus.
void SchemeForm::applyFocus(const QModelIndex &node)
{
    {
        Hold quiet(m_treeQuiet);
        if (node.isValid()) {
            m_tree->selectionModel()->setCurrentIndex(node, QItemSelectionModel::ClearAndSelect);
        } else {
            m_tree->selectionModel()->clear();
        }
    }
    handleFocusChange(node);
}

// Carries a focus change from the tree to the rest of the window: first the canvas selection, then
// the follower, then the folding of the tree, and last the property page and commands, which read
// the selection set by the earlier steps.
void SchemeForm::handleFocusChange(const QModelIndex &node)
{
    if (!m_project) {
        return;
    }
    {
        // The canvas does not echo the selection made for the node.
        Hold quietCanvas(m_canvasQuiet);
        TvxSchemeObject *object = m_model->objectOf(node);
        // Selecting is skipped when the canvas already has the object, as after a click on the
        // canvas.
        if (object != m_canvas->SelectedObject()) {
            m_canvas->Select(object);
        }
        // A point node also selects its point inside the trajectory. The point changes without a
        // new canvas selection, so the canvas is repainted here.
        if (SchemeTreeModel::level(node) == Level::Point) {
            auto *arrow = dynamic_cast<TvxArrow *>(object);
            TvxArrowPoint *point = m_model->pointOf(node);
            if (arrow && point && arrow->Points().SelectedPoint() != point) {
                arrow->Points().SelectPoint(point);
                m_canvas->Paint();
            }
        }
    }

    // While m_showingFollower is raised the row is not passed back to the follower; the canvas
    // just repaints with its new selection.
    if (m_showingFollower == 0) {
        // The follower colours the scheme around the row and tells the
        // directions grid.
        m_canvas->BeginUpdate();
        m_follower->setEditorFocus(m_model->schemeRow(node));
        m_canvas->EndUpdate();
    } else {
        m_canvas->Paint();
    }
    m_model->setSelectedObject(m_canvas->SelectedObject());

    {
        // Only the focused node's ancestors stay open.
        Hold quiet(m_treeQuiet);
        if (node.isValid()) {
            m_tree->selectionModel()->select(node, QItemSelectionModel::ClearAndSelect);
        }
        // Folding and unfolding happen under the hold, so a focus change the tree reports
        // meanwhile can't start this handling again.
        m_tree->collapseAll();
        // Starts at the parent, so the node itself stays folded: for a point its object and row
        // open, for an object its row.
        for (QModelIndex ancestor = node.parent(); ancestor.isValid();
             ancestor = ancestor.parent()) {
            m_tree->expand(ancestor);
        }
        if (node.isValid()) {
            m_tree->scrollTo(node);
        }
    }
    UpdatePropertyPage();
    UpdateActions();
}

// Gives the deepest node that matches the canvas: the selected point of a trajectory if it has one
// in the tree, else the object. The result is invalid when neither is found.
QModelIndex SchemeForm::nodeOfSelection() const
{
    const TvxSchemeObject *selected = m_canvas->SelectedObject();
    if (const auto *arrow = dynamic_cast<const TvxArrow *>(selected)) {
        const QModelIndex point = m_model->pointIndex(arrow->Points().SelectedPoint());
        if (point.isValid()) {
            return point;
        }
    }
    return m_model->objectIndex(selected);
}

// Carries a selection made on the canvas to the tree. It looks for the object's node, not the
// point's, so with a point focused the focus goes up to its object.
void SchemeForm::canvasSelected()
{
    if (m_canvasQuiet > 0 || !m_project) {
        return;
    }
    const QModelIndex node = m_model->objectIndex(m_canvas->SelectedObject());
    if (node != m_tree->currentIndex()) {
        applyFocus(node);
    } else {
        // The tree is already on the right node, so the focus handling is left out and what
        // depends on the selection is refreshed.
        m_model->setSelectedObject(m_canvas->SelectedObject());
        UpdatePropertyPage();
        UpdateActions();
    }
}

// Rebuilding nodes can move the tree's current index; the hold keeps such moves from being taken
// for the user's.
void SchemeForm::syncTree()
{
    Hold quiet(m_treeQuiet);
    m_model->sync();
}

// The order matters: rows are caught up before the focused row is read, unfiled objects are filed
// before the tree is synced, and the selection's node is looked up after that, when new objects
// have nodes.
void SchemeForm::canvasChanged()
{
    if (m_canvasQuiet > 0 || !m_project) {
        return;
    }
    catchUpWithRows();
    // A fresh copy joins the focused row, as its last object.
    Scheme &scheme = m_project->scheme();
    const int row = focusedRow();
    if (row >= 0) {
        for (int i = 0; i < scheme.objectCount(); ++i) {
            TvxSchemeObject *object = scheme.object(i);
            // A negative row marks an object not yet filed under a row. With no row focused such
            // objects stay unfiled.
            if (scheme.rowOf(object) < 0) {
                scheme.fileObject(object, row);
            }
        }
    }
    syncTree();
    const QModelIndex selection = nodeOfSelection();
    applyFocus(selection.isValid() ? selection : m_tree->currentIndex());
    markModified(QStringLiteral("Изменить схему"));
}

void SchemeForm::canvasReordered()
{
    if (m_canvasQuiet > 0 || !m_project) {
        return;
    }
    // The focused object's node moves to the front of its row when the
    // object went to the back of the drawing order, else to the end.
    const QModelIndex node = SchemeTreeModel::objectNode(m_tree->currentIndex());
    if (!node.isValid()) {
        return;
    }
    TvxSchemeObject *object = m_model->objectOf(node);
    // Index 0 is the back of the drawing order. It becomes position 0 in the row, and any other
    // index becomes -1, the end.
    const bool sentToBack = m_canvas->IndexOf(m_canvas->SelectedObject()) == 0;
    m_project->scheme().fileObject(object, m_model->schemeRow(node), sentToBack ? 0 : -1);
    syncTree();
    // Nodes may have shifted in the sync, so the index is looked up afresh from the object rather
    // than reusing node.
    const QModelIndex selection = nodeOfSelection();
    applyFocus(selection.isValid() ? selection : m_model->objectIndex(object));
    markModified(QStringLiteral("Изменить порядок объектов"));
}

// Puts the focus on the moved object's own node before recording the move. No merge key is given,
// unlike for property edits.
void SchemeForm::trajectoryMoved(TvxSchemeObject *object)
{
    applyFocus(m_model->objectIndex(object));
    markModified(QStringLiteral("Переместить объект"));
}

// Callers run this before they read the focused row or node, since either may change with it.
void SchemeForm::catchUpWithRows()
{
    m_follower->catchUpWithRows();
}

// Applies one spin edit to the selected object or its selected point. X and Y move the object and
// keep its size, while Width and Height hold the left and top edges. With left 10 and width 40,
// CurveX 30 gives right 70, and Width 25 gives right 35.
void SchemeForm::propertyEdited(SchemePropertyPage::Spin spin, int value)
{
    using Spin = SchemePropertyPage::Spin;
    TvxSchemeObject *object = m_canvas->SelectedObject();
    if (!object) {
        return;
    }
    auto *arrow = dynamic_cast<TvxArrow *>(object);
    TvxArrowPoint *point = arrow ? arrow->Points().SelectedPoint() : nullptr;
    bool changed = false;
    switch (spin) {
    case Spin::CurveX:
    case Spin::CurveY:
    case Spin::Width:
    case Spin::Height: {
        const SchemeRect before = object->GetBounds();
        SchemeRect bounds = before;
        if (spin == Spin::CurveX) {
            bounds = {value, before.top, value + before.width(), before.bottom};
        } else if (spin == Spin::CurveY) {
            bounds = {before.left, value, before.right, value + before.height()};
        } else if (spin == Spin::Width) {
            bounds.right = before.left + value;
        } else {
            bounds.bottom = before.top + value;
        }
        if (bounds != before) {
            object->SetBounds(bounds);
            // Read back from the object, so a value that it did not take on does not count as a
            // change.
            changed = object->GetBounds() != before;
        }
        break;
    }
    case Spin::PointX:
    case Spin::PointY:
    case Spin::PointR:
        if (point) {
            const QPoint vertex = point->Vertex();
            const int radius = point->Radius();
            if (spin == Spin::PointR) {
                point->SetRadius(value);
            } else {
                // Coordinate 0 is x and 1 is y.
                point->SetCoord(spin == Spin::PointX ? 0 : 1, value);
            }
            changed = point->Vertex() != vertex || point->Radius() != radius;
        }
        break;
    }
    m_canvas->Paint();
    if (changed) {
        // Typing into one spin edit is one step.
        markModified(QStringLiteral("Изменить свойства объекта"),
                     QStringLiteral("property %1").arg(int(spin)));
    }
    // Runs even when nothing changed, so that the spin edits show what the object holds rather
    // than what was typed.
    UpdatePropertyPage();
}

// Runs one of the trajectory's own editing methods on the selection; a label or an empty selection
// is passed over.
void SchemeForm::editTrajectory(void (TvxArrow::*edit)())
{
    if (auto *arrow = dynamic_cast<TvxArrow *>(m_canvas->SelectedObject())) {
        // The trajectory reports the change; the canvas's change handling
        // follows.
        (arrow->*edit)();
    }
}

// Shows as much as the focus gives: nothing without a row, else the row's name, with the object
// and its selected point added when there are such.
void SchemeForm::UpdatePropertyPage()
{
    const QModelIndex current = m_tree->currentIndex();
    const int row = m_model->schemeRow(current);
    if (!m_project || row < 0) {
        m_properties->showNone();
        return;
    }
    std::optional<SchemePropertyPage::ObjectView> objectView;
    std::optional<SchemePropertyPage::PointView> pointView;
    const TvxSchemeObject *object = m_canvas->SelectedObject();
    const auto *arrow = dynamic_cast<const TvxArrow *>(object);
    if (object) {
        const int position = m_model->objectIndex(object).row() + 1;
        objectView = SchemePropertyPage::ObjectView{(arrow ? QStringLiteral("Траектория #%1")
                                                           : QStringLiteral("Ярлычок #%1"))
                                                        .arg(position),
                                                    object->GetBounds(),
                                                    arrow != nullptr};
    }
    if (const TvxArrowPoint *point = arrow ? arrow->Points().SelectedPoint() : nullptr) {
        // Numbers count from 1, so the first point is #1. A focused point node gives its place in
        // the tree; otherwise the point's own index is used.
        const int position = SchemeTreeModel::level(current) == Level::Point ? current.row() + 1
                                                                             : point->Index() + 1;
        pointView = SchemePropertyPage::PointView{QStringLiteral("Точка #%1").arg(position),
                                                  point->X(),
                                                  point->Y(),
                                                  point->Radius()};
    }
    m_properties->showTrend(m_project->HeadName(row), objectView, pointView);
}

// Reads the tree level, the window's activity, the keyboard focus and the canvas selection, so it
// has to run after a change to one of these. Tree and zoom commands are greyed out, whereas the
// editing commands vanish when they do not apply.
void SchemeForm::UpdateActions()
{
    using C = Command;
    const QModelIndex current = m_tree->currentIndex();
    const Level level = SchemeTreeModel::level(current);
    action(C::PlusCurve)->setEnabled(m_project && current.isValid());
    action(C::MinusCurve)->setEnabled(level == Level::Object || level == Level::Point);

    const bool active = isActiveWindow();
    const bool canvasActive = active && QApplication::focusWidget() == m_canvas;
    const TvxSchemeObject *selected = m_canvas->SelectedObject();
    const auto *arrow = dynamic_cast<const TvxArrow *>(selected);
    // The keyboard focus is not asked for here, so point commands remain while the tree or a spin
    // edit has it.
    const bool onPoint = active && arrow && arrow->Points().SelectedPoint();
    setApplies(action(C::InsertPoint), onPoint);
    // Deleting is offered from three points up, which leaves a trajectory at least its two ends.
    setApplies(action(C::DeletePoint), onPoint && arrow->Points().Count() > 2);
    for (const Command command : {C::CurveToFront, C::CurveToEnd, C::DeleteCurve, C::InsertCopy}) {
        setApplies(action(command), canvasActive && selected);
    }
    for (const Command command : {C::Reverse, C::FlipVertical, C::FlipHorizontal}) {
        setApplies(action(command), onPoint);
    }
    action(C::ZoomIn)->setEnabled(m_canvas->zoom() < TvxCRScheme::MaxZoom);
    action(C::ZoomOut)->setEnabled(m_canvas->zoom() > TvxCRScheme::MinZoom);
    action(C::ZoomReset)->setEnabled(m_canvas->zoom() > TvxCRScheme::MinZoom);
}

// Brings the commands up to date as the menu is prepared, because the focus widget may have
// changed since the last update.
void SchemeForm::prepareSchemePopup()
{
    UpdateActions();
}

void SchemeForm::prepareWindowPopup()
{
    // The entries read as the commands' hints, which follow the state.
    UpdateActions();
    for (QAction *entry : m_windowPopup->actions()) {
        entry->setText(entry->toolTip());
    }
}

} // namespace Rlg
