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
// through the core's flash files and export plug-in.

#include "ui/command.h"
#include "ui/schemelink.h"

#include "core/io/programfolder.h"
#include "core/model/recentfiles.h"

#include <QMessageBox>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QAbstractButton;
class QAction;
class QActionGroup;
class QMenu;
class QStackedWidget;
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

    void ShowPage(Page page);
    // A finding of the signal program check was activated: shows the phases
    // page at its phase and step, and the phase in the scheme editor (each
    // -1 for none).
    void showStep(int phaseIndex, int step);
    Page activePage() const;
    void UpdateCommands();
    void UpdateHints();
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

    void setErrorReporter(ErrorReporter reporter) { m_errorReporter = std::move(reporter); }
    // Whether the desktop can show a compiled help file (DesktopViewer by
    // default).
    void setHelpViewerCheck(std::function<bool()> check) { m_helpViewerCheck = std::move(check); }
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
    MainPage *page(Page page) const { return m_pages[size_t(page)]; }
    ControllersPage *controllersPage() const { return m_controllersPage; }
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
    // until a check runs.
    CheckPanel *checkPanel() const { return m_checkPanel; }

    // The scheme editor window the pages keep in step; a link that does
    // nothing until one is attached. The window does not own it.
    SchemeLink &schemeLink() const { return m_schemeLink ? *m_schemeLink : m_noSchemeLink; }
    void setSchemeLink(SchemeLink *link) { m_schemeLink = link; }
    // The scheme editor window, created with the main window and shown by
    // actScheme; it is the scheme link.
    SchemeForm *schemeForm() const { return m_schemeForm; }

signals:
    // The scheme tree focused a row (-1: none): the directions grid follows.
    void schemeRowFocused(int row);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Construction (mainwindow.cpp).
    void createActions();
    QWidget *createToolbar();
    QWidget *createPageBar();
    void createPages();
    // The phases and cycles pages with their links to the directions page and
    // the scheme editor (mainwindowsteppages.cpp).
    MainPage *createPhasesPage();
    MainPage *createCyclesPage();
    void createModelMenus();
    void createContextMenu();
    void prepareContextMenu();
    void recolourPageButtons();
    void centreOnScreen();

    // Undo and redo (mainwindowhistory.cpp).
    void createHistory();
    // Swaps in a project undo or redo built, on the page that was shown.
    void restoreProject(std::unique_ptr<Project> project);
    void updateHistoryCommands();

    // Commands (mainwindowcommands.cpp).
    QMessageBox::StandardButton askToSave();
    void installProject(std::unique_ptr<Project> project);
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
    bool m_exportAvailable = false;
    bool m_closing = false;
    QString m_openFileName;
    QString m_saveFileName;

    ErrorReporter m_errorReporter;
    std::function<bool()> m_helpViewerCheck;
    SavePrompt m_savePrompt;
    ErrorReporter m_writeErrorReporter;
    ProjectReader m_projectReader;
    ProjectWriter m_projectWriter;

    MenuStyle *m_menuStyle = nullptr;
    std::array<QAction *, CommandCount> m_actions{};
    std::array<QToolButton *, CommandCount> m_toolButtons{};
    std::array<QAbstractButton *, PageCount> m_pageButtons{};
    std::array<MainPage *, PageCount> m_pages{};
    ControllersPage *m_controllersPage = nullptr;
    QStackedWidget *m_pageStack = nullptr;
    QMenu *m_modelsMenu = nullptr;
    QMenu *m_newProjectMenu = nullptr;
    QActionGroup *m_modelGroup = nullptr;
    QMenu *m_openMenu = nullptr;
    ControllerMenus *m_controllerMenus = nullptr;
    QMenu *m_contextMenu = nullptr;
    // Context-menu entries and the command each stands for.
    std::vector<std::pair<QAction *, QAction *>> m_contextEntries;
    PassportCommand *m_passport = nullptr;
    SchemeLink *m_schemeLink = nullptr;
    mutable SchemeLink m_noSchemeLink;
    CheckPanel *m_checkPanel = nullptr;
    SchemeForm *m_schemeForm = nullptr;
    UndoHistory *m_history = nullptr;
};

} // namespace Rlg
