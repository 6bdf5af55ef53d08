// The scheme editor window: construction, the project, and the calls the
// pages make through the scheme link.

#include "ui/scheme/schemeform.h"

#include "ui/layoutmetrics.h"
#include "ui/menustyle.h"
#include "ui/scheme/schemetreedelegate.h"
#include "ui/scheme/schemetreemodel.h"
#include "ui/scheme/tvxcrscheme.h"

#include "core/model/project.h"
#include "core/scheme/scheme.h"
#include "core/scheme/schemefollower.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QTreeView>

namespace Rlg {

namespace {

// Sizes drawn for the design font.
constexpr int EditorWidth = 267;
constexpr int TreeWidth = 86;
constexpr int TreeColumnWidth = 70;
constexpr int TreeIndentation = 8;
constexpr int ClientHeight = 208;

using C = SchemeForm::Command;

// The canvas, centred in the room the window gives it and zoomed to fill it
// (1 to 4 times), with a one-pixel frame around it.
class CanvasArea : public QWidget
{
public:
    static constexpr int Margin = 4;

    CanvasArea(TvxCRScheme *canvas, QWidget *parent)
        : QWidget(parent)
        , m_canvas(canvas)
    {
        // The canvas is created as a child of the window and moves under this widget here, so that
        // move() in resizeEvent() works in this widget's coordinates.
        m_canvas->setParent(this);
        const int side = TvxCRScheme::ClientSide + 2 * Margin;
        // With this minimum, the room computed in resizeEvent() stays at least ClientSide, so the
        // zoom asked for does not drop below 1.
        setMinimumSize(side, side);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    QSize sizeHint() const override { return minimumSize(); }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // The shorter side decides, since the canvas is square. A 408 by 500 area leaves room for
        // 400; a canvas 400 pixels wide and high then lands at (4, 50).
        const int room = std::min(width(), height()) - 2 * Margin;
        m_canvas->setZoom(double(room) / TvxCRScheme::ClientSide);
        m_canvas->move((width() - m_canvas->width()) / 2, (height() - m_canvas->height()) / 2);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Dark));
        // drawRect() with a one-pixel pen covers one pixel more than the rectangle's width and
        // height. For a canvas at x 4 and 400 wide, the frame's vertical lines fall on 3 and 404,
        // just outside the canvas pixels 4 to 403.
        painter.drawRect(m_canvas->geometry().adjusted(-1, -1, 0, 0));
    }

private:
    TvxCRScheme *m_canvas;
};

// Builds a file dialog filter with one entry for all formats together, followed by one entry per
// format. Formats "png" and "jpg" give "Все рисунки (*.png *.jpg);;PNG (*.png);;JPG (*.jpg)".
QString allPicturesFilter()
{
    QStringList patterns;
    QStringList single;
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    for (const QByteArray &format : formats) {
        const QString suffix = QString::fromLatin1(format).toLower();
        patterns << QStringLiteral("*.") + suffix;
        single << QStringLiteral("%1 (*.%2)").arg(suffix.toUpper(), suffix);
    }
    return QStringLiteral("Все рисунки (%1);;").arg(patterns.join(u' ')) + single.join(u";;");
}

} // namespace

// Without a follower the window makes one and owns it as its child; a follower passed in is only
// pointed to.
SchemeForm::SchemeForm(SchemeFollower *follower, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , m_follower(follower ? follower : new SchemeFollower(this))
    , m_canvas(new TvxCRScheme(this))
    , m_model(new SchemeTreeModel(this))
    , m_menuStyle(new MenuStyle(this))
{
    setObjectName(QStringLiteral("SchemeForm"));
    setWindowTitle(QStringLiteral("Схема движения"));
    m_canvas->SetEditable(true);
    m_canvas->setDeferHiddenPaint(true);

    // The actions come first: the menus, the tree, the canvas and the button bar all fetch them
    // through action(), which returns null until createActions() has filled the array.
    createActions();
    createMenus();

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_editorPanel = createEditorPanel();
    layout->addWidget(m_editorPanel);
    layout->addWidget(createCanvasPanel(), 1);
    m_buttonBar = createButtonBar();
    layout->addWidget(m_buttonBar);

    const LayoutMetrics metrics(this);
    // Both side panels have fixed widths, so width() is already right before the first layout. The
    // canvas is counted at its own size, which opens the window at zoom 1 unless the height or
    // width is changed later.
    resize(m_editorPanel->width() + CanvasArea::Margin * 2 + TvxCRScheme::ClientSide
               + m_buttonBar->width(),
           std::max(metrics.scaled(ClientHeight), m_canvasArea->minimumHeight()));

    // Centred on the desktop, where it stays between hiding and showing.
    if (const QScreen *display = screen()) {
        move(display->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    }

    connect(m_canvas, &TvxCRScheme::selected, this, &SchemeForm::canvasSelected);
    connect(m_canvas, &TvxCRScheme::changed, this, &SchemeForm::canvasChanged);
    connect(m_canvas, &TvxCRScheme::reordered, this, &SchemeForm::canvasReordered);
    connect(m_canvas, &TvxCRScheme::zoomRequested, this, &SchemeForm::requestZoom);
    connect(m_canvas, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        m_canvas->setFocus(Qt::PopupFocusReason);
        prepareSchemePopup();
        m_schemePopup->popup(m_canvas->mapToGlobal(pos));
    });
    m_canvas->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tree->selectionModel(),
            &QItemSelectionModel::currentChanged,
            this,
            &SchemeForm::treeFocusChanged);
    connect(m_tree, &QTreeView::collapsed, this, [this](const QModelIndex &index) {
        // Branches also collapse while the window itself rearranges the tree; those must not move
        // the focus.
        if (m_treeQuiet > 0) {
            return;
        }
        // Collapsing the focused node's branch takes the focus to it.
        for (QModelIndex node = m_tree->currentIndex(); node.isValid(); node = node.parent()) {
            // The walk starts at the focused node itself and climbs to its top row. Collapsing a
            // branch that is not on this path leaves the focus alone.
            if (node == index) {
                applyFocus(index);
                return;
            }
        }
    });
    // The counter goes up before the model moves the rows and down again before trajectoryMoved()
    // runs, so the handler works with the tree listened to again. The two signals must come in
    // pairs, or the tree's focus stays ignored.
    connect(m_model, &SchemeTreeModel::aboutToMoveTrajectory, this, [this] { ++m_treeQuiet; });
    connect(m_model, &SchemeTreeModel::trajectoryMoved, this, [this](TvxSchemeObject *object) {
        --m_treeQuiet;
        trajectoryMoved(object);
    });
    connect(m_properties, &SchemePropertyPage::valueEdited, this, &SchemeForm::propertyEdited);
    connect(qApp, &QApplication::focusChanged, this, [this] { UpdateActions(); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        prepareWindowPopup();
        m_windowPopup->popup(mapToGlobal(pos));
    });

    // The default dialogs are held as function members, so setPictureChooser() and
    // setErrorReporter() can replace them without touching the commands.
    m_pictureChooser = [](QWidget *parent) {
        return QFileDialog::getOpenFileName(parent,
                                            QStringLiteral("Загрузить план перекрестка"),
                                            QString(),
                                            allPicturesFilter());
    };
    m_errorReporter = [this](const QString &message) {
        QMessageBox::critical(this, QStringLiteral("Ошибка"), message);
    };
    UpdatePropertyPage();
    // This comes last because it shows the follower's state at once and needs the canvas, tree and
    // property page in place.
    followFollower();
}

SchemeForm::~SchemeForm()
{
    // Closing the window as it goes moves the focus: nothing of it may
    // answer then. The canvas lets go of the scheme's objects.
    disconnect(qApp, nullptr, this, nullptr);
    m_canvas->setScheme(nullptr);
}

QWidget *SchemeForm::createEditorPanel()
{
    const LayoutMetrics metrics(this);
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("LMDSimplePanel2"));
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    m_tree = new QTreeView(panel);
    m_tree->setObjectName(QStringLiteral("vtScheme"));
    m_tree->setModel(m_model);
    m_tree->setItemDelegate(new SchemeTreeDelegate(m_tree));
    m_tree->setFixedWidth(metrics.scaled(TreeWidth));
    m_tree->setIndentation(metrics.scaled(TreeIndentation));
    m_tree->setUniformRowHeights(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setDragDropMode(QAbstractItemView::InternalMove);
    m_tree->setDefaultDropAction(Qt::MoveAction);
    m_tree->setDragEnabled(true);
    m_tree->setAcceptDrops(true);
    m_tree->setDropIndicatorShown(true);
    m_tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The delegate paints the focused node; the indentation stays plain.
    QPalette treePalette = m_tree->palette();
    treePalette.setColor(QPalette::Highlight, treePalette.color(QPalette::Base));
    m_tree->setPalette(treePalette);
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setDefaultAlignment(Qt::AlignCenter);
    // resizeSection() acts on an existing section, so the model has to be set first. Stretching is
    // off above so that the last column keeps its width.
    m_tree->header()->resizeSection(0, metrics.scaled(TreeColumnWidth));
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tree, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        prepareWindowPopup();
        m_windowPopup->popup(m_tree->viewport()->mapToGlobal(pos));
    });
    // Delete in the tree deletes the focused object.
    m_tree->addAction(action(C::MinusCurve));
    layout->addWidget(m_tree);

    m_properties = new SchemePropertyPage(panel);
    layout->addWidget(m_properties, 1);
    // The 6 is the layout's left margin, spacing and right margin, 2 each. With a scaled width of
    // 267, a tree of 86 and a page hint of 200, the sum of 292 wins.
    panel->setFixedWidth(std::max(metrics.scaled(EditorWidth),
                                  m_tree->width() + m_properties->sizeHint().width() + 6));
    return panel;
}

QWidget *SchemeForm::createCanvasPanel()
{
    // The canvas's own shortcuts: they apply while it has the focus.
    for (const Command command : {C::CurveToFront, C::CurveToEnd, C::DeleteCurve, C::InsertCopy}) {
        // DeleteCurve shares the Delete key with MinusCurve, which is added to the tree. Both have
        // a widget context, so the focus decides which one runs and the key is not ambiguous.
        m_canvas->addAction(action(command));
    }
    m_canvasArea = new CanvasArea(m_canvas, this);
    m_canvasArea->setObjectName(QStringLiteral("LMDSimplePanel3"));
    return m_canvasArea;
}

void SchemeForm::setProject(Project *project)
{
    // m_project is not set here. It follows in showProject() when the follower reports the change,
    // so a project set directly on the follower takes the same path.
    m_follower->setProject(project);
}

void SchemeForm::followFollower()
{
    using F = SchemeFollower;
    connect(m_follower, &F::rowFocused, this, &SchemeForm::rowFocused);
    connect(m_follower, &F::projectChanged, this, &SchemeForm::showProject);
    connect(m_follower, &F::rowsInserted, this, &SchemeForm::showInsertedRows);
    connect(m_follower, &F::rowObjectsAboutToBeRemoved, this, &SchemeForm::releaseRowObjects);
    // The second half of releaseRowObjects(). The model is brought in step before EndUpdate()
    // closes the canvas update, and the counters drop last so that signals raised by these steps
    // are still ignored.
    connect(m_follower, &F::rowObjectsRemoved, this, [this] {
        m_model->sync();
        m_model->setSelectedObject(m_canvas->SelectedObject());
        m_canvas->EndUpdate();
        --m_treeQuiet;
        --m_canvasQuiet;
    });
    connect(m_follower, &F::rowsCaughtUp, this, &SchemeForm::showRowsCaughtUp);
    connect(m_follower, &F::focusMoved, this, &SchemeForm::showFocusMoved);
    // BeginUpdate() is matched by EndUpdate() in showPhase(), which runs it whether or not a phase
    // was shown. Each aboutToShowPhase therefore needs its phaseShown.
    connect(m_follower, &F::aboutToShowPhase, this, [this] {
        m_canvas->BeginUpdate();
        m_canvas->Select(nullptr);
    });
    connect(m_follower, &F::phaseShown, this, &SchemeForm::showPhase);
    connect(m_follower, &F::schemeCleared, this, &SchemeForm::showClearedScheme);

    // What the follower reached before the window was built.
    showProject();
    // The focus and the phase are replayed after showProject(), which blanks the property page. A
    // negative row means no focus.
    if (m_project && m_follower->focusedRow() >= 0) {
        showFocusMoved(m_follower->focusedRow());
    }
    if (!m_follower->shownPhase().isEmpty()) {
        m_properties->showPhase(m_follower->shownPhase());
    }
}

void SchemeForm::showProject()
{
    // Changing the scheme and the model's rows can move the selection and the focus. Both counters
    // stay up until the function returns, so the sync handlers do not take that for the user's
    // choice.
    Hold quietTree(m_treeQuiet);
    Hold quietCanvas(m_canvasQuiet);
    m_project = m_follower->project();
    m_canvas->setScheme(m_project ? &m_project->scheme() : nullptr);
    m_model->setProject(m_project);
    m_properties->showNone();
    UpdateActions();
}

void SchemeForm::showInsertedRows(int row, int count)
{
    {
        Hold quiet(m_treeQuiet);
        m_model->insertSchemeRows(row, count);
    }
    // Inserting 2 rows at row 1 turns the old row 1 into row 3, so the labels of later rows need
    // refreshing as well as the new ones.
    m_model->refreshDisplay();
    m_canvas->Paint();
}

// Called while the objects still exist, so the tree and the canvas can let go of them. The
// counters and the canvas update opened here are closed by the rowObjectsRemoved handler, not by
// this method.
void SchemeForm::releaseRowObjects(int first, int count)
{
    // Quiet until the objects are gone (rowObjectsRemoved).
    ++m_treeQuiet;
    ++m_canvasQuiet;
    const int focused = focusedRow();
    // The range is half open: first 2 and count 3 cover rows 2, 3 and 4.
    if (focused >= first && focused < first + count) {
        // clear() drops the current index as well as the selection; clearSelection() would leave
        // the tree focused on a node about to go.
        m_tree->selectionModel()->clear();
    }
    m_canvas->BeginUpdate();
    const int selectedRow = m_project->scheme().rowOf(m_canvas->SelectedObject());
    if (selectedRow >= first && selectedRow < first + count) {
        m_canvas->Select(nullptr);
    }
}

void SchemeForm::showRowsCaughtUp(int removedAt, int removed)
{
    {
        Hold quiet(m_treeQuiet);
        // Rows are removed singly only if that brings the model to the scheme's count. With 6 rows
        // in the model and 2 removed, a scheme of 4 rows passes; with 5 the model has drifted and
        // is rebuilt.
        if (removed > 0 && m_model->rowCount() - removed == m_project->scheme().rowCount()) {
            m_model->removeSchemeRows(removedAt, removed);
        } else {
            m_model->reset();
        }
    }
    // The rows after the removed ones are renumbered, and so are their
    // labels.
    m_model->refreshDisplay();
    m_canvas->Paint();
}

void SchemeForm::showFocusMoved(int row)
{
    // The counter marks this focus as the follower's own choice, which keeps it from being sent
    // back in a loop.
    Hold showing(m_showingFollower);
    applyFocus(m_model->rowIndex(row));
}

void SchemeForm::showPhase(bool shown)
{
    m_canvas->EndUpdate();
    m_model->refreshDisplay();
    if (shown) {
        m_properties->showPhase(m_follower->shownPhase());
    }
    UpdateActions();
}

void SchemeForm::showClearedScheme()
{
    Hold quietTree(m_treeQuiet);
    Hold quietCanvas(m_canvasQuiet);
    m_canvas->BeginUpdate();
    // The follower destroyed the objects; the canvas forgets its selection.
    m_canvas->Clear();
    m_canvas->refreshBackground();
    // The model is reset before EndUpdate(), while both counters are up, so the tree and the
    // canvas reach the empty state together.
    m_model->reset();
    m_canvas->EndUpdate();
    m_properties->showNone();
    UpdateActions();
}

} // namespace Rlg
