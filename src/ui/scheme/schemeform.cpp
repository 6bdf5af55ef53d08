// The scheme editor window: construction, the project, and the calls the
// pages make through the scheme link.

#include "ui/scheme/schemeform.h"

#include "ui/layoutmetrics.h"
#include "ui/menustyle.h"
#include "ui/scheme/schemecurvesmenu.h"
#include "ui/scheme/schemeimages.h"
#include "ui/scheme/schemetreedelegate.h"
#include "ui/scheme/schemetreemodel.h"
#include "ui/scheme/tvxcrscheme.h"

#include "core/model/project.h"
#include "core/model/ttrend.h"
#include "core/model/ttrendgroup.h"
#include "core/scheme/schemecolouring.h"
#include "core/scheme/tvxarrow.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

namespace Rlg {

namespace {

// Sizes drawn for the design font.
constexpr int ButtonBarWidth = 40;
constexpr int ButtonSide = 30;
constexpr int EditorWidth = 267;
constexpr int TreeWidth = 86;
constexpr int TreeColumnWidth = 70;
constexpr int TreeIndentation = 8;
constexpr int ClientHeight = 208;

struct CommandInfo
{
    SchemeForm::Command command;
    const char *name;
    const char16_t *text;
    QKeyCombination shortcut;
    // Where the shortcut applies: the window, or only the widget (the tree,
    // the canvas or, for the zoom entries, which the window handles as keys,
    // the menu) that holds the action.
    Qt::ShortcutContext context;
};

using C = SchemeForm::Command;
constexpr QKeyCombination None = QKeyCombination(Qt::Key_unknown);

const CommandInfo Commands[] = {
    {C::SchemeEdit, "actSchemeEdit", u"Скрыть редактор", Qt::CTRL | Qt::Key_E, Qt::WindowShortcut},
    {C::LoadScheme, "actLoadScheme", u"Загрузить план перекрестка", None, Qt::WindowShortcut},
    {C::ClearScheme, "actClearScheme", u"Очичтить план перекрестка", None, Qt::WindowShortcut},
    {C::PlusCurve, "actPlusCurve", u"Новая траектория", None, Qt::WindowShortcut},
    {C::MinusCurve,
     "actMinusCurve",
     u"Удалить траекторию",
     QKeyCombination(Qt::Key_Delete),
     Qt::WidgetShortcut},
    {C::HideScheme, "actHideScheme", u"Закрыть", None, Qt::WindowShortcut},
    {C::InsertPoint,
     "actInsertPoint",
     u"Вставить точку",
     Qt::CTRL | Qt::SHIFT | Qt::Key_Insert,
     Qt::WindowShortcut},
    {C::DeletePoint,
     "actDeletePoint",
     u"Удалить точку",
     Qt::CTRL | Qt::SHIFT | Qt::Key_Delete,
     Qt::WindowShortcut},
    {C::CurveToFront,
     "actCurveToFront",
     u"На передний план",
     QKeyCombination(Qt::Key_Home),
     Qt::WidgetShortcut},
    {C::CurveToEnd,
     "actCurveToEnd",
     u"На задний план",
     QKeyCombination(Qt::Key_End),
     Qt::WidgetShortcut},
    {C::DeleteCurve,
     "actDeleteCurve",
     u"Удалить объект",
     QKeyCombination(Qt::Key_Delete),
     Qt::WidgetShortcut},
    {C::InsertCopy,
     "actInsertCopy",
     u"Вставить копию",
     QKeyCombination(Qt::Key_Insert),
     Qt::WidgetShortcut},
    {C::Reverse, "actReverse", u"Реверс", QKeyCombination(Qt::Key_F5), Qt::WindowShortcut},
    {C::FlipVertical,
     "actFlipVertical",
     u"Отразить вертикально",
     QKeyCombination(Qt::Key_PageUp),
     Qt::WindowShortcut},
    {C::FlipHorizontal,
     "actFlipHorizontal",
     u"Отразить горизонтально",
     QKeyCombination(Qt::Key_PageDown),
     Qt::WindowShortcut},
    {C::ZoomIn, "actZoomIn", u"Увеличить", Qt::CTRL | Qt::Key_Plus, Qt::WidgetShortcut},
    {C::ZoomOut, "actZoomOut", u"Уменьшить", Qt::CTRL | Qt::Key_Minus, Qt::WidgetShortcut},
    {C::ZoomReset, "actZoomReset", u"Исходный размер", Qt::CTRL | Qt::Key_0, Qt::WidgetShortcut},
};

SchemeImages::Command iconOf(SchemeForm::Command command)
{
    using I = SchemeImages::Command;
    switch (command) {
    case C::SchemeEdit:
        return I::HideEditor;
    case C::LoadScheme:
        return I::LoadPlan;
    case C::ClearScheme:
        return I::ClearPlan;
    case C::PlusCurve:
        return I::NewTrajectory;
    case C::MinusCurve:
        return I::DeleteTrajectory;
    case C::HideScheme:
        return I::Close;
    case C::InsertPoint:
        return I::InsertPoint;
    case C::DeletePoint:
        return I::DeletePoint;
    case C::CurveToFront:
        return I::ToFront;
    case C::CurveToEnd:
        return I::ToBack;
    case C::DeleteCurve:
        return I::DeleteObject;
    case C::InsertCopy:
        return I::InsertCopy;
    case C::Reverse:
        return I::Reverse;
    case C::FlipVertical:
        return I::FlipVertical;
    case C::FlipHorizontal:
    case C::ZoomIn:
    case C::ZoomOut:
    case C::ZoomReset:
        break;
    }
    return I::FlipHorizontal;
}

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
        m_canvas->setParent(this);
        const int side = TvxCRScheme::ClientSide + 2 * Margin;
        setMinimumSize(side, side);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    QSize sizeHint() const override { return minimumSize(); }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        const int room = std::min(width(), height()) - 2 * Margin;
        m_canvas->setZoom(double(room) / TvxCRScheme::ClientSide);
        m_canvas->move((width() - m_canvas->width()) / 2, (height() - m_canvas->height()) / 2);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(m_canvas->geometry().adjusted(-1, -1, 0, 0));
    }

private:
    TvxCRScheme *m_canvas;
};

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

SchemeForm::SchemeForm(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , m_canvas(new TvxCRScheme(this))
    , m_model(new SchemeTreeModel(this))
    , m_menuStyle(new MenuStyle(this))
{
    setObjectName(QStringLiteral("SchemeForm"));
    setWindowTitle(QStringLiteral("Схема движения"));
    m_canvas->SetEditable(true);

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
    resize(m_editorPanel->width() + CanvasArea::Margin * 2 + TvxCRScheme::ClientSide
               + m_buttonBar->width(),
           std::max(metrics.scaled(ClientHeight), m_canvasArea->minimumHeight()));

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
        if (m_treeQuiet > 0) {
            return;
        }
        // Collapsing the focused node's branch takes the focus to it.
        for (QModelIndex node = m_tree->currentIndex(); node.isValid(); node = node.parent()) {
            if (node == index) {
                applyFocus(index);
                return;
            }
        }
    });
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
    UpdateActions();
}

SchemeForm::~SchemeForm()
{
    // The canvas lets go of the scheme's objects before anything goes.
    m_canvas->setScheme(nullptr);
}

void SchemeForm::createActions()
{
    for (const CommandInfo &info : Commands) {
        auto *action = new QAction(SchemeImages::commandIcon(iconOf(info.command)),
                                   QString::fromUtf16(info.text),
                                   this);
        action->setObjectName(QString::fromLatin1(info.name));
        action->setToolTip(action->text());
        if (info.shortcut.key() != Qt::Key_unknown) {
            action->setShortcut(QKeySequence(info.shortcut));
            action->setShortcutContext(info.context);
        }
        m_actions[size_t(info.command)] = action;
    }
    for (const Command command : {C::ZoomIn, C::ZoomOut, C::ZoomReset}) {
        action(command)->setIcon(QIcon());
    }
    // Window shortcuts belong to the window; widget shortcuts to the widget
    // they act in (added there once the widgets exist).
    for (const CommandInfo &info : Commands) {
        if (info.context == Qt::WindowShortcut) {
            addAction(action(info.command));
        }
    }

    connect(action(C::SchemeEdit), &QAction::triggered, this, &SchemeForm::ToggleEditor);
    connect(action(C::LoadScheme), &QAction::triggered, this, [this] {
        const QString file = m_pictureChooser(this);
        if (!file.isEmpty()) {
            LoadPlanPicture(file);
        }
    });
    connect(action(C::ClearScheme), &QAction::triggered, this, &SchemeForm::ClearPlanPicture);
    connect(action(C::PlusCurve), &QAction::triggered, this, &SchemeForm::popUpCurves);
    connect(action(C::MinusCurve), &QAction::triggered, this, &SchemeForm::DeleteFocusedObject);
    connect(action(C::HideScheme), &QAction::triggered, this, &QWidget::hide);
    connect(action(C::InsertPoint), &QAction::triggered, this, [this] {
        editTrajectory(&TvxArrow::InsertPoint);
    });
    connect(action(C::DeletePoint), &QAction::triggered, this, [this] {
        editTrajectory(&TvxArrow::DeletePoint);
    });
    connect(action(C::Reverse), &QAction::triggered, this, [this] {
        editTrajectory(&TvxArrow::Reverse);
    });
    connect(action(C::FlipVertical), &QAction::triggered, this, [this] {
        editTrajectory(&TvxArrow::FlipVertical);
    });
    connect(action(C::FlipHorizontal), &QAction::triggered, this, [this] {
        editTrajectory(&TvxArrow::FlipHorizontal);
    });
    connect(action(C::CurveToFront), &QAction::triggered, this, [this] {
        m_canvas->BringToFront(m_canvas->SelectedObject());
    });
    connect(action(C::CurveToEnd), &QAction::triggered, this, [this] {
        m_canvas->SendToBack(m_canvas->SelectedObject());
    });
    connect(action(C::DeleteCurve), &QAction::triggered, this, [this] {
        m_canvas->DeleteObject(m_canvas->SelectedObject());
    });
    connect(action(C::InsertCopy), &QAction::triggered, this, [this] {
        // The copy is dragged until the next key or button release on the
        // canvas, which files it under the focused row.
        m_canvas->Duplicate(m_canvas->SelectedObject());
        m_canvas->MoveObject(m_canvas->SelectedObject(), 10, 10);
        m_canvas->Paint();
    });
    connect(action(C::ZoomIn), &QAction::triggered, this, [this] {
        requestZoom(TvxCRScheme::nextZoom(m_canvas->zoom(), true));
    });
    connect(action(C::ZoomOut), &QAction::triggered, this, [this] {
        requestZoom(TvxCRScheme::nextZoom(m_canvas->zoom(), false));
    });
    connect(action(C::ZoomReset), &QAction::triggered, this, [this] {
        requestZoom(TvxCRScheme::MinZoom);
    });
}

void SchemeForm::createMenus()
{
    m_curvesMenu = new SchemeCurvesMenu(m_menuStyle, this);
    connect(m_curvesMenu, &SchemeCurvesMenu::shapeChosen, this, &SchemeForm::NewObject);

    m_schemePopup = new QMenu(this);
    m_schemePopup->setObjectName(QStringLiteral("SchemePopup"));
    m_menuStyle->apply(m_schemePopup);
    for (const Command command : {C::InsertPoint, C::DeletePoint}) {
        m_schemePopup->addAction(action(command));
    }
    m_schemePopup->addSeparator();
    for (const Command command : {C::CurveToFront, C::CurveToEnd, C::DeleteCurve, C::InsertCopy}) {
        m_schemePopup->addAction(action(command));
    }
    m_schemePopup->addSeparator();
    for (const Command command : {C::Reverse, C::FlipVertical, C::FlipHorizontal}) {
        m_schemePopup->addAction(action(command));
    }
    m_schemePopup->addSeparator();
    for (const Command command : {C::ZoomIn, C::ZoomOut, C::ZoomReset}) {
        m_schemePopup->addAction(action(command));
    }
    connect(m_schemePopup, &QMenu::aboutToShow, this, &SchemeForm::prepareSchemePopup);

    m_windowPopup = new QMenu(this);
    m_windowPopup->setObjectName(QStringLiteral("PopupScheme"));
    m_menuStyle->apply(m_windowPopup);
    for (const Command command :
         {C::SchemeEdit, C::LoadScheme, C::ClearScheme, C::PlusCurve, C::MinusCurve, C::HideScheme}) {
        m_windowPopup->addAction(action(command));
    }
    connect(m_windowPopup, &QMenu::aboutToShow, this, &SchemeForm::prepareWindowPopup);
}

QWidget *SchemeForm::createButtonBar()
{
    const LayoutMetrics metrics(this);
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("LMDSimplePanel1"));
    bar->setFixedWidth(metrics.scaled(ButtonBarWidth));
    auto *layout = new QVBoxLayout(bar);
    const int margin = (bar->width() - metrics.scaled(ButtonSide)) / 2;
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(2);
    for (const Command command :
         {C::SchemeEdit, C::LoadScheme, C::ClearScheme, C::PlusCurve, C::MinusCurve, C::HideScheme}) {
        auto *button = new QToolButton(bar);
        button->setObjectName(QStringLiteral("btn") + action(command)->objectName().mid(3));
        button->setDefaultAction(action(command));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(metrics.scaled(ButtonSide), metrics.scaled(ButtonSide));
        button->setIconSize(QSize(24, 24));
        layout->addWidget(button);
    }
    layout->addStretch(1);
    return bar;
}

QToolButton *SchemeForm::button(Command command) const
{
    const QList<QToolButton *> buttons = m_buttonBar->findChildren<QToolButton *>();
    for (QToolButton *button : buttons) {
        if (button->defaultAction() == action(command)) {
            return button;
        }
    }
    return nullptr;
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
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setDefaultAlignment(Qt::AlignCenter);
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
    panel->setFixedWidth(std::max(metrics.scaled(EditorWidth),
                                  m_tree->width() + m_properties->sizeHint().width() + 6));
    return panel;
}

QWidget *SchemeForm::createCanvasPanel()
{
    // The canvas's own shortcuts: they apply while it has the focus.
    for (const Command command : {C::CurveToFront, C::CurveToEnd, C::DeleteCurve, C::InsertCopy}) {
        m_canvas->addAction(action(command));
    }
    m_canvasArea = new CanvasArea(m_canvas, this);
    m_canvasArea->setObjectName(QStringLiteral("LMDSimplePanel3"));
    return m_canvasArea;
}

void SchemeForm::setProject(Project *project)
{
    Hold quietTree(m_treeQuiet);
    Hold quietCanvas(m_canvasQuiet);
    m_pendingRemovalRow = -1;
    m_pendingRemovalCount = 0;
    m_project = project;
    if (m_project) {
        // A scheme read from a file has not been coloured yet.
        ColourByFocusedRow(m_project->scheme(), -1);
    }
    m_canvas->setScheme(m_project ? &m_project->scheme() : nullptr);
    m_model->setProject(m_project);
    m_lastEchoedRow = -1;
    m_properties->showNone();
    UpdateActions();
}

void SchemeForm::AddDirectionRows(int row)
{
    if (!m_project) {
        return;
    }
    catchUpWithRows();
    const TTrend *head = m_project->HeadAtRow(row);
    const int count = head ? head->Direction()->ShownHeadCount() : 0;
    {
        Hold quiet(m_treeQuiet);
        m_model->insertSchemeRows(row, count);
    }
    m_model->refreshDisplay();
    m_canvas->Paint();
    applyFocus(m_model->rowIndex(row));
}

void SchemeForm::RemoveDirectionRows(int row)
{
    if (!m_project) {
        return;
    }
    catchUpWithRows();
    const TTrend *head = m_project->HeadAtRow(row);
    if (!head) {
        return;
    }
    const TTrendGroup *direction = head->Direction();
    int first = row;
    while (first > 0 && m_project->HeadAtRow(first - 1)->Direction() == direction) {
        --first;
    }
    const int count = direction->ShownHeadCount();
    Hold quietTree(m_treeQuiet);
    Hold quietCanvas(m_canvasQuiet);
    const int focused = focusedRow();
    if (focused >= first && focused < first + count) {
        m_tree->selectionModel()->clear();
    }
    m_canvas->BeginUpdate();
    Scheme &scheme = m_project->scheme();
    for (int r = first; r < first + count && r < scheme.rowCount(); ++r) {
        const std::vector<TvxSchemeObject *> objects = scheme.rowObjects(r);
        for (TvxSchemeObject *object : objects) {
            m_canvas->RemoveObject(object);
        }
    }
    m_model->sync();
    m_model->setSelectedObject(m_canvas->SelectedObject());
    m_canvas->EndUpdate();
    // The project removes the rows themselves next; the tree follows once
    // it has.
    m_pendingRemovalRow = first;
    m_pendingRemovalCount = count;
    QTimer::singleShot(0, this, [this] { catchUpWithRows(); });
}

void SchemeForm::FocusRow(int row)
{
    if (!m_project) {
        return;
    }
    catchUpWithRows();
    // The directions grid asked; it is not told back.
    const QScopedValueRollback suppress(m_suppressEcho, true);
    applyFocus(QModelIndex());
    if (row >= 0) {
        applyFocus(m_model->rowIndex(row));
    }
}

void SchemeForm::ShowPhase(const TPhase *phase)
{
    if (!m_project) {
        return;
    }
    catchUpWithRows();
    m_canvas->BeginUpdate();
    m_canvas->Select(nullptr);
    if (phase) {
        ColourByPhase(m_project->scheme(), *m_project, phase);
    }
    m_canvas->EndUpdate();
    m_model->refreshDisplay();
    if (phase) {
        m_properties->showPhase(m_project->PhaseNumberText(phase));
    }
    UpdateActions();
}

void SchemeForm::ClearScheme()
{
    if (!m_project) {
        return;
    }
    Hold quietTree(m_treeQuiet);
    Hold quietCanvas(m_canvasQuiet);
    m_pendingRemovalRow = -1;
    m_pendingRemovalCount = 0;
    m_canvas->BeginUpdate();
    m_canvas->Clear();
    m_project->scheme().clearBackground();
    m_canvas->refreshBackground();
    m_model->reset();
    m_canvas->EndUpdate();
    m_properties->showNone();
    UpdateActions();
}

void SchemeForm::popUpCurves()
{
    if (!action(C::PlusCurve)->isEnabled()) {
        return;
    }
    // Under the button when it was clicked, else under the focused control.
    QWidget *anchor = button(C::PlusCurve);
    if (!anchor || !anchor->underMouse()) {
        anchor = focusWidget() ? focusWidget() : this;
    }
    m_curvesMenu->popup(anchor->mapToGlobal(QPoint(0, anchor->height())));
}

void SchemeForm::keyPressEvent(QKeyEvent *event)
{
    // The zoom keys, with Ctrl alone (Ctrl and Shift reach the trajectory's
    // radius keys on the canvas).
    const Qt::KeyboardModifiers held = event->modifiers()
                                       & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier
                                          | Qt::MetaModifier);
    if (held == Qt::ControlModifier) {
        switch (event->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            action(C::ZoomIn)->trigger();
            return;
        case Qt::Key_Minus:
            action(C::ZoomOut)->trigger();
            return;
        case Qt::Key_0:
            action(C::ZoomReset)->trigger();
            return;
        default:
            break;
        }
    }
    QWidget::keyPressEvent(event);
}

void SchemeForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange) {
        UpdateActions();
    }
    QWidget::changeEvent(event);
}

} // namespace Rlg
