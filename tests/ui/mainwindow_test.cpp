/*
 * Drives a real main window through its commands, menus, dialogs and pages, then checks the
 * project, the widgets and the files on disk. Qt Test runs init before and cleanup after every
 * test function and data row; the test itself calls createWindow, once the files the window looks
 * for at start-up are in place. A command that opens a modal dialog does not return until the
 * dialog closes, so the answer is registered with whenModalOpens beforehand. Errors collect in
 * m_errors, while m_saveAnswer and m_saveQuestions stand for the question about unsaved changes.
 * Some tests replace the project reader or writer with a callback, others use real files.
 */
#include "ui/mainwindow.h"

#include "ui/checkfindingsmodel.h"
#include "ui/checkpanel.h"
#include "ui/controls/aboutdialog.h"
#include "ui/controls/tvxedit.h"
#include "ui/controls/tvxintedit.h"
#include "ui/controls/tvxintspin.h"
#include "ui/layoutmetrics.h"
#include "ui/pages/controllerspage.h"
#include "ui/pages/controllerstreemodel.h"
#include "ui/pages/directionsgridmodel.h"
#include "ui/pages/directionspage.h"
#include "ui/pages/mainpage.h"
#include "ui/pages/phasespage.h"
#include "ui/pages/settingsstrip.h"
#include "ui/scheme/schemeform.h"
#include "ui/scheme/schemepropertypage.h"
#include "ui/scheme/schemetreemodel.h"
#include "ui/scheme/tvxcrscheme.h"

#include "mainwindowfixture.h"

#include "core/io/projectfile/projectfilewriter.h"
#include "core/model/catalogue.h"
#include "core/model/project.h"
#include "core/model/tcontroller.h"
#include "core/model/tmodel.h"
#include "core/model/tphase.h"
#include "core/model/ttrend.h"
#include "core/rlgerror.h"
#include "core/scheme/scheme.h"
#include "core/scheme/schemefollower.h"
#include "core/scheme/tvxarrow.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

namespace Rlg {

using Page = MainWindow::Page;

namespace {

// Receives the URLs the window asks the desktop to open.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // Filled in the order of the requests and not cleared between them, so a test compares running
    // totals.
    QList<QUrl> urls;

public slots:
    // The desktop services find this slot by its name, given as the string "open" when the handler
    // is registered. Renaming it breaks the link at run time, not at compile time.
    void open(const QUrl &url) { urls << url; }
};

} // namespace

// The main window: start-up state, pages and their buttons, commands with
// their hints and enabling, the model menus, recent files, saving on close,
// the settings strip, Help and the about window.
class MainWindowTest : public QObject, public MainWindowFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensOnANewProject();
    void catalogueAllRedTimeSeedsNewProjects();
    void commandsHaveTheirHintsAndShortcuts();
    void pageButtons_data();
    void pageButtons();
    void switchingPages();
    void hintsByPage_data();
    void hintsByPage();
    void controllersCommands();
    void withoutMultiCascadeTheProjectKeepsItsController();
    void contextMenuShowsEnabledCommandsByTheirHints();
    void newProjectFromTheModelsMenu();
    void newProjectFromTheContextMenu();
    void addingAndDeletingControllers();
    void clickingTheLampTypeSwitchesIt();
    void exportNeedsThePlugin();
    void flashFilesAndThePlugin();
    void failingPluginLeavesTheWindowAsItWas();
    void imagesWithConflictsAreRefused();
    void recentFilesAtStartAndShutdown();
    void openingProjects();
    void failedOpenLeavesTheProject();
    void saveProposesTheProjectName();
    void saveAsWritesAndRemembers();
    void modifiedProjectAsksBeforeClosing_data();
    void modifiedProjectAsksBeforeClosing();
    void modifiedProjectAsksBeforeItIsReplaced();
    void savingAndOpeningRealProjectFiles();
    void settingsStrip();
    void helpOpensTheHelpFile();
    void aboutShowsTheVersion();
    void schemeEditorWindow();
    void schemeEditsNeedNoSchemeWindow();
    void schemeWindowOpenedLaterShowsTheScheme();
    void screenshot();
};

// Besides the calls by Qt Test, two tests call cleanup and init by hand to get a second window
// from a fresh fixture within one function.
void MainWindowTest::init()
{
    initFixture();
}

void MainWindowTest::cleanup()
{
    cleanupFixture();
}

// Start-up leaves an unmodified project with a new project pending, so a model chosen from the
// menu now replaces the only controller instead of adding a second one. With no file name yet, the
// title bar holds the project name alone.
void MainWindowTest::opensOnANewProject()
{
    createWindow();
    Project &project = m_window->project();
    QCOMPARE(project.ControllerCount(), 1);
    QCOMPARE(project.Controller(0)->Model(), model(0));
    QCOMPARE(project.Name, QStringLiteral("Новый перекресток"));
    QCOMPARE(project.SystemID, 1);
    QCOMPARE(project.AllRedTime, 3);
    QVERIFY(!project.Modified);
    QVERIFY(m_window->NewProjectPending());
    QCOMPARE(m_window->CurrentModel(), model(0));
    QVERIFY(m_window->modelsMenu()->actions().first()->isChecked());
    QCOMPARE(m_window->activePage(), Page::Controllers);
    QCOMPARE(titleBarText(m_window), QStringLiteral("Новый перекресток"));
    QVERIFY(m_window->width() >= 640 && m_window->height() >= 479);
    QCOMPARE(m_window->fileName(), QString());
    // The tree shows the controller with its eight outputs, expanded.
    QTreeView *view = controllers()->controllersView();
    const QModelIndex first = view->model()->index(0, 0);
    QCOMPARE(view->model()->rowCount(first), 8);
    QVERIFY(view->isExpanded(first));
    QCOMPARE(controllers()->SelectedController(), 0);
}

// The fourth value given to createWindow is the catalogue's all-red time in seconds. It has to
// reach the project made at start-up, the spin box of the settings strip and the project made by a
// later reset, which takes it from the catalogue again.
void MainWindowTest::catalogueAllRedTimeSeedsNewProjects()
{
    createWindow({true, true, true, 5});
    QCOMPARE(m_window->project().AllRedTime, 5);
    QCOMPARE(controllers()->settingsStrip()->allRedTimeSpin()->position(), 5);
    m_window->newProjectReset();
    QCOMPARE(m_window->project().AllRedTime, 5);
    // The catalogue value is fixed when the window is created, so the second value needs a new
    // fixture. The cleanup that Qt Test runs after the function then belongs to the second window.
    cleanup();
    // 0 is no duration: the usual 3 seconds then.
    init();
    createWindow({true, true, true, 0});
    QCOMPARE(m_window->project().AllRedTime, 3);
}

void MainWindowTest::commandsHaveTheirHintsAndShortcuts()
{
    createWindow();
    // An empty key sequence in this table means that the command must have no shortcut. The hints
    // of Plus and Minus are those of the controllers page, which is active at start; hintsByPage
    // checks how they change with the page.
    const struct
    {
        Command command;
        QString hint;
        QKeySequence shortcut;
    } expected[] = {
        {Command::New,
         QStringLiteral("Создать новый проект"),
         QKeySequence(QStringLiteral("Ctrl+N"))},
        {Command::Open, QStringLiteral("Открыть проект"), QKeySequence(QStringLiteral("Ctrl+O"))},
        {Command::Save, QStringLiteral("Сохранить проект"), QKeySequence(QStringLiteral("Ctrl+S"))},
        {Command::SaveAs, QStringLiteral("Сохранить проект как..."), QKeySequence()},
        {Command::Export,
         QStringLiteral("Перезаписать флэш-память контроллера"),
         QKeySequence(QStringLiteral("Ctrl+E"))},
        {Command::Print,
         QStringLiteral("Сохранение паспорта светофорного объекта"),
         QKeySequence(QStringLiteral("Ctrl+P"))},
        {Command::Plus,
         QStringLiteral("Новый контроллер"),
         QKeySequence(QStringLiteral("Ctrl+Ins"))},
        {Command::Minus,
         QStringLiteral("Удалить контроллер"),
         QKeySequence(QStringLiteral("Ctrl+Del"))},
        {Command::Scheme, QStringLiteral("Открыть редактор схемы движения"), QKeySequence()},
        {Command::Help, QStringLiteral("Справка"), QKeySequence(QStringLiteral("Ctrl+H"))},
        {Command::About, QStringLiteral("О программе..."), QKeySequence()},
        {Command::Exit,
         QStringLiteral("Завершение работы и выход"),
         QKeySequence(QStringLiteral("Alt+X"))},
    };
    for (const auto &e : expected) {
        QCOMPARE(action(e.command)->toolTip(), e.hint);
        QCOMPARE(action(e.command)->shortcut(), e.shortcut);
    }
    // Every command but about has its toolbar button, 30 by 30 in the font
    // the window was drawn for.
    for (Command command : {Command::New, Command::Help, Command::Exit}) {
        QToolButton *button = m_window->toolButton(command);
        QVERIFY(button);
        // The expected side goes through the same metrics as the window's font, so the check holds
        // for whatever font the desktop sets. A 26-pixel line, twice the design line of 13, asks
        // for buttons of 60 by 60.
        const int side = LayoutMetrics(m_window).scaled(30);
        QCOMPARE(button->size(), QSize(side, side));
        QCOMPARE(button->defaultAction(), action(command));
    }
    // Help and exit stand at the right edge.
    QVERIFY(m_window->toolButton(Command::Help)->x() > m_window->width() / 2);
    QVERIFY(m_window->toolButton(Command::Exit)->x() > m_window->toolButton(Command::Help)->x());
}

// The third row sets the two flags differently. With only the first two rows, a window that mixed
// up the year plan and the conflicts would still pass.
void MainWindowTest::pageButtons_data()
{
    QTest::addColumn<bool>("useCollisions");
    QTest::addColumn<bool>("useYearPlan");
    QTest::newRow("both") << true << true;
    QTest::newRow("neither") << false << false;
    QTest::newRow("conflicts only") << true << false;
}

void MainWindowTest::pageButtons()
{
    QFETCH(bool, useCollisions);
    QFETCH(bool, useYearPlan);
    // The braces fill the switches for several controllers, the year plan and the conflicts in
    // that order, so the two flags are passed the other way round than they are fetched.
    createWindow({true, useYearPlan, useCollisions});

    // The list gives the expected order from left to right. In a caption the ampersand marks the
    // mnemonic letter and the line feed splits the text over two lines, and the button's text has
    // to keep both.
    const QList<std::pair<Page, QString>> order = {
        {Page::Controllers, QStringLiteral("&Контроллеры")},
        {Page::Trends, QStringLiteral("&Направления")},
        {Page::Phases, QStringLiteral("&Фазы")},
        {Page::Cycles, QStringLiteral("Рабочие\n&циклы")},
        {Page::DayPlans, QStringLiteral("&Суточные\nпланы")},
        {Page::WeekPlans, QStringLiteral("Н&едельные\nпланы")},
        {Page::YearPlan, QStringLiteral("&Годовой\nплан")},
        {Page::Collisions, QStringLiteral("К&онфликты")},
    };
    // Starts below zero so that a first button standing at x = 0 still counts as further right.
    int lastX = -1;
    for (const auto &[page, caption] : order) {
        QAbstractButton *button = m_window->pageButton(page);
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->property("tag").toInt(), int(page));
        // Two pages depend on a flag and the other six are shown whatever the flags are.
        const bool shown = page == Page::Collisions ? useCollisions
                           : page == Page::YearPlan ? useYearPlan
                                                    : true;
        QCOMPARE(button->isVisible(), shown);
        // A hidden button's position says nothing about the visible row, so it neither has to pass
        // the order check nor moves the mark for the next button.
        if (shown) {
            QVERIFY(button->x() > lastX);
            lastX = button->x();
        }
    }
    QCOMPARE(m_window->pageButton(Page::Controllers)->toolTip(),
             QStringLiteral("Общие параметры проекта"));
    QCOMPARE(m_window->pageButton(Page::Cycles)->toolTip(),
             QStringLiteral("Рабочие циклы контроллера"));
}

// The active page is marked by blue button text alone, so the test reads the colour from the
// button's palette. It goes to the phases and back, to see the mark leave the old button as well
// as reach the new one.
void MainWindowTest::switchingPages()
{
    createWindow();
    auto buttonColour = [this](Page page) {
        return m_window->pageButton(page)->palette().color(QPalette::ButtonText);
    };
    QCOMPARE(buttonColour(Page::Controllers), QColor(Qt::blue));
    QTest::mouseClick(m_window->pageButton(Page::Phases), Qt::LeftButton);
    QCOMPARE(m_window->activePage(), Page::Phases);
    // The page number and the widget on the stack are checked separately: the number could change
    // while the stack still shows the old page.
    QCOMPARE(m_window->pageStack()->currentWidget()->objectName(), QStringLiteral("tsPhases"));
    QCOMPARE(buttonColour(Page::Phases), QColor(Qt::blue));
    QVERIFY(buttonColour(Page::Controllers) != QColor(Qt::blue));
    QTest::mouseClick(m_window->pageButton(Page::Controllers), Qt::LeftButton);
    QCOMPARE(m_window->activePage(), Page::Controllers);
    // The buttons' mnemonics: Alt+Ф for the phases.
    QCOMPARE(m_window->pageButton(Page::Phases)->shortcut(),
             QKeySequence(Qt::ALT | Qt::Key(0x0424)));
}

// Add and delete are one pair of actions for the whole window whose hints change with the page.
// The conflicts page has nothing to add or delete, so both of its hints are empty strings.
void MainWindowTest::hintsByPage_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<QString>("add");
    QTest::addColumn<QString>("remove");
    QTest::newRow("controllers") << Page::Controllers << QStringLiteral("Новый контроллер")
                                 << QStringLiteral("Удалить контроллер");
    QTest::newRow("directions") << Page::Trends << QStringLiteral("Новое направление")
                                << QStringLiteral("Удалить направление");
    QTest::newRow("conflicts") << Page::Collisions << QString() << QString();
    QTest::newRow("phases") << Page::Phases << QStringLiteral("Новая фаза")
                            << QStringLiteral("Удалить фазу");
    QTest::newRow("cycles") << Page::Cycles << QStringLiteral("Новый цикл")
                            << QStringLiteral("Удалить цикл");
    QTest::newRow("day plans") << Page::DayPlans << QStringLiteral("Новый суточный план")
                               << QStringLiteral("Удалить суточный план");
    QTest::newRow("week plans") << Page::WeekPlans << QStringLiteral("Новый недельный план")
                                << QStringLiteral("Удалить недельный план");
    QTest::newRow("year plan") << Page::YearPlan << QStringLiteral("Новая запись годового плана")
                               << QStringLiteral("Удалить запись годового плана");
}

void MainWindowTest::hintsByPage()
{
    QFETCH(Page, page);
    QFETCH(QString, add);
    QFETCH(QString, remove);
    createWindow();
    m_window->ShowPage(page);
    QCOMPARE(action(Command::Plus)->toolTip(), add);
    QCOMPARE(action(Command::Minus)->toolTip(), remove);
    // A new project: every page but the conflicts page can add (the plans
    // pages after their first plan or entry, the phases page by copying its
    // first phase); nothing can be deleted.
    const bool adds = page != Page::Collisions;
    QCOMPARE(action(Command::Plus)->isEnabled(), adds);
    // The controllers page is left to controllersCommands, where the state of the delete command
    // is followed through several selections.
    if (page != Page::Controllers) {
        QVERIFY(!action(Command::Minus)->isEnabled());
    }
}

// Follows the delete command through the conditions that switch it: more than one controller, a
// selected controller, none of its outputs serving a direction, and an active main window. Each
// condition is broken or restored in turn while the others are left alone as far as possible.
void MainWindowTest::controllersCommands()
{
    createWindow();
    // With several controllers allowed: add is on; the only controller
    // cannot be deleted.
    QVERIFY(action(Command::Plus)->isEnabled());
    QVERIFY(!action(Command::Minus)->isEnabled());

    // Adds without going through the models menu. The new controller becomes the selected one, at
    // index 1, and with two controllers present deleting is possible.
    controllers()->AddControllerOfModel(model(1));
    QCOMPARE(controllers()->SelectedController(), 1);
    QVERIFY(action(Command::Minus)->isEnabled());

    // A controller whose outputs serve a direction stays.
    TTrendGroup *direction = wireToNewDirection(m_window->project(),
                                                m_window->project().Controller(1)->Output(3));
    controllers()->controllersView()->setCurrentIndex(
        controllers()->controllersModel()->index(0, 0));
    // The direction was wired straight into the project, past the pages. Moving the selection to
    // the first controller and back to the second makes the window meet the changed project before
    // the command's state is read.
    controllers()->controllersView()->setCurrentIndex(
        controllers()->controllersModel()->index(1, 0));
    QVERIFY(!action(Command::Minus)->isEnabled());
    m_window->project().DeleteDirection(m_window->project().IndexOfDirection(direction));

    // Selecting an output row selects its controller.
    const QModelIndex output = controllers()
                                   ->controllersModel()
                                   ->index(2, 0, controllers()->controllersModel()->index(0, 0));
    // The index is the third output below the first controller. The selection is reported as
    // controller 0 rather than as row 2, so the row numbers of outputs must not be taken for
    // controller indexes.
    controllers()->controllersView()->setCurrentIndex(output);
    QCOMPARE(controllers()->SelectedController(), 0);
    QVERIFY(action(Command::Minus)->isEnabled());

    // Collapsing the controller moves the selection to it.
    controllers()->controllersView()->collapse(controllers()->controllersModel()->index(0, 0));
    QCOMPARE(controllers()->controllersView()->currentIndex(),
             controllers()->controllersModel()->index(0, 0));

    // Add and delete need the main window to be the active window.
    auto *other = new QWidget;
    other->show();
    other->activateWindow();
    // Activation is up to the window system and arrives later, so the test waits for it here and
    // again on the way back. Reading the actions at once could still see the old state.
    QVERIFY(QTest::qWaitForWindowActive(other));
    QVERIFY(!action(Command::Plus)->isEnabled());
    QVERIFY(!action(Command::Minus)->isEnabled());
    delete other;
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QVERIFY(action(Command::Plus)->isEnabled());
}

void MainWindowTest::withoutMultiCascadeTheProjectKeepsItsController()
{
    // The first switch turns off several controllers in one project. Add is then off for good, and
    // delete is off because the only controller has to stay.
    createWindow({false, true, true});
    QVERIFY(!action(Command::Plus)->isEnabled());
    QVERIFY(!action(Command::Minus)->isEnabled());
    // Only a new project takes a model then.
    m_window->project().Modified = false;
    // The pending new project makes the chosen model replace the controller. The count stays at 1
    // while the model changes from the first to the second.
    action(Command::New)->trigger();
    QVERIFY(m_window->NewProjectPending());
    m_window->modelsMenu()->actions().at(1)->trigger();
    QCOMPARE(m_window->project().ControllerCount(), 1);
    QCOMPARE(m_window->project().Controller(0)->Model(), model(1));
}

void MainWindowTest::contextMenuShowsEnabledCommandsByTheirHints()
{
    createWindow();
    QMenu *menu = m_window->contextMenu();
    // The signal is sent by hand so that the menu brings its entries up to date without appearing
    // on the screen. It has to be repeated after a change of page, otherwise the texts read below
    // are those of the earlier page.
    emit menu->aboutToShow();
    // An entry's text is its command's hint followed by a tab and the shortcut. A command without
    // a shortcut has the hint alone, which is why the entry for saving under a new name is
    // compared without a tab.
    QStringList texts = visibleTexts(menu);
    QCOMPARE(texts.first(), QStringLiteral("Создать новый проект"));
    QVERIFY(texts.contains(QStringLiteral("Открыть проект\tCtrl+O")));
    QVERIFY(texts.contains(QStringLiteral("Сохранить проект как...")));
    QVERIFY(texts.contains(QStringLiteral("Новый контроллер\tCtrl+Ins")));
    QVERIFY(texts.contains(QStringLiteral("О программе...")));
    QVERIFY(texts.contains(QStringLiteral("Завершение работы и выход\tAlt+X")));
    // Disabled: the export (no plug-in) and delete (the only controller).
    QVERIFY(!texts.contains(QStringLiteral("Перезаписать флэш-память контроллера\tCtrl+E")));
    QVERIFY(!texts.contains(QStringLiteral("Удалить контроллер\tCtrl+Del")));
    // The "Новый проект" entry holds the models.
    QCOMPARE(m_window->newProjectMenu()->actions(), m_window->modelsMenu()->actions());
    // The model's name is in the tool tip of its action. The menu lists were compared as pointers,
    // so the context submenu and the models menu hold the very same actions.
    QCOMPARE(m_window->modelsMenu()->actions().at(1)->toolTip(), QStringLiteral("Модель РЛГ-3/16"));

    // On the conflicts page neither add nor delete shows.
    m_window->ShowPage(Page::Collisions);
    emit menu->aboutToShow();
    texts = visibleTexts(menu);
    // Their entries would read as their (empty) hints with the shortcut.
    QVERIFY(!texts.contains(QStringLiteral("\tCtrl+Del")));
    QVERIFY(!texts.contains(QStringLiteral("\tCtrl+Ins")));

    // The scheme editor and the passport are offered.
    QVERIFY(texts.contains(QStringLiteral("Открыть редактор схемы движения")));
    QVERIFY(texts.contains(QStringLiteral("Сохранение паспорта светофорного объекта\tCtrl+P")));

    // Choosing an entry runs its command.
    QSignalSpy triggered(action(Command::SaveAs), &QAction::triggered);
    // The entry chosen below opens the save dialog, which would hold up the test with nobody to
    // close it. Rejecting it is enough, as only the run of the command is counted.
    whenModalOpens([](QWidget *dialog) { static_cast<QDialog *>(dialog)->reject(); });
    // The entry is triggered, not the command's own action, while the spy listens to the command.
    // A count of exactly one shows that the entry is connected to it and connected once.
    for (QAction *entry : menu->actions()) {
        if (entry->text() == QStringLiteral("Сохранить проект как...")) {
            entry->trigger();
        }
    }
    QCOMPARE(triggered.count(), 1);
}

// The strip and the project are given odd values first, so that the default name and identifier
// found afterwards must come from the new project and cannot be left over from start-up.
void MainWindowTest::newProjectFromTheModelsMenu()
{
    createWindow();
    controllers()->settingsStrip()->projectNameEdit()->setText(QStringLiteral("x"));
    m_window->project().Name = QStringLiteral("Старый");
    m_window->project().SystemID = 9;

    // The command only marks a new project as pending and offers the models. The project itself is
    // made when a model is chosen, so the menu is hidden and the entry triggered directly.
    action(Command::New)->trigger();
    QVERIFY(m_window->NewProjectPending());
    m_window->modelsMenu()->hide();
    m_window->modelsMenu()->actions().at(1)->trigger();

    // The reference is taken after the choice, so that it refers to the project the window holds
    // by then.
    Project &project = m_window->project();
    QCOMPARE(project.ControllerCount(), 1);
    QCOMPARE(project.Controller(0)->Model(), model(1));
    QCOMPARE(project.Name, QStringLiteral("Новый перекресток"));
    QCOMPARE(project.SystemID, 1);
    // Unlike the project made at start-up, one made by choosing a model counts as modified. The
    // pending flag is used up by the choice; the test for adding controllers shows that a choice
    // without the flag adds instead.
    QVERIFY(project.Modified);
    QVERIFY(!m_window->NewProjectPending());
    QCOMPARE(m_window->CurrentModel(), model(1));
    QVERIFY(m_window->modelsMenu()->actions().at(1)->isChecked());
    QCOMPARE(controllers()->settingsStrip()->projectNameEdit()->text(),
             QStringLiteral("Новый перекресток"));
    QCOMPARE(controllers()->settingsStrip()->systemIdSpin()->position(), 1);
}

void MainWindowTest::newProjectFromTheContextMenu()
{
    createWindow();
    // After an add the pending flag is off; the context submenu starts a new
    // project all the same.
    action(Command::Plus)->trigger();
    m_window->modelsMenu()->hide();
    QVERIFY(!m_window->NewProjectPending());
    // Sending the signal by hand stands for opening the submenu. This is the step that makes the
    // next choice start a project: without it the choice would follow the earlier add command and
    // leave two controllers.
    emit m_window->newProjectMenu()->aboutToShow();
    m_window->newProjectMenu()->actions().at(0)->trigger();
    QCOMPARE(m_window->project().ControllerCount(), 1);
}

// One models menu serves both new projects and added controllers, and the pending flag decides
// between them. The test adds two controllers, then deletes down to one, and watches the
// selection, the modified flag and the export menu on the way.
void MainWindowTest::addingAndDeletingControllers()
{
    // Deleting renumbers the rows after the deleted one, which the tester
    // reports (see the tree model's test); that one complaint is expected.
    createWindow({}, QAbstractItemModelTester::FailureReportingMode::Warning);
    // Matches the message the model tester prints on renumbering. The tester was put in warning
    // mode for this test, so its complaint arrives as a message that can be expected instead of
    // failing the test at once.
    const QRegularExpression renumbered(QStringLiteral("FAIL! Compared values are not the same"));
    // Add: the models menu opens with no model chosen; a choice adds.
    action(Command::Plus)->trigger();
    // Opening the menu changes nothing in the project yet. With the pending flag off and no
    // current model, the entries start unchecked, so the first model can be chosen for the new
    // controller too.
    QVERIFY(!m_window->NewProjectPending());
    QCOMPARE(m_window->CurrentModel(), nullptr);
    QVERIFY(!m_window->modelsMenu()->actions().at(0)->isChecked());
    QVERIFY(m_window->modelsMenu()->isVisible());
    QVERIFY(!m_window->project().Modified);
    m_window->modelsMenu()->hide();
    m_window->modelsMenu()->actions().at(1)->trigger();
    QCOMPARE(m_window->project().ControllerCount(), 2);
    QVERIFY(m_window->project().Modified);
    // The added controller is selected and its row expanded, as index 1 after the one made at
    // start-up.
    QCOMPARE(controllers()->SelectedController(), 1);
    QVERIFY(controllers()->controllersView()->isExpanded(
        controllers()->controllersModel()->index(1, 0)));

    // Ctrl+Insert adds a third through the same menu.
    QTest::keyClick(controllers()->controllersView(), Qt::Key_Insert, Qt::ControlModifier);
    QVERIFY(m_window->modelsMenu()->isVisible());
    m_window->modelsMenu()->hide();
    m_window->modelsMenu()->actions().at(0)->trigger();
    QCOMPARE(m_window->project().ControllerCount(), 3);

    // The export menu lists the controllers with their numbers.
    QCOMPARE(visibleTexts(m_window->controllersMenu()),
             (QStringList{QStringLiteral("Сохранить в файл…"),
                          QStringLiteral("-"),
                          QStringLiteral("1. РЛГ-3/8"),
                          QStringLiteral("2. РЛГ-3/16"),
                          QStringLiteral("3. РЛГ-3/8")}));

    // Delete the second: its entry goes, the others keep the numbers they
    // were given.
    m_window->project().Modified = false;
    controllers()->controllersView()->setCurrentIndex(
        controllers()->controllersModel()->index(1, 0));
    // Qt Test takes one message for each such call and fails the test if it does not come. The
    // call therefore stands just before a deletion that renumbers rows, and the second deletion
    // needs a call of its own.
    QTest::ignoreMessage(QtWarningMsg, renumbered);
    action(Command::Minus)->trigger();
    QCOMPARE(m_window->project().ControllerCount(), 2);
    QCOMPARE(m_window->project().Controller(1)->Model(), model(0));
    QVERIFY(m_window->project().Modified);
    // After a deletion no controller is selected, so the delete command goes off until a row is
    // chosen again, although two controllers are left.
    QCOMPARE(controllers()->SelectedController(), -1);
    QVERIFY(!action(Command::Minus)->isEnabled());
    // A number in this menu is given when the controller is added and is no index. The controller
    // added third now has index 1 in the project but is still listed as 3.
    QCOMPARE(visibleTexts(m_window->controllersMenu()),
             (QStringList{QStringLiteral("Сохранить в файл…"),
                          QStringLiteral("-"),
                          QStringLiteral("1. РЛГ-3/8"),
                          QStringLiteral("3. РЛГ-3/8")}));

    // Delete until one is left; it stays.
    controllers()->controllersView()->setCurrentIndex(
        controllers()->controllersModel()->index(0, 0));
    QTest::ignoreMessage(QtWarningMsg, renumbered);
    QTest::keyClick(controllers()->controllersView(), Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(m_window->project().ControllerCount(), 1);
    controllers()->controllersView()->setCurrentIndex(
        controllers()->controllersModel()->index(0, 0));
    QVERIFY(!action(Command::Minus)->isEnabled());
    // Triggering a disabled action does nothing, so the count below stays at 1.
    action(Command::Minus)->trigger();
    QCOMPARE(m_window->project().ControllerCount(), 1);
}

// Clicks go to the view's viewport, because that is where an item view receives the mouse and the
// coordinates that visualRect returns apply. A click on the model's name comes first, to show that
// only the lamp type column switches.
void MainWindowTest::clickingTheLampTypeSwitchesIt()
{
    createWindow();
    QTreeView *view = controllers()->controllersView();
    ControllersTreeModel *model = controllers()->controllersModel();
    const QModelIndex lampType = model->index(0, ControllersTreeModel::LampTypeColumn);
    const QModelIndex caption = model->index(0, ControllersTreeModel::ModelColumn);

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(caption).center());
    QVERIFY(!m_window->project().Controller(0)->IsLed());
    QVERIFY(!m_window->project().Modified);

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(lampType).center());
    // One click turns the first controller from not LED to LED and marks the project as modified;
    // the cell's text follows the controller.
    QVERIFY(m_window->project().Controller(0)->IsLed());
    QCOMPARE(lampType.data().toString(), QStringLiteral("Светодиодный"));
    QVERIFY(m_window->project().Modified);

    // Output rows have no lamp type to switch.
    const QModelIndex outputCell = model->index(0,
                                                ControllersTreeModel::LampTypeColumn,
                                                model->index(0, 0));
    // The cell lies in the same column but below a controller. The controller was left LED by the
    // click above, so a click that wrongly switched it again would show as false here.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(outputCell).center());
    QVERIFY(m_window->project().Controller(0)->IsLed());
}

void MainWindowTest::exportNeedsThePlugin()
{
    createWindow();
    QVERIFY(!m_window->isExportAvailable());
    QVERIFY(!action(Command::Export)->isEnabled());
    // The plug-in has to be in the directory before the window is created, so the second half
    // starts from a new fixture.
    cleanup();

    init();
    // The presence of a file by this name is enough to turn the export on. It is not used as a
    // library here, since the test stops at the open menu.
    writeFile(m_dir->filePath(QStringLiteral("DataExp.so")));
    createWindow();
    QVERIFY(m_window->isExportAvailable());
    QVERIFY(action(Command::Export)->isEnabled());
    // The command itself exports nothing: it opens the menu in which a controller or the saving to
    // files is chosen.
    action(Command::Export)->trigger();
    QVERIFY(m_window->controllersMenu()->isVisible());
    m_window->controllersMenu()->hide();
}

void MainWindowTest::flashFilesAndThePlugin()
{
    // The path of the built plug-in comes from the build as a macro. The copy gets the name the
    // window looks for and must be there before createWindow.
    QVERIFY(
        QFile::copy(QStringLiteral(EXPORT_PLUGIN), m_dir->filePath(QStringLiteral("DataExp.so"))));
    createWindow();
    controllers()->AddControllerOfModel(model(1));
    QVERIFY(action(Command::Export)->isEnabled());
    QStringList writeErrors;
    m_window->setWriteErrorReporter([&](const QString &message) { writeErrors << message; });

    // "Сохранить в файл…": one 1024-byte file per controller.
    const QString chosen = m_dir->filePath(QStringLiteral("cross.k0"));
    QString title;
    whenModalOpens([&](QWidget *dialog) {
        auto *fileDialog = qobject_cast<QFileDialog *>(dialog);
        title = fileDialog->windowTitle();
        fileDialog->selectFile(chosen);
        // The file dialog declares accept as protected, while it is public in QDialog. The cast
        // makes the call possible, and as the method is virtual the file dialog's own version
        // still runs and takes over the selected name.
        static_cast<QDialog *>(fileDialog)->accept();
    });
    m_window->controllersMenu()->actions().at(0)->trigger();
    QCOMPARE(title, QStringLiteral("Сохранение прошивок в файлы"));
    for (const char *suffix : {"k0", "k1"}) {
        const QFileInfo file(
            m_dir->filePath(QStringLiteral("cross.") + QString::fromLatin1(suffix)));
        QVERIFY2(file.exists(), suffix);
        QCOMPARE(file.size(), 1024);
    }
    QVERIFY(writeErrors.isEmpty());
    QVERIFY(m_errors.isEmpty());

    // A controller entry hands its image to the plug-in.
    QTemporaryDir exportDir;
    // The test plug-in leaves what it receives in the directory named by this variable. It has to
    // be set before the export starts, and it is removed afterwards so that other tests do not
    // inherit it.
    qputenv("RLG_EXPORT_DIR", exportDir.path().toLocal8Bit());
    // The menu holds the saving to files at 0, a separator at 1 and the controllers from 2 on, so
    // entry 3 is the second controller.
    m_window->controllersMenu()->actions().at(3)->trigger();
    qunsetenv("RLG_EXPORT_DIR");
    const QStringList received = QDir(exportDir.path()).entryList(QDir::Files);
    QCOMPARE(received.size(), 1);
    QFile image(exportDir.filePath(received.first()));
    QVERIFY(image.open(QIODevice::ReadOnly));
    const QByteArray bytes = image.readAll();
    // The letters stand in bytes 1 to 3; the byte before them is left out of the comparison.
    QCOMPARE(bytes.mid(1, 3), QByteArray("RLG"));
    // Byte 17 is the controller index: the second controller.
    QCOMPARE(int(quint8(bytes.at(17))), 1);
}

// The plug-in runs in the export host: one that crashes is an error, one that
// hangs can be stopped from the progress dialog; the window and its project
// stay as they were.
void MainWindowTest::failingPluginLeavesTheWindowAsItWas()
{
    QVERIFY(
        QFile::copy(QStringLiteral(HOSTILE_PLUGIN), m_dir->filePath(QStringLiteral("DataExp.so"))));
    createWindow();
    QStringList writeErrors;
    m_window->setWriteErrorReporter([&](const QString &message) { writeErrors << message; });
    m_window->project().Modified = true;
    // Entry 2 is the first controller, after the entry for saving to files and the separator. The
    // same action is used for both failures, so the first one must leave the menu in working
    // order.
    QAction *firstController = m_window->controllersMenu()->actions().at(2);

    // The variable tells the test plug-in how to misbehave. It reaches the export host through the
    // environment, so it is set before each trigger and removed after the last one.
    qputenv("RLG_HOSTILE", "crash");
    firstController->trigger();
    QCOMPARE(writeErrors.size(), 1);
    // Just the end of the message is compared, with the full path of the plug-in put in. If the
    // check fails, the whole message is printed.
    QVERIFY2(writeErrors.first().endsWith(
                 QStringLiteral(" не передана: модуль экспорта %1 завершился аварийно")
                     .arg(m_dir->filePath(QStringLiteral("DataExp.so")))),
             qPrintable(writeErrors.first()));

    qputenv("RLG_HOSTILE", "hang");
    QString label;
    QString button;
    // A QVERIFY that fails in here records the failure but returns from the lambda alone. The
    // dialog would then stay open unless something else closes it, so the checks for null stand
    // directly before the pointers are used.
    whenModalOpens([&](QWidget *dialog) {
        auto *progress = qobject_cast<QProgressDialog *>(dialog);
        QVERIFY(progress);
        label = progress->labelText();
        // Looks for the push button among the dialog's children, because the progress dialog gives
        // no access to its cancel button. The label and the caption are copied out before the
        // click, which ends the dialog.
        auto *cancel = progress->findChild<QPushButton *>();
        QVERIFY(cancel);
        button = cancel->text();
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    firstController->trigger();
    qunsetenv("RLG_HOSTILE");
    QCOMPARE(label, QStringLiteral("Перезапись флэш-памяти контроллера 1…"));
    QCOMPARE(button, QStringLiteral("Прервать"));
    // Stopped on request: no message.
    QCOMPARE(writeErrors.size(), 1);
    QVERIFY(m_window->isVisible());
    QVERIFY(m_window->project().Modified);
    QCOMPARE(m_window->project().ControllerCount(), 1);
}

// Builds a project with a finding that forbids the export, looks at it in the check panel, then
// tries both ways out of the program. Neither may leave a file behind, and each has to report a
// refusal.
void MainWindowTest::imagesWithConflictsAreRefused()
{
    QVERIFY(
        QFile::copy(QStringLiteral(EXPORT_PLUGIN), m_dir->filePath(QStringLiteral("DataExp.so"))));
    createWindow();
    // Two vehicles in conflict, open together.
    Project &project = m_window->project();
    // AddDirection returns the row of the new direction and HeadAtRow turns the row into the head.
    // The conflict is set between the two heads, and opening both in the first phase creates the
    // finding.
    TTrend *first = project.HeadAtRow(project.AddDirection(0));
    TTrend *second = project.HeadAtRow(project.AddDirection(0));
    SetConflict(first, second, true);
    project.WorkPhases().Items(0)->SetOpen(first, true);
    project.WorkPhases().Items(0)->SetOpen(second, true);
    CheckPanel *panel = m_window->checkPanel();
    QVERIFY(panel->isHidden());
    QStringList refusals;
    // Refusals go to this reporter with the whole report. The list grows with every refusal, so it
    // is compared with 1 after the files and with 2 after the plug-in.
    panel->setRefusalReporter([&](const CheckReport &report) { refusals << report.summary(); });

    // The check command shows the findings beside the pages.
    m_window->checkAction()->trigger();
    QVERIFY(!panel->isHidden());
    QVERIFY(panel->model()->rowCount() > 0);

    // Activating a finding shows its phase and step.
    struct PhaseRecorder : SchemeLink
    {
        // Null until a phase is shown, so a finding that leads nowhere fails the comparison below.
        const TPhase *shown = nullptr;
        void ShowPhase(const TPhase *phase) override { shown = phase; }
    } recorder;
    // The window's own link is kept to be put back. The recorder is a local object, so the window
    // must not go on using it after the function ends, and the new project at the end should reach
    // the real link.
    SchemeLink *schemeForm = &m_window->schemeLink();
    m_window->setSchemeLink(&recorder);
    const QModelIndex finding = panel->model()->index(0, 0);
    // The role holds the index of the phase, counted from 0, which is how it is matched with the
    // first of the project's phases below.
    QCOMPARE(finding.data(CheckFindingsModel::PhaseRole).toInt(), 0);
    // Calling the view's signal directly stands for the user activating the row.
    panel->view()->activated(finding);
    m_window->setSchemeLink(schemeForm);
    QCOMPARE(m_window->activePage(), MainWindow::Page::Phases);
    QCOMPARE(recorder.shown, project.WorkPhases().Items(0));
    QCOMPARE(static_cast<PhasesPage *>(m_window->page(MainWindow::Page::Phases))->SelectedPhase(),
             project.WorkPhases().Items(0));

    // Saving the flash files is refused before anything is written.
    const QString chosen = m_dir->filePath(QStringLiteral("cross.k0"));
    // Registered so that a save dialog, should one open, gets a name and closes. The check that
    // matters is that the chosen file does not exist afterwards.
    whenModalOpens([&](QWidget *dialog) {
        auto *fileDialog = qobject_cast<QFileDialog *>(dialog);
        fileDialog->selectFile(chosen);
        static_cast<QDialog *>(fileDialog)->accept();
    });
    m_window->controllersMenu()->actions().at(0)->trigger();
    QCOMPARE(refusals.size(), 1);
    QVERIFY(!QFile::exists(chosen));

    // So is the export through the plug-in.
    QTemporaryDir exportDir;
    qputenv("RLG_EXPORT_DIR", exportDir.path().toLocal8Bit());
    m_window->controllersMenu()->actions().at(2)->trigger();
    qunsetenv("RLG_EXPORT_DIR");
    QCOMPARE(refusals.size(), 2);
    // The plug-in writes what it receives into this directory, so an empty directory shows that no
    // image reached it. The export plug-in itself works, as flashFilesAndThePlugin shows.
    QVERIFY(QDir(exportDir.path()).entryList(QDir::Files).isEmpty());
    QVERIFY(m_errors.isEmpty());

    // Another project forgets the findings of this one.
    m_window->newProjectReset();
    QVERIFY(panel->isHidden());
    QCOMPARE(panel->model()->rowCount(), 0);
}

void MainWindowTest::recentFilesAtStartAndShutdown()
{
    const QString a = m_dir->filePath(QStringLiteral("a.RLG"));
    const QString b = m_dir->filePath(QStringLiteral("b & c.RLG"));
    const QString gone = m_dir->filePath(QStringLiteral("gone.RLG"));
    writeFile(a);
    writeFile(b);
    // A higher key means a newer file, so the keys 1, 2 and 3 give the order b, gone, a. The
    // second path is not on disk and is dropped when the list is read, which leaves b and a.
    writeFile(iniPath(), QStringLiteral("[Recent]\n1=%1\n2=%2\n3=%3\n").arg(a, gone, b).toUtf8());
    createWindow();

    QMenu *open = m_window->openMenu();
    // The menu shows the newest file first. A single ampersand in an action's text would be taken
    // for a mnemonic, so the one in the file name is doubled there, while the list of recent files
    // keeps the name as it is.
    QCOMPARE(visibleTexts(open),
             (QStringList{QStringLiteral("Открыть…"),
                          QStringLiteral("-"),
                          QString(b).replace(u'&', QStringLiteral("&&")),
                          a}));
    QCOMPARE(m_window->recentFiles().files(), (QStringList{b, a}));

    // Shutdown writes the list back: newest under the highest key.
    m_window->close();
    QFile ini(iniPath());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(ini.readAll());
    // The keys are given anew on writing: with the missing file gone, b moves from key 3 to key 2
    // and a keeps key 1. Reading the file again gives the same order.
    QVERIFY2(text.contains(QStringLiteral("1=") + a), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("2=") + b), qPrintable(text));
}

void MainWindowTest::openingProjects()
{
    createWindow();
    QStringList read;
    // Replaces the reader, so the paths opened below need no files behind them. It notes each path
    // and returns a project with values that can be recognised in the title, the strip and the
    // tree.
    m_window->setProjectReader([&read](const QString &path, const Catalogue &catalogue) {
        read << path;
        auto project = std::make_unique<Project>();
        project->Name = QFileInfo(path).baseName();
        project->SystemID = 42;
        project->AddController(catalogue.Models.Items(1));
        return project;
    });

    QStringList files;
    // Six files are opened, one more than the list holds. The newest comes first, so p6 to p2
    // remain and p1 drops out.
    for (int i = 1; i <= 6; ++i) {
        files << m_dir->filePath(QStringLiteral("p%1.RLG").arg(i));
        m_window->OpenProject(files.last());
    }
    QCOMPARE(read, files);
    // The files are listed although they are not on disk. Missing files are left out when the list
    // is read at start, not when a project has just been opened.
    QCOMPARE(m_window->recentFiles().files(),
             (QStringList{files[5], files[4], files[3], files[2], files[1]}));
    QCOMPARE(titleBarText(m_window), QStringLiteral("p6 - %1").arg(files[5]));
    QCOMPARE(m_window->fileName(), files[5]);
    QCOMPARE(m_window->project().ControllerCount(), 1);
    QCOMPARE(controllers()->controllersModel()->rowCount(), 1);
    QCOMPARE(controllers()->settingsStrip()->systemIdSpin()->position(), 42);
    QVERIFY(!m_window->project().Modified);

    // Reopening the third from the top (through its menu entry) moves it up.
    QList<QAction *> entries = m_window->openMenu()->actions();
    // The menu has the open command at 0, a separator at 1 and the recent files from 2 on, so
    // entry 4 is the third newest, p4.
    QCOMPARE(entries.at(4)->text(), files[3]);
    entries.at(4)->trigger();
    QCOMPARE(m_window->recentFiles().files(),
             (QStringList{files[3], files[5], files[4], files[2], files[1]}));
    // The open command, the separator and five files: reopening moves an entry and adds none.
    QCOMPARE(m_window->openMenu()->actions().size(), 7);

    // A project named on the command line is not a recent file.
    QVERIFY(m_window->openProjectFromCommandLine(files[0]));
    // The first file had dropped out of the list, so if it were recorded it would have to appear
    // at the top. The top entry is still the one reopened before.
    QCOMPARE(m_window->fileName(), files[0]);
    QCOMPARE(m_window->recentFiles().files().first(), files[3]);
}

// The reader fails by throwing, and the window turns the exception into a message. The old project
// must survive as the same object, which is why its address is compared as well as its name.
void MainWindowTest::failedOpenLeavesTheProject()
{
    createWindow();
    m_window->setProjectReader([](const QString &, const Catalogue &) -> std::unique_ptr<Project> {
        throw RlgError(QStringLiteral("Файл проекта поврежден"));
    });
    Project *before = &m_window->project();
    m_window->project().Name = QStringLiteral("Мой");
    m_window->OpenProject(m_dir->filePath(QStringLiteral("bad.RLG")));
    // The exception's text reaches the user unchanged.
    QCOMPARE(m_errors, QStringList{QStringLiteral("Файл проекта поврежден")});
    QCOMPARE(&m_window->project(), before);
    QCOMPARE(m_window->project().Name, QStringLiteral("Мой"));
    QVERIFY(m_window->recentFiles().files().isEmpty());
    // From the command line the failure also shows in the return value, so the caller can tell
    // that no project was opened.
    QVERIFY(!m_window->openProjectFromCommandLine(m_dir->filePath(QStringLiteral("bad.RLG"))));
}

// A project without a file sends the save command to the dialog. The name has blanks around it,
// and the proposed file name must come without them.
void MainWindowTest::saveProposesTheProjectName()
{
    createWindow();
    m_window->project().Name = QStringLiteral("  Новый перекресток ");
    QString title;
    QString proposed;
    whenModalOpens([&](QWidget *dialog) {
        auto *fileDialog = qobject_cast<QFileDialog *>(dialog);
        QVERIFY(fileDialog);
        title = fileDialog->windowTitle();
        // The dialog shows the name with the default suffix.
        proposed = QFileInfo(fileDialog->selectedFiles().value(0)).fileName();
        // Rejecting the dialog has to leave the project without a file name, so a later save would
        // ask again.
        fileDialog->reject();
    });
    action(Command::Save)->trigger();
    QCOMPARE(title, QStringLiteral("Сохранение проекта"));
    QCOMPARE(proposed, QStringLiteral("Новый перекресток.RLG"));
    QCOMPARE(m_window->fileName(), QString());
}

void MainWindowTest::saveAsWritesAndRemembers()
{
    createWindow();
    QStringList written;
    // Replaces the writer and notes the path together with the project's name, so one string shows
    // both where the project would go and which project it is. Nothing is written to disk.
    m_window->setProjectWriter([&written](const Project &project, const QString &path) {
        written << path + u'|' + project.Name;
    });
    m_window->project().Modified = true;
    // The name is given without a suffix. The path that reaches the writer, the file name, the
    // recent files and the title must all carry the added .RLG.
    const QString target = m_dir->filePath(QStringLiteral("saved"));
    whenModalOpens([&](QWidget *dialog) {
        auto *fileDialog = qobject_cast<QFileDialog *>(dialog);
        QVERIFY(fileDialog);
        fileDialog->selectFile(target);
        static_cast<QDialog *>(fileDialog)->accept();
    });
    action(Command::SaveAs)->trigger();
    const QString saved = target + QStringLiteral(".RLG");
    QCOMPARE(written, QStringList{saved + QStringLiteral("|Новый перекресток")});
    QCOMPARE(m_window->fileName(), saved);
    QVERIFY(!m_window->project().Modified);
    QCOMPARE(m_window->recentFiles().files(), QStringList{saved});
    QCOMPARE(titleBarText(m_window), QStringLiteral("Новый перекресток - %1").arg(saved));

    // Save now writes to that file without asking.
    m_window->project().Modified = true;
    action(Command::Save)->trigger();
    // No answer for a dialog was registered before this save, and the count of 2 shows that the
    // writer was called once more.
    QCOMPARE(written.size(), 2);
    QVERIFY(!m_window->project().Modified);

    // A failed write reports and keeps the project modified.
    m_window->setProjectWriter([](const Project &, const QString &) {
        throw RlgError(QStringLiteral("Нет места на диске"));
    });
    m_window->project().Modified = true;
    action(Command::Save)->trigger();
    QCOMPARE(m_errors, QStringList{QStringLiteral("Нет места на диске")});
    QVERIFY(m_window->project().Modified);
}

// The rows pair each answer with what it leads to. Only Yes opens the save dialog, and cancelling
// that dialog must keep the window open just like answering Cancel, or the changes would be lost.
// In the rows without a dialog the second column has no effect on the answer.
void MainWindowTest::modifiedProjectAsksBeforeClosing_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("acceptSaveDialog");
    QTest::addColumn<int>("saveDialogs");
    QTest::addColumn<bool>("closed");
    QTest::newRow("yes, saved") << QMessageBox::Yes << true << 1 << true;
    QTest::newRow("yes, save cancelled") << QMessageBox::Yes << false << 1 << false;
    QTest::newRow("no") << QMessageBox::No << false << 0 << true;
    QTest::newRow("cancel") << QMessageBox::Cancel << false << 0 << false;
}

void MainWindowTest::modifiedProjectAsksBeforeClosing()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, acceptSaveDialog);
    QFETCH(int, saveDialogs);
    QFETCH(bool, closed);

    createWindow();
    QStringList written;
    m_window->setProjectWriter(
        [&written](const Project &, const QString &path) { written << path; });
    const QString recent = m_dir->filePath(QStringLiteral("recent.RLG"));
    writeFile(recent);
    // Gives the window something to write at shutdown, so that the ini file can tell a real close
    // from a refused one.
    m_window->AddRecent(recent);
    m_window->project().Modified = true;
    m_saveAnswer = answer;
    // Counts the dialogs, because the callback itself cannot show that it was not called. For No
    // and Cancel the count has to stay at 0.
    int dialogs = 0;
    whenModalOpens([&](QWidget *dialog) {
        ++dialogs;
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Сохранение проекта"));
        auto *fileDialog = qobject_cast<QFileDialog *>(dialog);
        if (acceptSaveDialog) {
            fileDialog->selectFile(m_dir->filePath(QStringLiteral("kept.RLG")));
            static_cast<QDialog *>(fileDialog)->accept();
        } else {
            fileDialog->reject();
        }
    });
    action(Command::Exit)->trigger();
    // The question is asked once in every row, even when the user then cancels the save dialog.
    QCOMPARE(m_saveQuestions, 1);
    QCOMPARE(dialogs, saveDialogs);
    // Only an accepted dialog leads to a write. A cancelled one must not write under a default
    // name.
    QCOMPARE(written.size(), acceptSaveDialog ? 1 : 0);
    QCOMPARE(!m_window->isVisible(), closed);
    // The recent files are written when the window really closes.
    QCOMPARE(QFile::exists(iniPath()), closed);
}

// Opening a file and choosing a model for a new project both discard the current project, so both
// have to ask first. The question is counted over the whole test: two refusals, one consent, then
// no further question.
void MainWindowTest::modifiedProjectAsksBeforeItIsReplaced()
{
    createWindow();
    Project *before = &m_window->project();
    m_window->setProjectReader([](const QString &, const Catalogue &catalogue) {
        auto project = std::make_unique<Project>();
        project->AddController(catalogue.Models.Items(0));
        return project;
    });

    // Cancel keeps working on the modified project.
    before->Modified = true;
    m_saveAnswer = QMessageBox::Cancel;
    // The address shows whether the project was replaced: a refused question leaves the same
    // object in place, whatever the reader would have returned.
    m_window->OpenProject(m_dir->filePath(QStringLiteral("other.RLG")));
    QCOMPARE(&m_window->project(), before);
    // The command alone only offers the models. The question belongs to the choice of a model, the
    // moment at which the old project would go.
    action(Command::New)->trigger();
    m_window->modelsMenu()->hide();
    m_window->modelsMenu()->actions().at(1)->trigger();
    QCOMPARE(&m_window->project(), before);
    QCOMPARE(m_saveQuestions, 2);

    // No discards it.
    m_saveAnswer = QMessageBox::No;
    m_window->OpenProject(m_dir->filePath(QStringLiteral("other.RLG")));
    // From here on the old pointer serves for this comparison alone and must not be followed,
    // since the window has let go of the project it pointed to.
    QVERIFY(&m_window->project() != before);
    QCOMPARE(m_saveQuestions, 3);

    // An unmodified project goes without a question.
    QVERIFY(!m_window->project().Modified);
    action(Command::New)->trigger();
    m_window->modelsMenu()->hide();
    m_window->modelsMenu()->actions().at(1)->trigger();
    QCOMPARE(m_window->project().Controller(0)->Model(), model(1));
    QCOMPARE(m_saveQuestions, 3);
}

// The one test here that saves a project through the window and opens it again with the real
// writer and reader. The values are changed first to ones a new project does not have, so that
// they can only come back from the file.
void MainWindowTest::savingAndOpeningRealProjectFiles()
{
    createWindow();
    const QString path = m_dir->filePath(QStringLiteral("Перекресток.RLG"));
    m_window->project().Name = QStringLiteral("Ленина - Мира");
    m_window->project().SystemID = 17;
    m_window->project().AddDirection(0);
    m_window->project().QuickCall = true;
    m_window->project().Modified = true;
    whenModalOpens([&](QWidget *dialog) {
        auto *fileDialog = qobject_cast<QFileDialog *>(dialog);
        fileDialog->selectFile(path);
        static_cast<QDialog *>(fileDialog)->accept();
    });
    QVERIFY(m_window->SaveAs());
    QVERIFY(QFile::exists(path));
    QVERIFY(!m_window->project().Modified);

    // A new project, then the file again.
    action(Command::New)->trigger();
    m_window->modelsMenu()->hide();
    m_window->modelsMenu()->actions().at(1)->trigger();
    QCOMPARE(m_window->project().Name, QStringLiteral("Новый перекресток"));
    // The new project counts as modified, and opening the file would ask about it. Clearing the
    // flag keeps that question out of this test.
    m_window->project().Modified = false;
    m_window->OpenProject(path);
    QVERIFY(m_errors.isEmpty());
    const Project &project = m_window->project();
    QCOMPARE(project.Name, QStringLiteral("Ленина - Мира"));
    QCOMPARE(project.SystemID, 17);
    QCOMPARE(project.DirectionCount(), 1);
    QVERIFY(project.QuickCall);
    // The strip is checked apart from the project, because opening a file has to refresh the
    // widgets as well as replace the data.
    QCOMPARE(controllers()->settingsStrip()->quickCallBox()->isChecked(), true);
    QCOMPARE(controllers()->settingsStrip()->systemIdSpin()->position(), 17);
    QCOMPARE(titleBarText(m_window), QStringLiteral("Ленина - Мира - %1").arg(path));

    // A damaged file is refused with the reader's message; the project stays.
    QFile damaged(path);
    QVERIFY(damaged.open(QIODevice::ReadWrite));
    // Opening for reading and writing does not truncate the file, so the single byte written here
    // replaces the one at offset 20 and the rest stays as saved.
    damaged.seek(20);
    damaged.write("x");
    damaged.close();
    const Project *before = &m_window->project();
    m_window->OpenProject(path);
    QCOMPARE(m_errors,
             QStringList{
                 QStringLiteral("Файл %1 поврежден или имеет неправильный формат").arg(path)});
    QCOMPARE(&m_window->project(), before);
}

// Each field is changed the way a user would do it, and the modified flag is cleared before each
// change. Otherwise the flag left by one field would hide that another one does not set it.
void MainWindowTest::settingsStrip()
{
    createWindow();
    SettingsStrip *strip = controllers()->settingsStrip();
    Project &project = m_window->project();

    QLineEdit *name = strip->projectNameEdit();
    QCOMPARE(name->maxLength(), 40);
    QCOMPARE(name->toolTip(), QStringLiteral("Укажите наименование светофорного объекта!"));
    // Taking the focus selects the whole name, so the text typed next replaces it instead of being
    // added to it.
    name->setFocus();
    QCOMPARE(name->selectedText(), QStringLiteral("Новый перекресток"));
    typeText(name, QStringLiteral("Ленина"));
    QCOMPARE(project.Name, QStringLiteral("Ленина"));
    QVERIFY(project.Modified);
    // The title follows the name as it is typed, and the asterisk marks the unsaved change.
    QCOMPARE(titleBarText(m_window), QStringLiteral("Ленина*"));

    project.Modified = false;
    // The key goes to the editor inside the spin box. One step up takes the identifier from 1 to
    // 2.
    QTest::keyClick(strip->systemIdSpin()->edit(), Qt::Key_Up);
    QCOMPARE(project.SystemID, 2);
    QVERIFY(project.Modified);
    QCOMPARE(strip->systemIdSpin()->maximum(), 255);

    project.Modified = false;
    QCOMPARE(strip->allRedTimeSpin()->suffix(), QStringLiteral("с"));
    // Page Up takes the time from the default 3 to 4.
    QTest::keyClick(strip->allRedTimeSpin()->edit(), Qt::Key_PageUp);
    QCOMPARE(project.AllRedTime, 4);
    // Both are stored in the file: an unsaved change must not be lost on
    // closing.
    QVERIFY(project.Modified);

    project.Modified = false;
    QCheckBox *quickCall = strip->quickCallBox();
    QCOMPARE(quickCall->text(), QStringLiteral("Быстрый переход в ТВП"));
    QCOMPARE(quickCall->toolTip(),
             QStringLiteral("Переходить в ТВП \nне дожидаясь окончания рабочего цикла"));
    project.Modified = false;
    QTest::mouseClick(quickCall, Qt::LeftButton);
    QVERIFY(project.QuickCall);
    QVERIFY(project.Modified);

    // The project reader sets these without a change of its own.
    project.Modified = false;
    // Setting the values through the window updates the project and the widgets together. The
    // widgets change here too, but that must not pass for an edit by the user, so the flag stays
    // off.
    m_window->SetAllRedTime(7);
    m_window->SetQuickCall(false);
    QCOMPARE(project.AllRedTime, 7);
    QCOMPARE(strip->allRedTimeSpin()->position(), 7);
    QVERIFY(!project.QuickCall);
    QVERIFY(!quickCall->isChecked());
    QVERIFY(!project.Modified);

    // The labels.
    QStringList labels;
    for (const QLabel *label : strip->findChildren<QLabel *>()) {
        labels << label->text();
    }
    QVERIFY(labels.contains(QStringLiteral("Светофорный объект")));
    QVERIFY(labels.contains(QStringLiteral("Системный идентификатор")));
    QVERIFY(labels.contains(QStringLiteral("Длительность состояния \"Все красные\"")));
}

// Goes through three cases in order: no help file, a file with a viewer, and a file without one.
// The list of caught URLs grows in the second case only.
void MainWindowTest::helpOpensTheHelpFile()
{
    UrlCatcher catcher;
    // The handler holds for the whole process and keeps a pointer to the local catcher, so it has
    // to be removed before the function ends.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    createWindow();
    action(Command::Help)->trigger();
    // Without the file the desktop is asked for nothing.
    QVERIFY(catcher.urls.isEmpty());

    const QString help = m_dir->filePath(QStringLiteral("RLG-3.chm"));
    writeFile(help);
    bool viewer = true;
    // The callback reads the local flag at each call, so changing the flag later is enough to make
    // the viewer disappear.
    m_window->setViewerCheck([&viewer](const QString &) { return viewer; });
    QTest::keyClick(m_window, Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(help)});
    QVERIFY(m_errors.isEmpty());

    // Without a viewer Help says so and names the package, instead of
    // handing the file to a desktop that drops it.
    viewer = false;
    action(Command::Help)->trigger();
    // The total is still the one from before: the file was not handed over a second time.
    QCOMPARE(catcher.urls.size(), 1);
    QCOMPARE(m_errors.size(), 1);
    QVERIFY(m_errors.first().contains(QStringLiteral("xchm")));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void MainWindowTest::aboutShowsTheVersion()
{
    createWindow();
    QString title;
    QString version;
    whenModalOpens([&](QWidget *dialog) {
        title = dialog->windowTitle();
        // The label is found by its object name. If it is missing the version stays empty, and the
        // test fails at the comparison below and not inside the dialog.
        if (auto *label = dialog->findChild<QLabel *>(QStringLiteral("version"))) {
            version = label->text();
        }
        qobject_cast<QDialog *>(dialog)->accept();
    });
    action(Command::About)->trigger();
    QCOMPARE(title, QStringLiteral("О программе..."));
    QCOMPARE(version, AboutDialog::versionText());
    QVERIFY(version.startsWith(QStringLiteral("Версия 3.")));
}

void MainWindowTest::schemeEditorWindow()
{
    createWindow();
    // The follower keeps the scheme in step; the window is built when first
    // opened.
    QCOMPARE(&m_window->schemeLink(), static_cast<SchemeLink *>(&m_window->schemeFollower()));
    // The scheme link works before any scheme window exists, because it leads to the follower and
    // not to the window.
    QVERIFY(!m_window->isSchemeFormBuilt());
    QVERIFY(action(Command::Scheme)->isEnabled());
    action(Command::Scheme)->trigger();
    QVERIFY(m_window->isSchemeFormBuilt());
    SchemeForm *form = m_window->schemeForm();
    QCOMPARE(form->project(), &m_window->project());
    QVERIFY(form->isVisible());
    // Hidden and shown again, never made anew.
    form->action(SchemeForm::Command::HideScheme)->trigger();
    QVERIFY(!form->isVisible());
    action(Command::Scheme)->trigger();
    QCOMPARE(m_window->schemeForm(), form);
    QVERIFY(form->isVisible());

    // The scheme tree's focus reaches the directions grid through the window.
    QSignalSpy focused(m_window, &MainWindow::schemeRowFocused);
    // AddDirection changes the project alone. The scheme learns of the new rows through the link,
    // so the two calls go together and in this order.
    const int row = m_window->project().AddDirection(0);
    m_window->schemeLink().AddDirectionRows(row);
    QCOMPARE(focused.count(), 1);
    QCOMPARE(focused.last().at(0).toInt(), row);
    // ... and the grid selects the head's row.
    auto *directions = static_cast<DirectionsPage *>(m_window->page(Page::Trends));
    const int second = m_window->project().AddDirection(1);
    m_window->schemeLink().AddDirectionRows(second);
    // The directions page was passed over as well and has to take in the new rows before one of
    // them can be selected there.
    directions->directionsChanged();
    form->tree()->setCurrentIndex(form->model()->rowIndex(row));
    // The grid counts its header rows too, so head row 0 stands at grid row HeaderRowCount.
    QCOMPARE(directions->SelectedTrendRow(), row + DirectionsGridModel::HeaderRowCount);

    // A new project is shown at once.
    m_window->newProjectReset();
    // The open window must let go of the old project and show the new one, whose scheme has no
    // rows.
    QCOMPARE(form->project(), &m_window->project());
    QCOMPARE(form->model()->rowCount(), 0);
}

namespace {

// Edits that reach the scheme through the pages: directions added, a
// trajectory drawn under each row, a row focused in the directions grid, the
// first phase shown (a finding of the check activated), a direction deleted,
// the phase again. The project file's bytes after each.
QList<QByteArray> schemeEditSession(MainWindow &window)
{
    using Page = MainWindow::Page;
    // The order of the states is relied on by index in the test below: 0 directions added, 1
    // arrows added, 2 row focused, 3 phase shown, 4 direction deleted, 5 phase shown again.
    QList<QByteArray> states;
    const auto keep = [&] {
        // As a saved file holds it, with the objects' view bits.
        states << ProjectFileWriter(window.project()).toBytes();
    };
    window.ShowPage(Page::Trends);
    auto *directions = qobject_cast<DirectionsPage *>(window.page(Page::Trends));
    // The numbers are entries of the add menu, so the session holds two directions of the first
    // kind with one of the second between them.
    for (const int kind : {0, 1, 0}) {
        directions->addMenu()->actions().at(kind)->trigger();
    }
    keep();
    Project &project = window.project();
    for (int row = 0; row < project.RowCount(); ++row) {
        // The arrows are put into the project's scheme directly, one to a row, so the session
        // works without a scheme window.
        project.scheme().addObject(std::make_unique<TvxArrow>(), row);
    }
    keep();
    directions->SelectHeadRow(1);
    // Selects the row in the grid and also names it to the scheme, so the focus is the same
    // whether or not a scheme tree exists to pass it on.
    window.schemeLink().FocusRow(1);
    keep();
    // No head is open in the first phase.
    window.showStep(0, -1);
    keep();
    window.ShowPage(Page::Trends);
    // The page removes what is selected, so the row is chosen first.
    directions->SelectHeadRow(0);
    directions->remove();
    // The rows follow on the next turn of the event loop.
    QCoreApplication::processEvents();
    keep();
    window.showStep(0, -1);
    keep();
    return states;
}

} // namespace

// The scheme editor colours the objects by the focused row or the phase
// shown, which sets their Shown flags in the project file: the same edits
// make the same file whether the window was ever built or not.
void MainWindowTest::schemeEditsNeedNoSchemeWindow()
{
    // Two windows of their own are used in place of the fixture's, as the same session has to run
    // on both. In one the scheme window is built before the edits start, in the other it must
    // still be missing at the end.
    ShownMainWindow withWindow;
    withWindow.window->action(Command::Scheme)->trigger();
    QVERIFY(withWindow.window->isSchemeFormBuilt());
    ShownMainWindow without;
    const QList<QByteArray> expected = schemeEditSession(*withWindow.window);
    const QList<QByteArray> states = schemeEditSession(*without.window);
    QVERIFY(!without.window->isSchemeFormBuilt());
    QCOMPARE(states.size(), expected.size());
    for (int i = 0; i < states.size(); ++i) {
        // The number in the message is the index of the step in the session after which the two
        // files differ.
        QVERIFY2(states[i] == expected[i], qPrintable(QStringLiteral("state %1").arg(i)));
    }
    // The phase view hid the objects, the deletion's new focus showed them.
    QVERIFY(states[3] != states[2]);
    // Without these two checks the comparison would also pass if neither window changed the flags
    // at all.
    QVERIFY(states[4] != states[3]);
    // One arrow was drawn for each row, and the deleted direction must have taken its own along.
    QCOMPARE(without.window->project().scheme().objectCount(), without.window->project().RowCount());
}

// Opened after the pages moved the scheme, the window shows where they left
// it, and opening it changes nothing.
void MainWindowTest::schemeWindowOpenedLaterShowsTheScheme()
{
    createWindow();
    m_window->ShowPage(Page::Trends);
    auto *directions = qobject_cast<DirectionsPage *>(m_window->page(Page::Trends));
    directions->addMenu()->actions().at(0)->trigger();
    directions->addMenu()->actions().at(1)->trigger();
    Project &project = m_window->project();
    for (int row = 0; row < project.RowCount(); ++row) {
        project.scheme().addObject(std::make_unique<TvxArrow>(), row);
    }
    const int row = project.RowCount() - 1;
    // The row is focused first and the phase shown second, with the last row chosen so that it
    // differs from a default of 0. The follower has to remember both, since there is no window yet
    // to show them.
    m_window->schemeLink().FocusRow(row);
    QCOMPARE(m_window->schemeFollower().focusedRow(), row);
    m_window->showStep(0, -1);
    // The phase with index 0 is kept under the caption 1.
    QCOMPARE(m_window->schemeFollower().shownPhase(), QStringLiteral("1"));
    // The bytes are taken after the moves and before the window is opened, so any difference later
    // comes from the opening alone.
    const QByteArray before = ProjectFileWriter(project).toBytes();

    QVERIFY(!m_window->isSchemeFormBuilt());
    action(Command::Scheme)->trigger();
    SchemeForm *form = m_window->schemeForm();
    QCOMPARE(ProjectFileWriter(project).toBytes(), before);
    QCOMPARE(form->model()->rowCount(), project.RowCount());
    // The window takes over both things remembered: the tree stands on the focused row, while the
    // property page shows the phase, which came last.
    QCOMPARE(form->tree()->currentIndex(), form->model()->rowIndex(row));
    QCOMPARE(form->propertyPage()->currentWidget(), form->propertyPage()->phasePage());
    QCOMPARE(form->propertyPage()->phaseLabel()->text(), QStringLiteral("1"));
    QVERIFY(form->canvas()->scheme() == &project.scheme());

    // From now on the window follows the pages itself.
    m_window->schemeLink().FocusRow(0);
    // Focusing a row now moves the tree and switches the property page from the phase back to the
    // direction.
    QCOMPARE(form->tree()->currentIndex(), form->model()->rowIndex(0));
    QCOMPARE(form->propertyPage()->currentWidget(), form->propertyPage()->trendPage());
    form->hide();
}

// Saves pictures of the window and its context menu for viewing. Nothing compares them: the test
// fails only if a picture cannot be saved or the menu does not appear.
void MainWindowTest::screenshot()
{
    createWindow();
    controllers()->AddControllerOfModel(model(1));
    controllers()->controllersView()->setCurrentIndex(
        controllers()->controllersModel()->index(0, 0));
    QVERIFY(QDir().mkpath(QStringLiteral(SCREENSHOT_DIR)));
    // The directory is a string literal from the build, which the compiler joins with the file
    // name.
    const QString path = QStringLiteral(SCREENSHOT_DIR "/mainwindow.png");
    QVERIFY(m_window->grab().save(path));

    emit m_window->contextMenu()->aboutToShow();
    // popup returns at once, unlike exec, so the test has to wait until the menu is on the screen
    // before taking its picture.
    m_window->contextMenu()->popup(m_window->mapToGlobal(QPoint(100, 100)));
    QVERIFY(QTest::qWaitForWindowExposed(m_window->contextMenu()));
    QVERIFY(
        m_window->contextMenu()->grab().save(QStringLiteral(SCREENSHOT_DIR "/contextmenu.png")));
    m_window->contextMenu()->hide();
}

} // namespace Rlg

// Makes the program's main function with an application object, which widgets need. The moc file
// is included below because the classes with Q_OBJECT are declared in this source file and not in
// a header.
QTEST_MAIN(Rlg::MainWindowTest)
#include "mainwindow_test.moc"
