#include "ui/mainwindow.h"

#include "ui/checkpanel.h"
#include "ui/controllermenus.h"
#include "ui/images.h"
#include "ui/menustyle.h"
#include "ui/pages/conflictspage.h"
#include "ui/pages/controllerspage.h"
#include "ui/pages/dayplanspage.h"
#include "ui/pages/directionspage.h"
#include "ui/pages/settingsstrip.h"
#include "ui/pages/weekplanspage.h"
#include "ui/pages/yearplanpage.h"
#include "ui/scheme/schemeform.h"
#include "ui/startup.h"

#include "core/history/undohistory.h"
#include "core/io/desktopviewer.h"
#include "core/io/flash/exportplugin.h"
#include "core/io/flash/flashexport.h"
#include "core/io/profile/settingsfile.h"
#include "core/io/projectfile/projectfilereader.h"
#include "core/io/projectfile/projectfilewriter.h"
#include "core/model/catalogue.h"
#include "core/model/project.h"
#include "core/rlgerror.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace Rlg {

namespace {

constexpr int ToolbarHeight = 40;
constexpr int ToolButtonSize = 30;
constexpr int PageBarHeight = 34;
const QColor ActivePageColor(0, 0, 255);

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

struct PageInfo
{
    MainWindow::Page page;
    const char *name;
    const char16_t *caption;
    const char16_t *hint;
};

// In the order of the page buttons.
const PageInfo Pages[] = {
    {MainWindow::Page::Controllers, "tsControllers", u"&Контроллеры", u"Общие параметры проекта"},
    {MainWindow::Page::Trends, "tsTrends", u"&Направления", u"Параметры направлений"},
    {MainWindow::Page::Phases, "tsPhases", u"&Фазы", u"Редактор фаз движения"},
    {MainWindow::Page::Cycles, "tsCycles", u"Рабочие\r\n&циклы", u"Рабочие циклы контроллера"},
    {MainWindow::Page::DayPlans, "tsDayPlans", u"&Суточные\r\nпланы", u"Суточные планы"},
    {MainWindow::Page::WeekPlans, "tsWeekPlans", u"Н&едельные\r\nпланы", u"Недельные планы"},
    {MainWindow::Page::YearPlan, "tsYearPlan", u"&Годовой\r\nплан", u"Годовой план"},
    {MainWindow::Page::Collisions, "tsCollisions", u"К&онфликты", u"Конфликты направлений"},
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
    , m_project(std::make_unique<Project>())
    , m_errorReporter([this](const QString &message) { Startup::showError(message, this); })
    , m_helpViewerCheck([] {
        return DesktopViewer::hasViewerFor(QString::fromLatin1(DesktopViewer::HelpMimeType));
    })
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
    createPages();
    m_checkPanel = new CheckPanel(m_folder, this);
    m_checkPanel->hide();
    addAction(m_checkPanel->checkAction());
    connect(m_checkPanel, &CheckPanel::checkRequested, this, [this] {
        m_checkPanel->check(*m_project);
    });
    connect(m_checkPanel, &CheckPanel::stepActivated, this, &MainWindow::showStep);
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
    connect(m_controllersPage,
            &ControllersPage::controllerAdded,
            m_controllerMenus,
            &ControllerMenus::addController);
    connect(m_controllersPage,
            &ControllersPage::controllerAboutToBeRemoved,
            m_controllerMenus,
            &ControllerMenus::removeController);
    qobject_cast<DirectionsPage *>(page(Page::Trends))->setControllerMenus(m_controllerMenus);

    auto *pageArea = new QWidget(this);
    auto *pageLayout = new QVBoxLayout(pageArea);
    pageLayout->setContentsMargins(6, 0, 6, 6);
    auto *pagesAndFindings = new QSplitter(pageArea);
    pagesAndFindings->setChildrenCollapsible(false);
    pagesAndFindings->addWidget(m_pageStack);
    pagesAndFindings->addWidget(m_checkPanel);
    pagesAndFindings->setStretchFactor(0, 1);
    pageLayout->addWidget(pagesAndFindings);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(createToolbar());
    layout->addWidget(createPageBar());
    layout->addWidget(pageArea, 1);

    // The export plug-in beside the program (or installed) enables the export
    // command for the whole run.
    m_exportAvailable = ExportPlugin::inProgramFolder(m_folder).exists();
    action(Command::Export)->setEnabled(m_exportAvailable);
    // The scheme editor window lives as long as this window; it follows the
    // project (installProject) and the pages through the scheme link.
    m_schemeForm = new SchemeForm(this);
    setSchemeLink(m_schemeForm);
    connect(m_schemeForm, &SchemeForm::rowFocused, this, &MainWindow::schemeRowFocused);
    createHistory();

    SettingsFile::loadRecent(m_folder.settingsPath(QString::fromLatin1(SettingsFile::FileName)),
                             m_recent,
                             [](const QString &file) { return QFileInfo(file).isFile(); });
    rebuildOpenMenu();

    // The program opens on a new project with one controller of the first
    // model; choosing a model then starts another new project.
    setCurrentModel(m_catalogue.Models.first());
    newProjectReset();
    m_controllersPage->AddControllerOfModel(m_currentModel);
    m_history->reset(m_project.get());
    m_newProjectPending = true;

    resize(640, 479);
    centreOnScreen();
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
        disconnect(page, nullptr, this, nullptr);
        page->setProject(nullptr);
    }
    m_schemeForm->setProject(nullptr);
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

QWidget *MainWindow::createToolbar()
{
    auto *toolbar = new QWidget(this);
    toolbar->setObjectName(QStringLiteral("ToolbarPanel"));
    toolbar->setFixedHeight(ToolbarHeight);
    auto *layout = new QHBoxLayout(toolbar);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(2);

    auto addButton = [&](Command command) {
        auto *button = new QToolButton(toolbar);
        button->setDefaultAction(action(command));
        button->setFixedSize(ToolButtonSize, ToolButtonSize);
        button->setIconSize(QSize(Images::CommandSize, Images::CommandSize));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
        m_toolButtons[size_t(command)] = button;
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
    auto *check = new QToolButton(toolbar);
    check->setObjectName(QStringLiteral("btnCheck"));
    check->setDefaultAction(m_checkPanel->checkAction());
    check->setFixedSize(ToolButtonSize, ToolButtonSize);
    check->setIconSize(QSize(Images::CommandSize, Images::CommandSize));
    check->setAutoRaise(true);
    check->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(check);
    layout->addStretch(1);
    addButton(Command::Help);
    addButton(Command::Exit);
    return toolbar;
}

QWidget *MainWindow::createPageBar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("PageButtonPanel"));
    bar->setFixedHeight(PageBarHeight);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(6, 1, 6, 1);
    layout->setSpacing(2);
    for (const PageInfo &info : Pages) {
        auto *button = new QPushButton(text(info.caption)
                                           .replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                                       bar);
        button->setObjectName(QStringLiteral("btn") + QString::fromLatin1(info.name + 2));
        button->setToolTip(text(info.hint));
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedHeight(PageBarHeight - 2);
        button->setMinimumWidth(72);
        // The button's tag: the index of its page.
        button->setProperty("tag", int(info.page));
        const Page page = info.page;
        connect(button, &QPushButton::clicked, this, [this, page] { ShowPage(page); });
        layout->addWidget(button);
        m_pageButtons[size_t(info.page)] = button;
    }
    layout->addStretch(1);
    pageButton(Page::Collisions)->setVisible(m_catalogue.Settings.UseCollisions);
    pageButton(Page::YearPlan)->setVisible(m_catalogue.Settings.UseYearPlan);
    return bar;
}

void MainWindow::createPages()
{
    m_pageStack = new QStackedWidget(this);
    m_pageStack->setObjectName(QStringLiteral("PageControl1"));
    m_pageStack->setMinimumSize(628, 351);
    m_pageStack->setContextMenuPolicy(Qt::CustomContextMenu);

    m_controllersPage = new ControllersPage(m_catalogue.Settings, m_pageStack);
    m_pages[size_t(Page::Controllers)] = m_controllersPage;
    connect(m_controllersPage, &ControllersPage::modelChoiceRequested, this, [this] {
        m_newProjectPending = false;
        setCurrentModel(nullptr);
        popupBelowAnchor(m_modelsMenu, Command::Plus);
    });
    connect(m_controllersPage->settingsStrip(),
            &SettingsStrip::nameChanged,
            this,
            &MainWindow::UpdateCaption);

    auto *directions = new DirectionsPage(m_menuStyle, m_pageStack);
    m_pages[size_t(Page::Trends)] = directions;
    connect(directions, &DirectionsPage::directionAdded, this, [this](int row) {
        schemeLink().AddDirectionRows(row);
    });
    connect(directions, &DirectionsPage::directionAboutToBeRemoved, this, [this](int row) {
        schemeLink().RemoveDirectionRows(row);
    });
    connect(directions, &DirectionsPage::headRowFocused, this, [this](int row) {
        schemeLink().FocusRow(row);
    });
    connect(this, &MainWindow::schemeRowFocused, directions, &DirectionsPage::SelectHeadRow);
    m_pages[size_t(Page::Collisions)] = new ConflictsPage(m_pageStack);

    m_pages[size_t(Page::Phases)] = createPhasesPage();
    m_pages[size_t(Page::Cycles)] = createCyclesPage();

    m_pages[size_t(Page::WeekPlans)] = new WeekPlansPage(m_catalogue.Settings,
                                                         m_menuStyle,
                                                         m_pageStack);
    m_pages[size_t(Page::YearPlan)] = new YearPlanPage(m_catalogue.Settings,
                                                       m_menuStyle,
                                                       m_pageStack);
    m_pages[size_t(Page::DayPlans)] = new DayPlansPage(m_menuStyle, m_pageStack);

    for (const PageInfo &info : Pages) {
        m_pages[size_t(info.page)]->setObjectName(QString::fromLatin1(info.name));
    }
    for (MainPage *page : m_pages) {
        m_pageStack->addWidget(page);
        connect(page, &MainPage::commandsChanged, this, &MainWindow::UpdateCommands);
        connect(page, &MainPage::addMenuRequested, this, [this](QMenu *menu) {
            popupBelowAnchor(menu, Command::Plus);
        });
    }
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
    m_contextMenu->addAction(m_checkPanel->checkAction());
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

void MainWindow::recolourPageButtons()
{
    const int active = m_pageStack->currentIndex();
    for (QAbstractButton *button : m_pageButtons) {
        QPalette palette = this->palette();
        if (button->property("tag").toInt() == active) {
            palette.setColor(QPalette::ButtonText, ActivePageColor);
        }
        button->setPalette(palette);
    }
}

void MainWindow::centreOnScreen()
{
    if (const QScreen *screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        move(available.center() - QPoint(width() / 2, height() / 2));
    }
}

void MainWindow::ShowPage(Page page)
{
    MainPage *target = this->page(page);
    target->relayout();
    m_pageStack->setCurrentWidget(target);
    recolourPageButtons();
    UpdateCommands();
}

void MainWindow::showStep(int phaseIndex, int step)
{
    ShowPage(Page::Phases);
    page(Page::Phases)->showStep(phaseIndex, step);
    if (phaseIndex >= 0 && phaseIndex < m_project->PhaseCount()) {
        schemeLink().ShowPhase(m_project->PhaseByIndex(phaseIndex));
    }
}

MainWindow::Page MainWindow::activePage() const
{
    return Page(m_pageStack->currentIndex());
}

void MainWindow::UpdateCommands()
{
    const MainPage *current = page(activePage());
    // The controllers' add and delete also ask for the window to be active.
    const bool windowAllows = activePage() != Page::Controllers || isActiveWindow();
    action(Command::Plus)->setEnabled(windowAllows && current->canAdd());
    action(Command::Minus)->setEnabled(windowAllows && current->canDelete());
    UpdateHints();
}

void MainWindow::UpdateHints()
{
    const MainPage *current = page(activePage());
    for (auto [command, hint] : {std::pair{Command::Plus, current->addHint()},
                                 std::pair{Command::Minus, current->deleteHint()}}) {
        QAction *target = action(command);
        target->setText(hint);
        target->setToolTip(hint);
        target->setStatusTip(hint);
    }
}

void MainWindow::UpdateCaption()
{
    const QString &name = m_project->Name;
    m_controllersPage->settingsStrip()->showName(name);
    const QString caption = m_saveFileName.isEmpty()
                                ? name
                                : QStringLiteral("%1 - %2").arg(name, m_saveFileName);
    // "[*]" would be taken for the window's modified marker; doubled it shows.
    setWindowTitle(QString(caption).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
    QGuiApplication::setApplicationDisplayName(caption);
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
