#include "ui/mainwindow.h"

#include "ui/checkpanel.h"
#include "ui/controllermenus.h"
#include "ui/diagram/picturepane.h"
#include "ui/images.h"
#include "ui/layoutmetrics.h"
#include "ui/menustyle.h"
#include "ui/pages/controllerspage.h"
#include "ui/pages/settingsstrip.h"
#include "ui/startup.h"

#include "core/history/undohistory.h"
#include "core/io/flash/exportplugin.h"
#include "core/io/flash/flashexport.h"
#include "core/io/profile/settingsfile.h"
#include "core/io/projectfile/projectfilereader.h"
#include "core/io/projectfile/projectfilewriter.h"
#include "core/model/catalogue.h"
#include "core/model/project.h"
#include "core/rlgerror.h"
#include "core/scheme/schemefollower.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Rlg {

namespace {

// Sizes drawn for the 8-point font at 96 dpi (see LayoutMetrics).
constexpr int ToolbarHeight = 40;
constexpr int ToolButtonSize = 30;
constexpr QSize DesignWindowSize(640, 479);
const QString GeometryKey = QStringLiteral("MainWindow/Geometry");

struct CommandInfo
{
    Command command;
    const char *name;
    const char16_t *hint;
    QKeyCombination shortcut;
};

// The hints of add and delete depend on the page and are set by UpdateHints.
const CommandInfo Commands[] = {
    {Command::New, "actNew", u"Создать новый проект", Qt::CTRL | Qt::Key_N},
    {Command::Open, "actOpen", u"Открыть проект", Qt::CTRL | Qt::Key_O},
    {Command::Save, "actSave", u"Сохранить проект", Qt::CTRL | Qt::Key_S},
    {Command::SaveAs, "actSaveAs", u"Сохранить проект как...", {}},
    {Command::Export, "actExport", u"Перезаписать флэш-память контроллера", Qt::CTRL | Qt::Key_E},
    {Command::Print, "actPrint", u"Сохранение паспорта светофорного объекта", Qt::CTRL | Qt::Key_P},
    // The hints of undo and redo name the step (updateHistoryCommands).
    {Command::Undo, "actUndo", u"Отменить", Qt::CTRL | Qt::Key_Z},
    {Command::Redo, "actRedo", u"Повторить", Qt::CTRL | Qt::SHIFT | Qt::Key_Z},
    {Command::Plus, "actPlus", u"", Qt::CTRL | Qt::Key_Insert},
    {Command::Minus, "actMinus", u"", Qt::CTRL | Qt::Key_Delete},
    {Command::Scheme, "actScheme", u"Открыть редактор схемы движения", {}},
    {Command::Help, "actHelp", u"Справка", Qt::CTRL | Qt::Key_H},
    {Command::About, "actAbout", u"О программе...", {}},
    {Command::Exit, "actExit", u"Завершение работы и выход", Qt::ALT | Qt::Key_X},
};

QString text(const char16_t *s)
{
    return QString::fromUtf16(s);
}

// The context menu shows the command's shortcut beside its caption.
QString entryText(const QAction *command)
{
    const QString shortcut = command->shortcut().toString(QKeySequence::NativeText);
    return shortcut.isEmpty() ? command->toolTip() : command->toolTip() + u'\t' + shortcut;
}

} // namespace

MainWindow::MainWindow(const Catalogue &catalogue, ProgramFolder folder, QWidget *parent)
    : QWidget(parent)
    , m_catalogue(catalogue)
    , m_folder(std::move(folder))
    , m_project(newProject())
    , m_errorReporter([this](const QString &message) { Startup::showError(message, this); })
    , m_savePrompt([this] { return askToSave(); })
    , m_writeErrorReporter([this](const QString &message) {
        QMessageBox::critical(this, FlashExport::writeErrorCaption(), message);
    })
    , m_projectReader(&ReadProjectFile)
    , m_projectWriter(&WriteProjectFile)
    , m_menuStyle(new MenuStyle(this))
{
    Q_ASSERT(!catalogue.Models.isEmpty());
    setObjectName(QStringLiteral("MainForm"));

    createActions();
    createPageStack();
    createPicturePane();
    // The findings panel is built by the first check.
    m_checkAction = CheckPanel::createCheckAction(this);
    addAction(m_checkAction);
    connect(m_checkAction, &QAction::triggered, this, [this] { checkPanel()->check(*m_project); });
    createModelMenus();
    createContextMenu();

    m_openMenu = new QMenu(this);
    m_openMenu->setObjectName(QStringLiteral("PopupOpen"));
    m_menuStyle->apply(m_openMenu);
    m_controllerMenus = new ControllerMenus(m_menuStyle, this);
    connect(m_controllerMenus,
            &ControllerMenus::saveToFilesRequested,
            this,
            &MainWindow::saveFlashFiles);
    connect(m_controllerMenus,
            &ControllerMenus::exportRequested,
            this,
            &MainWindow::exportController);

    auto *pageArea = new QWidget(this);
    auto *pageLayout = new QVBoxLayout(pageArea);
    pageLayout->setContentsMargins(6, 0, 6, 6);
    m_pagesAndFindings = new QSplitter(pageArea);
    m_pagesAndFindings->setChildrenCollapsible(false);
    m_pagesAndFindings->addWidget(m_pagesAndPicture);
    m_pagesAndFindings->setStretchFactor(0, 1);
    pageLayout->addWidget(m_pagesAndFindings);

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar"));
    m_statusLabel = new QLabel(m_statusBar);
    m_statusLabel->setObjectName(QStringLiteral("StatusMessage"));
    m_statusBar->addWidget(m_statusLabel, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(createToolbar());
    layout->addWidget(createPageBar());
    layout->addWidget(pageArea, 1);
    layout->addWidget(m_statusBar);

    // The export plug-in beside the program (or installed) enables the export
    // command for the whole run.
    m_exportAvailable = ExportPlugin::inProgramFolder(m_folder).exists();
    action(Command::Export)->setEnabled(m_exportAvailable);
    // The scheme follower does the scheme editor's work on the project
    // (installProject) and follows the pages through the scheme link; the
    // editor's window is built when first opened.
    m_schemeFollower = new SchemeFollower(this);
    setSchemeLink(m_schemeFollower);
    m_schemeFollower->setProject(m_project.get());
    connect(m_schemeFollower, &SchemeFollower::rowFocused, this, &MainWindow::schemeRowFocused);
    createHistory();
    // Every edit, undo and redo ends in the history: the picture follows.
    connect(m_history, &UndoHistory::changed, this, [this] {
        if (m_picturePane) {
            m_picturePane->refresh();
        }
    });

    SettingsFile::loadRecent(m_folder.settingsPath(QString::fromLatin1(SettingsFile::FileName)),
                             m_recent,
                             [](const QString &file) { return QFileInfo(file).isFile(); });
    rebuildOpenMenu();

    // The program opens on a new project with one controller of the first
    // model; choosing a model then starts another new project. The first page
    // is built for it at once; the others when they are first shown.
    ensurePage(Page::Controllers);
    m_controllerMenus->reset(m_project.get());
    setCurrentModel(m_catalogue.Models.first());
    showProject(QString());
    m_controllersPage->AddControllerOfModel(m_currentModel);
    m_history->reset(m_project.get());
    m_newProjectPending = true;

    // Command shortcuts reach the commands before a text field takes them.
    qApp->installEventFilter(this);
    const QSettings settings(windowSettingsPath(), QSettings::IniFormat);
    m_placed = restoreGeometry(settings.value(GeometryKey).toByteArray());
    UpdateCommands();
}

MainWindow::~MainWindow()
{
    // The pages and the history let go of the project before it is
    // destroyed, without asking a half-destroyed window to update its
    // commands.
    disconnect(m_history, nullptr, this, nullptr);
    m_history->reset(nullptr);
    for (MainPage *page : m_pages) {
        if (page) {
            disconnect(page, nullptr, this, nullptr);
            page->setProject(nullptr);
        }
    }
    m_schemeFollower->setProject(nullptr);
    if (m_picturePane) {
        m_picturePane->setProject(nullptr);
    }
}

void MainWindow::createActions()
{
    for (const CommandInfo &info : Commands) {
        auto *action = new QAction(Images::commandIcon(info.command), text(info.hint), this);
        action->setObjectName(QString::fromLatin1(info.name));
        action->setToolTip(text(info.hint));
        action->setStatusTip(text(info.hint));
        if (info.shortcut.key() != Qt::Key_unknown) {
            action->setShortcut(QKeySequence(info.shortcut));
        }
        addAction(action);
        m_actions[size_t(info.command)] = action;
    }
    connect(action(Command::New), &QAction::triggered, this, &MainWindow::newCommand);
    connect(action(Command::Open), &QAction::triggered, this, [this] {
        popupBelowAnchor(m_openMenu, Command::Open);
    });
    connect(action(Command::Save), &QAction::triggered, this, &MainWindow::Save);
    connect(action(Command::SaveAs), &QAction::triggered, this, &MainWindow::SaveAs);
    connect(action(Command::Export), &QAction::triggered, this, &MainWindow::exportCommand);
    connect(action(Command::Print), &QAction::triggered, this, &MainWindow::SavePassport);
    connect(action(Command::Plus), &QAction::triggered, this, &MainWindow::addCommand);
    connect(action(Command::Minus), &QAction::triggered, this, &MainWindow::deleteCommand);
    connect(action(Command::Scheme), &QAction::triggered, this, &MainWindow::schemeCommand);
    connect(action(Command::Help), &QAction::triggered, this, &MainWindow::helpCommand);
    connect(action(Command::About), &QAction::triggered, this, &MainWindow::aboutCommand);
    connect(action(Command::Exit), &QAction::triggered, this, &QWidget::close);
}

CheckPanel *MainWindow::checkPanel()
{
    if (!m_checkPanel) {
        // Beside the pages, hidden until a check shows it.
        m_checkPanel = new CheckPanel(m_folder);
        m_checkPanel->hide();
        m_pagesAndFindings->addWidget(m_checkPanel);
        connect(m_checkPanel, &CheckPanel::checkRequested, this, [this] {
            m_checkPanel->check(*m_project);
        });
        connect(m_checkPanel, &CheckPanel::stepActivated, this, &MainWindow::showStep);
    }
    return m_checkPanel;
}

QWidget *MainWindow::createToolbar()
{
    const LayoutMetrics metrics(this);
    auto *toolbar = new QWidget(this);
    toolbar->setObjectName(QStringLiteral("ToolbarPanel"));
    toolbar->setFixedHeight(metrics.scaled(ToolbarHeight));
    auto *layout = new QHBoxLayout(toolbar);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(2);

    auto addActionButton = [&](QAction *command) {
        auto *button = new QToolButton(toolbar);
        button->setDefaultAction(command);
        button->setFixedSize(metrics.scaled(ToolButtonSize), metrics.scaled(ToolButtonSize));
        button->setIconSize(
            QSize(metrics.scaled(Images::CommandSize), metrics.scaled(Images::CommandSize)));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
        return button;
    };
    auto addButton = [&](Command command) {
        m_toolButtons[size_t(command)] = addActionButton(action(command));
    };
    for (Command command : {Command::New,
                            Command::Open,
                            Command::Save,
                            Command::SaveAs,
                            Command::Export,
                            Command::Print}) {
        addButton(command);
    }
    layout->addSpacing(8);
    addButton(Command::Undo);
    addButton(Command::Redo);
    layout->addSpacing(8);
    addButton(Command::Plus);
    addButton(Command::Minus);
    layout->addSpacing(8);
    addButton(Command::Scheme);
    addActionButton(m_checkAction)->setObjectName(QStringLiteral("btnCheck"));
    layout->addStretch(1);
    addButton(Command::Help);
    addButton(Command::Exit);
    return toolbar;
}

void MainWindow::createModelMenus()
{
    m_modelsMenu = new QMenu(this);
    m_modelsMenu->setObjectName(QStringLiteral("PopupModels"));
    m_newProjectMenu = new QMenu(QStringLiteral("Новый проект"), this);
    m_newProjectMenu->setObjectName(QStringLiteral("NewProjectMenu"));
    m_modelGroup = new QActionGroup(this);
    m_modelGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QMenu *menu : {m_modelsMenu, m_newProjectMenu}) {
        m_menuStyle->apply(menu);
        menu->setToolTipsVisible(true);
    }
    // One entry per model serves both menus, so the two stay one choice group.
    for (TModel *model : m_catalogue.Models) {
        auto *entry = new QAction(model->Caption, m_modelGroup);
        entry->setCheckable(true);
        entry->setToolTip(QStringLiteral("Модель %1").arg(model->Caption));
        entry->setStatusTip(entry->toolTip());
        connect(entry, &QAction::triggered, this, [this, model] { ChooseModel(model); });
        m_modelsMenu->addAction(entry);
        m_newProjectMenu->addAction(entry);
    }
    // Choosing from the context menu's submenu always starts a new project.
    connect(m_newProjectMenu, &QMenu::aboutToShow, this, [this] { m_newProjectPending = true; });
}

void MainWindow::createContextMenu()
{
    m_contextMenu = new QMenu(this);
    m_contextMenu->setObjectName(QStringLiteral("PopupMenu1"));
    m_menuStyle->apply(m_contextMenu);

    auto entry = [this](const char16_t *caption, Command command) {
        QAction *entry = m_contextMenu->addAction(text(caption));
        QAction *target = action(command);
        connect(entry, &QAction::triggered, target, &QAction::trigger);
        m_contextEntries.emplace_back(entry, target);
    };
    m_contextMenu->addMenu(m_newProjectMenu);
    m_contextEntries.emplace_back(m_newProjectMenu->menuAction(), action(Command::New));
    entry(u"Открыть проект...", Command::Open);
    entry(u"Сохранить", Command::Save);
    entry(u"Сохранить как...", Command::SaveAs);
    entry(u"Экспорт", Command::Export);
    entry(u"Печать...", Command::Print);
    m_contextMenu->addAction(m_checkAction);
    m_contextMenu->addSeparator();
    entry(u"Отменить", Command::Undo);
    entry(u"Повторить", Command::Redo);
    m_contextMenu->addSeparator();
    entry(u"Добавить", Command::Plus);
    entry(u"Удалить", Command::Minus);
    m_contextMenu->addSeparator();
    entry(u"Редактор схем...", Command::Scheme);
    m_contextMenu->addSeparator();
    entry(u"Справка", Command::Help);
    // The desktop gives the window no system menu, so the about window is
    // reached from here.
    entry(u"О программе...", Command::About);
    m_contextMenu->addSeparator();
    entry(u"Выход", Command::Exit);

    connect(m_contextMenu, &QMenu::aboutToShow, this, &MainWindow::prepareContextMenu);
    connect(m_pageStack, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        m_contextMenu->popup(m_pageStack->mapToGlobal(pos));
    });
}

void MainWindow::prepareContextMenu()
{
    // An entry shows only while its command is enabled, captioned with the
    // command's hint.
    for (const auto &[entry, command] : m_contextEntries) {
        entry->setVisible(command->isEnabled());
        if (entry == m_newProjectMenu->menuAction()) {
            entry->setText(command->toolTip());
        } else {
            entry->setText(entryText(command));
        }
    }
}

QString MainWindow::windowSettingsPath() const
{
    return m_folder.userSettingsPath(QStringLiteral("window.ini"));
}

void MainWindow::showEvent(QShowEvent *event)
{
    // Placed when first shown, so that the size fits the project then shown
    // (one named on the command line is read before; the controllers page
    // reads it now when it was hidden while it came).
    if (!m_placed) {
        m_placed = true;
        controllersPage();
        resize(defaultSize());
        if (const QScreen *screen = this->screen()) {
            const QRect available = screen->availableGeometry();
            move(available.center() - QPoint(width() / 2, height() / 2));
        }
    }
    QWidget::showEvent(event);
}

QSize MainWindow::defaultSize() const
{
    // Wide and tall enough for the controllers tree of the project shown,
    // every column and row of it, within the screen and never below the
    // size the window was drawn at.
    const QSize tree = m_controllersPage->wholeTreeSize();
    const QSize chrome = layout()->totalMinimumSize();
    const int pageMargins = 12;
    int width = std::max(chrome.width(), tree.width() + pageMargins);
    int height = chrome.height() - m_pageStack->minimumSize().height()
                 + m_controllersPage->settingsStrip()->sizeHint().height() + tree.height()
                 + pageMargins;
    const LayoutMetrics metrics(this);
    width = std::max(width, metrics.scaled(DesignWindowSize.width()));
    height = std::max(height, metrics.scaled(DesignWindowSize.height()));
    if (const QScreen *screen = this->screen()) {
        const QSize available = screen->availableGeometry().size() * 9 / 10;
        width = std::min(width, available.width());
        height = std::min(height, available.height());
    }
    return {width, height};
}

void MainWindow::saveWindowGeometry() const
{
    // Written only when it changed: the file is synced to disk.
    QSettings settings(windowSettingsPath(), QSettings::IniFormat);
    const QByteArray geometry = saveGeometry();
    if (settings.value(GeometryKey).toByteArray() != geometry) {
        settings.setValue(GeometryKey, geometry);
    }
}

bool MainWindow::isCommandShortcut(const QKeyEvent *event) const
{
    const QKeySequence pressed(
        QKeyCombination(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key())));
    for (const QAction *command : m_actions) {
        if (!command->shortcut().isEmpty() && command->shortcut() == pressed) {
            return true;
        }
    }
    return false;
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A command shortcut pressed in a text field of this window (the name,
    // a spin edit, an in-place editor) is the command's: the field neither
    // claims it before the shortcut runs nor gets it when the command is
    // disabled (Ctrl+Delete would erase a word, Ctrl+E move the cursor).
    const QEvent::Type type = event->type();
    if ((type == QEvent::ShortcutOverride || type == QEvent::KeyPress) && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this
        && isCommandShortcut(static_cast<QKeyEvent *>(event))) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool MainWindow::event(QEvent *event)
{
    // The hints of commands and menu entries show in the status bar while
    // the mouse is on them.
    if (event->type() == QEvent::StatusTip) {
        m_statusBar->showMessage(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QWidget::event(event);
}

QString MainWindow::statusMessage() const
{
    return m_statusLabel->text();
}

void MainWindow::showStatus(const QString &message)
{
    m_statusBar->clearMessage();
    m_statusLabel->setText(message);
}

void MainWindow::UpdateCaption()
{
    const QString &name = m_project->Name;
    m_controllersPage->settingsStrip()->showName(name);
    const QString caption = m_saveFileName.isEmpty()
                                ? name
                                : QStringLiteral("%1 - %2").arg(name, m_saveFileName);
    // "[*]" in the caption itself would be taken for the modified mark;
    // doubled it shows as it is. The application's display name stays unset:
    // the desktop's title bar would otherwise add it after the caption (and
    // after every message box's title).
    setWindowTitle(QString(caption).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"))
                   + QStringLiteral("[*]"));
    setWindowModified(m_project->Modified);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!m_closing) {
        // A modified project is saved, discarded or kept open, as the user
        // chooses; a cancelled save keeps the window open.
        if (!maybeSaveChanges()) {
            event->ignore();
            return;
        }
        m_closing = true;
        saveWindowGeometry();
        try {
            SaveRecent();
        } catch (const RlgError &error) {
            m_errorReporter(error.message());
        }
    }
    event->accept();
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange) {
        UpdateCommands();
    }
    QWidget::changeEvent(event);
}

} // namespace Rlg
