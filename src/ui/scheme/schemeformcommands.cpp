// The scheme editor window: new and deleted objects, the plan picture, the
// folding editor and the zoom.

#include "ui/scheme/schemeform.h"

#include "ui/scheme/schemeimages.h"
#include "ui/scheme/schemeshapes.h"
#include "ui/scheme/schemetreemodel.h"
#include "ui/scheme/tvxcrscheme.h"

#include "core/model/project.h"
#include "core/rlgerror.h"
#include "core/scheme/gifcodec.h"
#include "core/scheme/scheme.h"
#include "core/scheme/schemecolors.h"
#include "core/scheme/tvxarrow.h"
#include "core/scheme/tvxtrendlabel.h"

#include <QAction>
#include <QLayout>
#include <QScreen>
#include <QTreeView>

namespace Rlg {

namespace {

using Level = SchemeTreeModel::Level;

// Copies the preset's points in order, each with its own corner radius. The end head is set for
// every shape, while the start head depends on the preset.
std::unique_ptr<TvxSchemeObject> newTrajectory(const TrajectoryShape &shape)
{
    auto arrow = std::make_unique<TvxArrow>();
    TvxArrowPoints &points = arrow->Points();
    for (int i = 0; i < shape.pointCount; ++i) {
        const ShapePoint &point = shape.points[size_t(i)];
        points.Add(QPoint(point.x, point.y), point.radius);
    }
    if (shape.startHead) {
        points.SetStartHead(true);
    }
    points.SetLineColor(QColor(SchemeColor::Lime));
    points.SetEndHead(true);
    return arrow;
}

} // namespace

// The tag picks what is made: LabelShapeTag gives a label reading as the row's head name, a tag
// known to trajectoryShape gives that preset, and another tag leaves the scheme as it was. A
// focused row is required, since the new object is filed under it.
void SchemeForm::NewObject(int tag)
{
    if (!m_project) {
        return;
    }
    // Runs before the row number is read, so that the number used below belongs to the rows as
    // they stand after catching up.
    catchUpWithRows();
    const int row = focusedRow();
    if (row < 0) {
        return;
    }
    std::unique_ptr<TvxSchemeObject> object;
    if (tag == LabelShapeTag) {
        auto label = std::make_unique<TvxTrendLabel>();
        label->SetText(m_project->HeadName(row));
        object = std::move(label);
    } else if (const TrajectoryShape *shape = trajectoryShape(tag)) {
        object = newTrajectory(*shape);
    } else {
        return;
    }
    m_canvas->BeginUpdate();
    // The canvas takes the object over here; from now on it is reached through the returned
    // pointer, as the local one is empty.
    TvxSchemeObject *added = m_canvas->AddObject(std::move(object), row);
    if (tag == LabelShapeTag) {
        // A label leads its row.
        m_project->scheme().fileObject(added, row, 0);
    }
    // The tree gets its node for the object before the object is selected, so that a lookup by the
    // selection can find it.
    syncTree();
    m_canvas->Select(added);
    m_canvas->EndUpdate();
    // UpdateActions shows the copy, delete and order commands while the canvas has the keyboard
    // focus, so the focus moves before that call.
    m_canvas->setFocus(Qt::OtherFocusReason);
    markModified(tag == LabelShapeTag ? QStringLiteral("Добавить надпись")
                                      : QStringLiteral("Добавить траекторию"));
    UpdateActions();
}

// A focused point counts as its object, so this removes the whole trajectory. In a row of three,
// deleting position 1 focuses position 2, deleting position 2 focuses position 1, and a sole
// object leaves the focus on the row.
void SchemeForm::DeleteFocusedObject()
{
    if (!m_project) {
        return;
    }
    catchUpWithRows();
    const QModelIndex node = SchemeTreeModel::objectNode(m_tree->currentIndex());
    if (!node.isValid()) {
        return;
    }
    TvxSchemeObject *object = m_model->objectOf(node);
    // The focus goes to the next object of the row, else the one before,
    // else the row.
    const QModelIndex row = node.parent();
    const int position = node.row();
    QModelIndex next;
    if (position + 1 < m_model->rowCount(row)) {
        next = m_model->index(position + 1, 0, row);
    } else if (position > 0) {
        next = m_model->index(position - 1, 0, row);
    } else {
        next = row;
    }
    // The focus leaves while the object still exists: the index in next was taken with its node in
    // place, and the canvas selection moves off the object before it goes.
    applyFocus(next);
    m_canvas->DeleteObject(object);
    markModified(QStringLiteral("Удалить объект"));
}

void SchemeForm::LoadPlanPicture(const QString &fileName)
{
    if (!m_project) {
        return;
    }
    try {
        // The file is decoded before the setter is entered, so a picture that can't be read leaves
        // the present plan in place and marks no change.
        m_project->scheme().setBackgroundImage(GifCodec::readImageFile(fileName));
    } catch (const RlgError &error) {
        m_errorReporter(error.message());
        return;
    }
    m_canvas->refreshBackground();
    markModified(QStringLiteral("Загрузить план"));
}

void SchemeForm::ClearPlanPicture()
{
    if (!m_project) {
        return;
    }
    m_project->scheme().clearBackground();
    m_canvas->refreshBackground();
    markModified(QStringLiteral("Очистить план"));
}

void SchemeForm::ToggleEditor()
{
    // Taken before the panel is hidden or shown, because activating the layout may itself resize
    // the window.
    const QRect frame = geometry();
    QAction *edit = action(Command::SchemeEdit);
    QString hint;
    if (!m_editorCollapsed) {
        // The left edge moves right by the editor's width: the canvas stays
        // where it was on the screen.
        m_editorWidth = m_editorPanel->width();
        m_editorPanel->hide();
        // Makes the layout recompute its minimum size now. Otherwise the minimum with the panel in
        // it could keep the window from narrowing.
        layout()->activate();
        setGeometry(frame.adjusted(m_editorWidth, 0, 0, 0));
        edit->setIcon(SchemeImages::commandIcon(SchemeImages::Command::ShowEditor));
        hint = QStringLiteral("Показать редактор");
    } else {
        m_editorPanel->show();
        layout()->activate();
        setGeometry(frame.adjusted(-m_editorWidth, 0, 0, 0));
        edit->setIcon(SchemeImages::commandIcon(SchemeImages::Command::HideEditor));
        hint = QStringLiteral("Скрыть редактор");
    }
    edit->setText(hint);
    edit->setToolTip(hint);
    m_editorCollapsed = !m_editorCollapsed;
}

void SchemeForm::requestZoom(double zoom)
{
    // The canvas fills its area; the window grows or shrinks so that the
    // area is just large enough for the zoom asked for.
    const double clamped = std::clamp(zoom, TvxCRScheme::MinZoom, TvxCRScheme::MaxZoom);
    // Whatever the area's minimum width has beyond ClientSide counts as margins. If ClientSide
    // were 500 and the minimum 510, a zoom of 1.5 would ask for an area of 750 + 10 = 760.
    const int margins = m_canvasArea->minimumWidth() - TvxCRScheme::ClientSide;
    const int side = qRound(TvxCRScheme::ClientSide * clamped) + margins;
    QSize target = size() + QSize(side - m_canvasArea->width(), side - m_canvasArea->height());
    if (const QScreen *display = screen()) {
        const QSize decoration = frameGeometry().size() - size();
        // The screen's free space includes the title bar and borders but resize() doesn't, so the
        // decoration is taken off first. The minimum size is applied last and wins on a small
        // screen.
        target = target.boundedTo(display->availableGeometry().size() - decoration);
    }
    resize(target.expandedTo(minimumSize()));
    UpdateActions();
}

} // namespace Rlg
