#pragma once

// MainWindow: the program's working window. A toolbar of commands, a bar of
// page buttons and the page stack with the editors of the project. The
// window owns the project it edits (never absent: a new project replaces it
// and an opened one replaces it only after a complete read) and refers to
// the one catalogue, which outlives it. It keeps the recent-files list, read
// at construction and written back when the window closes.
//
// Project files are read and written through a reader and a writer (the
// project file's by default; tests put their own), and the flash export goes
// through the core's flash files and export plug-in. What a command did, and
// why it failed, shows in the status bar at the bottom.
//
// Pages are built when they are first shown (createPage is the one place that
// knows how each is made); until then a page has no widget, and a new or
// opened project reaches it when it is built. A built page hidden while the
// project is replaced (undo, redo, new, open) lets go of the old project and
// reads the new one when it is next shown or asked for. The window asks only
// the active page, which is always built and current, for its commands and
// hints.
//
// The window's command shortcuts work wherever the focus is in the window: a
// text field never takes Ctrl+E, Ctrl+Insert or Ctrl+Delete for itself.

#include "ui/command.h"
#include "ui/diagram/picturepane.h"

#include "core/io/desktopviewer.h"
#include "core/io/programfolder.h"
#include "core/model/recentfiles.h"
#include "core/scheme/schemelink.h"

#include <QDate>
#include <QMessageBox>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QAbstractButton;
class QAction;
class QActionGroup;
class QKeyEvent;
class QLabel;
class QMenu;
class QSplitter;
class QStackedWidget;
class QStatusBar;
class QToolButton;

namespace Rlg {

class Catalogue;
class CheckPanel;
class ControllerMenus;
class ControllersPage;
class MainPage;
class MenuStyle;
class PassportCommand;
class Project;
class SchemeFollower;
class SchemeForm;
class TController;
class TModel;
class UndoHistory;

class MainWindow : public QWidget
{
    Q_OBJECT

public:
    // The pages in stack order.
    enum class Page {
        Controllers,
        Trends,
        Collisions,
        Phases,
        Cycles,
        WeekPlans,
        YearPlan,
        DayPlans
    };
    static constexpr int PageCount = 8;

    using ErrorReporter = std::function<void(const QString &message)>;
    // Asks whether to save a modified project: Yes, No or Cancel.
    using SavePrompt = std::function<QMessageBox::StandardButton()>;
    // Reads a project file into a new project; throws RlgError.
    using ProjectReader
        = std::function<std::unique_ptr<Project>(const QString &path, const Catalogue &)>;
    // Writes the project to a file; throws RlgError.
    using ProjectWriter = std::function<void(const Project &project, const QString &path)>;

    // catalogue: read, with at least one model. folder: where the files
    // beside the program are found.
    MainWindow(const Catalogue &catalogue, ProgramFolder folder, QWidget *parent = nullptr);
    ~MainWindow() override;

    Project &project() const { return *m_project; }
    const Catalogue &catalogue() const { return m_catalogue; }

    // The model menus' click: starts a new project of the model when one is
    // pending, else adds a controller of it.
    void ChooseModel(TModel *model);
    bool NewProjectPending() const { return m_newProjectPending; }
    TModel *CurrentModel() const { return m_currentModel; }

    // Replaces the project by a new one without controllers and shows it.
    void newProjectReset();
    // Takes over a project read elsewhere (a complete read) and shows it.
    void setProject(std::unique_ptr<Project> project, const QString &fileName);

    // The object name of the page ("tsPhases"), known before it is built.
    static QString pageObjectName(Page page);
    // Builds the page when it is shown for the first time.
    void ShowPage(Page page);
    // A finding of the signal program check was activated: shows the phases
    // page at its phase and step, and the phase in the scheme editor (each
    // -1 for none).
    void showStep(int phaseIndex, int step);
    Page activePage() const { return m_activePage; }
    // Re-evaluates add and delete for the active page, their hints and the
    // modified mark of the title.
    void UpdateCommands();
    void UpdateHints();
    // The title: the project name, then " - " and the file name once it has
    // one; a modified project shows Qt's modified mark.
    void UpdateCaption();

    void SetAllRedTime(int value);
    void SetQuickCall(bool value);

    void AddRecent(const QString &fileName);
    const RecentFiles &recentFiles() const { return m_recent; }
    // Writes the recent files into the settings file; throws RlgError.
    void SaveRecent() const;

    void OpenProject(const QString &fileName);
    // The project named on the command line: read without entering the
    // recent files. False after a reported failure.
    bool openProjectFromCommandLine(const QString &fileName);
    // Both return whether the project was written (false when the dialog was
    // cancelled or writing failed).
    bool Save();
    bool SaveAs();
    // Before a modified project is replaced or closed: asks "Сохранить
    // изменения в проекте?" and saves (Да), discards (Нет) or keeps working
    // (Отмена). True when the caller may go on.
    bool maybeSaveChanges();
    // The print command: the passport of the project (see PassportCommand).
    void SavePassport();
    PassportCommand *passportCommand();

    // The project file name the save dialog holds, empty for a new project.
    QString fileName() const { return m_saveFileName; }
    bool isExportAvailable() const { return m_exportAvailable; }

    // The file name a save dialog proposes for a project of that name: the
    // name trimmed, with the characters a file name cannot hold ("/", NUL)
    // replaced by "-", then "." and the suffix.
    static QString proposedFileName(const QString &projectName, const QString &suffix);

    // The last result the status bar shows (what a command did or why it
    // failed); hints show over it while the mouse is on a command.
    QString statusMessage() const;
    void showStatus(const QString &message);
    QStatusBar *statusBar() const { return m_statusBar; }

    void setErrorReporter(ErrorReporter reporter) { m_errorReporter = std::move(reporter); }
    // Whether the desktop can show a file type (the desktop's answer by
    // default); Help and the passport ask it before opening a .chm file.
    void setViewerCheck(DesktopViewer::ViewerCheck check);
    void setSavePrompt(SavePrompt prompt) { m_savePrompt = std::move(prompt); }
    // Shows a flash file that could not be written (caption "Ошибка записи").
    void setWriteErrorReporter(ErrorReporter reporter)
    {
        m_writeErrorReporter = std::move(reporter);
    }
    void setProjectReader(ProjectReader reader) { m_projectReader = std::move(reader); }
    void setProjectWriter(ProjectWriter writer) { m_projectWriter = std::move(writer); }

    // Undo and redo of every edit (mainwindowhistory.cpp).
    UndoHistory &history() const { return *m_history; }

    QAction *action(Command command) const { return m_actions[size_t(command)]; }
    QToolButton *toolButton(Command command) const { return m_toolButtons[size_t(command)]; }
    QAbstractButton *pageButton(Page page) const { return m_pageButtons[size_t(page)]; }
    // The page's widget, built now when it was not yet.
    MainPage *page(Page page) { return ensurePage(page); }
    // Whether the page was built (shown or asked for) already.
    bool isPageBuilt(Page page) const { return m_pages[size_t(page)] != nullptr; }
    // The controllers page, which is built with the window.
    ControllersPage *controllersPage();
    QStackedWidget *pageStack() const { return m_pageStack; }
    // PopupModels, the "Новый проект" submenu, PopupOpen, PopupControllers
    // and the page stack's context menu PopupMenu1.
    QMenu *modelsMenu() const { return m_modelsMenu; }
    QMenu *newProjectMenu() const { return m_newProjectMenu; }
    QMenu *openMenu() const { return m_openMenu; }
    QMenu *controllersMenu() const;
    ControllerMenus *controllerMenus() const { return m_controllerMenus; }
    QMenu *contextMenu() const { return m_contextMenu; }
    // The findings of the signal program check, beside the pages; hidden
    // until a check runs. Built when first asked for (the check command,
    // the flash export, the passport's norm profile).
    CheckPanel *checkPanel();
    bool isCheckPanelBuilt() const { return m_checkPanel != nullptr; }
    // "Проверить программу" (F9), which shows the panel with its findings.
    QAction *checkAction() const { return m_checkAction; }
    // The signal program as a picture beside the page: the timing diagram
    // of the phases and cycles pages, the calendar of the plans pages.
    // Built when first asked for (here or by such a page).
    PicturePane *picturePane();
    bool isPicturePaneBuilt() const { return m_picturePane != nullptr; }

    // The scheme editor the pages keep in step: the scheme follower, which
    // does the editor's work on the scheme while its window is not built
    // (tests put their own link; the window does not own it).
    SchemeLink &schemeLink() const { return *m_schemeLink; }
    void setSchemeLink(SchemeLink *link) { m_schemeLink = link; }
    SchemeFollower &schemeFollower() const { return *m_schemeFollower; }
    // The scheme editor window, shown by actScheme: built when first asked
    // for (here or by the command), a view of the scheme follower.
    SchemeForm *schemeForm();
    bool isSchemeFormBuilt() const { return m_schemeForm != nullptr; }

signals:
    // The scheme tree focused a row (-1: none): the directions grid follows.
    void schemeRowFocused(int row);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Construction (mainwindow.cpp).
    void createActions();
    QWidget *createToolbar();
    QWidget *createPageBar();
    void createPageStack();
    // The one place that knows how each page is made and wired.
    MainPage *createPage(Page page);
    MainPage *ensurePage(Page page);
    // The page when it was built (reading the project first when it was
    // hidden while the project was replaced), else null.
    MainPage *builtPage(Page page);
    // The cycle selected on the cycles page, or the one it will select when
    // it reads the restored project; -1 for none.
    int selectedCycle() const;
    // The phases and cycles pages with their links to the directions page and
    // the scheme editor (mainwindowsteppages.cpp).
    MainPage *createPhasesPage();
    MainPage *createCyclesPage();
    // The picture pane (mainwindowpictures.cpp): the splitter below the
    // page stack made with the window, the pane showing the picture of the
    // active page in it when first needed.
    void createPicturePane();
    void showPictureFor(Page page);
    void showPicture(PicturePane::Picture picture);
    // A day of the calendar was clicked: the plans trees focus the year
    // plan entry, the week plan entry and the day plan that decide it.
    void showPlansOf(QDate date);
    void createModelMenus();
    void createContextMenu();
    void prepareContextMenu();
    void recolourPageButtons();
    bool isCommandShortcut(const QKeyEvent *event) const;
    // Without the size and place the window had when it last closed: a size
    // that shows the controllers tree whole, centred on the screen.
    QSize defaultSize() const;
    void saveWindowGeometry() const;
    QString windowSettingsPath() const;

    // Undo and redo (mainwindowhistory.cpp).
    void createHistory();
    // Swaps in a project undo or redo built, on the page that was shown;
    // returns the project it replaced.
    std::unique_ptr<Project> restoreProject(std::unique_ptr<Project> project);
    void updateHistoryCommands();

    // Commands (mainwindowcommands.cpp).
    QMessageBox::StandardButton askToSave();
    std::unique_ptr<Project> newProject() const;
    // Moves every view to project; returns the project it replaced, no
    // longer seen by any view.
    std::unique_ptr<Project> installProject(std::unique_ptr<Project> project);
    // After a new or opened project is installed: its file name, captions,
    // the first page, nothing modified.
    void showProject(const QString &fileName);
    void setCurrentModel(TModel *model);
    void popupBelowAnchor(QMenu *menu, Command command);
    void newCommand();
    void addCommand();
    void deleteCommand();
    void exportCommand();
    void helpCommand();
    void aboutCommand();
    void schemeCommand();
    void runOpenDialog();
    void rebuildOpenMenu();
    void saveFlashFiles();
    // Writes the flash files under the chosen name; used by saveFlashFiles.
    void saveFlashFilesAs(const QString &chosenFileName);
    void exportController(const TController *controller);
    bool writeProject(const QString &path);
    std::unique_ptr<Project> readProject(const QString &path);

    const Catalogue &m_catalogue;
    ProgramFolder m_folder;
    std::unique_ptr<Project> m_project;
    RecentFiles m_recent;

    bool m_newProjectPending = false;
    TModel *m_currentModel = nullptr;
    Page m_activePage = Page::Controllers;
    bool m_exportAvailable = false;
    bool m_closing = false;
    // The window has its size and place (restored, or set at first show).
    bool m_placed = false;
    QString m_openFileName;
    QString m_saveFileName;

    ErrorReporter m_errorReporter;
    DesktopViewer m_viewer;
    SavePrompt m_savePrompt;
    ErrorReporter m_writeErrorReporter;
    ProjectReader m_projectReader;
    ProjectWriter m_projectWriter;

    MenuStyle *m_menuStyle = nullptr;
    std::array<QAction *, CommandCount> m_actions{};
    std::array<QToolButton *, CommandCount> m_toolButtons{};
    std::array<QAbstractButton *, PageCount> m_pageButtons{};
    std::array<MainPage *, PageCount> m_pages{};
    // Built pages that show no project since it was replaced while they were
    // hidden: they read it when next shown or asked for.
    std::array<bool, PageCount> m_stalePages{};
    // The cycle the cycles page selects when it reads the project undo or
    // redo restored while it was hidden (-1: none).
    int m_restoredCycle = -1;
    ControllersPage *m_controllersPage = nullptr;
    QStackedWidget *m_pageStack = nullptr;
    QStatusBar *m_statusBar = nullptr;
    QLabel *m_statusLabel = nullptr;
    QMenu *m_modelsMenu = nullptr;
    QMenu *m_newProjectMenu = nullptr;
    QActionGroup *m_modelGroup = nullptr;
    QMenu *m_openMenu = nullptr;
    ControllerMenus *m_controllerMenus = nullptr;
    QMenu *m_contextMenu = nullptr;
    // Context-menu entries and the command each stands for.
    std::vector<std::pair<QAction *, QAction *>> m_contextEntries;
    PassportCommand *m_passport = nullptr;
    SchemeFollower *m_schemeFollower = nullptr;
    SchemeLink *m_schemeLink = nullptr;
    QAction *m_checkAction = nullptr;
    CheckPanel *m_checkPanel = nullptr;
    // The pages (with the picture below them) beside the findings.
    QSplitter *m_pagesAndFindings = nullptr;
    PicturePane *m_picturePane = nullptr;
    // The page stack above the picture pane.
    QSplitter *m_pagesAndPicture = nullptr;
    // The pane's height per picture as the user set it (0: not set).
    std::array<int, 3> m_pictureHeights{};
    SchemeForm *m_schemeForm = nullptr;
    UndoHistory *m_history = nullptr;
};

} // namespace Rlg
