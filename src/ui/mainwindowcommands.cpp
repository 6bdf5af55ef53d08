// The commands of the main window: projects, model choice, recent files,
// export, passport, Help and the about window.

#include "ui/mainwindow.h"

#include "ui/controllerspage.h"
#include "ui/controls/aboutdialog.h"
#include "ui/settingsstrip.h"
#include "ui/startup.h"

#include "core/io/settingsfile.h"
#include "core/model/catalogue.h"
#include "core/model/project.h"
#include "core/model/tcontroller.h"
#include "core/model/tmodel.h"
#include "core/rlgerror.h"

#include <QAction>
#include <QActionGroup>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMenu>
#include <QToolButton>
#include <QUrl>

namespace Rlg {

namespace {

QString projectFilter()
{
    return QStringLiteral("Проекты РЛГ-3 (*.RLG)");
}

} // namespace

void MainWindow::installProject(std::unique_ptr<Project> project)
{
    // The pages move to the new project before the old one goes.
    std::unique_ptr<Project> old = std::exchange(m_project, std::move(project));
    for (MainPage *page : m_pages) {
        page->setProject(m_project.get());
    }
    old.reset();
}

int MainWindow::defaultAllRedTime() const
{
    // The catalogue's all-red duration seeds new projects; 0 is no duration.
    const int fromCatalogue = m_catalogue.Settings.AllRedTime;
    return fromCatalogue >= 1 ? fromCatalogue : 3;
}

void MainWindow::newProjectReset()
{
    auto project = std::make_unique<Project>();
    project->AllRedTime = quint8(defaultAllRedTime());
    // TODO(#9): the project's own reset joins here as the model grows: the
    // phases' reset, the first day plan (00:00, "ОС"), week plan and
    // year-plan entry, clearing the scheme editor and rebuilding the plan
    // trees.
    installProject(std::move(project));
    m_openFileName.clear();
    m_saveFileName.clear();
    UpdateCaption();
    ShowPage(Page::Controllers);
    m_newProjectPending = false;
    m_project->Modified = false;
}

void MainWindow::setProject(std::unique_ptr<Project> project, const QString &fileName)
{
    installProject(std::move(project));
    m_openFileName = fileName;
    m_saveFileName = fileName;
    m_reportFileName.clear();
    UpdateCaption();
    ShowPage(Page::Controllers);
    m_newProjectPending = false;
    m_project->Modified = false;
}

void MainWindow::setCurrentModel(TModel *model)
{
    m_currentModel = model;
    const int index = m_catalogue.Models.IndexOf(model);
    const QList<QAction *> entries = m_modelGroup->actions();
    if (index >= 0) {
        entries[index]->setChecked(true);
    } else if (QAction *checked = m_modelGroup->checkedAction()) {
        checked->setChecked(false);
    }
}

void MainWindow::ChooseModel(TModel *model)
{
    if (!m_catalogue.Models.contains(model)) {
        return;
    }
    // Without several controllers allowed, a project keeps the one it was
    // created with.
    if (!m_newProjectPending && !m_catalogue.Settings.MultiCascade) {
        return;
    }
    setCurrentModel(model);
    if (m_newProjectPending) {
        newProjectReset();
    }
    m_project->Modified = true;
    m_controllersPage->AddControllerOfModel(model);
    UpdateCommands();
}

void MainWindow::SetAllRedTime(int value)
{
    m_controllersPage->settingsStrip()->SetAllRedTime(value);
}

void MainWindow::SetQuickCall(bool value)
{
    m_controllersPage->settingsStrip()->SetQuickCall(value);
}

void MainWindow::popupBelowAnchor(QMenu *menu, Command command)
{
    // Below the toolbar button when it was clicked, else below the focused
    // control.
    QWidget *anchor = toolButton(command);
    if (!anchor || !anchor->underMouse()) {
        if (QWidget *focused = focusWidget()) {
            anchor = focused;
        }
    }
    if (!anchor) {
        anchor = this;
    }
    menu->popup(anchor->mapToGlobal(QPoint(0, anchor->height())));
}

void MainWindow::newCommand()
{
    m_newProjectPending = true;
    popupBelowAnchor(m_modelsMenu, Command::New);
}

void MainWindow::addCommand()
{
    MainPage *current = page(activePage());
    if (!action(Command::Plus)->isEnabled() || !current->canAdd()) {
        return;
    }
    // A page that adds through a menu (the controllers page through the
    // models menu) changes the project only when a choice is made there.
    if (current->add()) {
        m_project->Modified = true;
    }
    UpdateCommands();
}

void MainWindow::deleteCommand()
{
    MainPage *current = page(activePage());
    if (!action(Command::Minus)->isEnabled() || !current->canDelete()) {
        return;
    }
    if (current->remove()) {
        m_project->Modified = true;
    }
    UpdateCommands();
}

void MainWindow::AddRecent(const QString &fileName)
{
    m_recent.AddRecent(fileName);
    rebuildOpenMenu();
}

void MainWindow::SaveRecent() const
{
    SettingsFile::SaveRecent(m_folder.settingsPath(QString::fromLatin1(SettingsFile::FileName)),
                             m_recent);
}

void MainWindow::rebuildOpenMenu()
{
    // "Открыть…", then a separator and the recent files, newest first.
    m_openMenu->clear();
    m_openMenu->addAction(QStringLiteral("Открыть…"), this, &MainWindow::runOpenDialog);
    if (m_recent.files().isEmpty()) {
        return;
    }
    m_openMenu->addSeparator();
    for (const QString &file : m_recent.files()) {
        // A file name may hold "&"; it is not a mnemonic here.
        QAction *entry = m_openMenu->addAction(QString(file).replace(u'&', QStringLiteral("&&")));
        entry->setData(file);
        connect(entry, &QAction::triggered, this, [this, file] { OpenProject(file); });
    }
}

void MainWindow::runOpenDialog()
{
    QFileDialog dialog(this, QStringLiteral("Открытие проекта"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(projectFilter());
    dialog.setDefaultSuffix(QStringLiteral("RLG"));
    if (!m_openFileName.isEmpty()) {
        dialog.selectFile(m_openFileName);
    }
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        OpenProject(dialog.selectedFiles().constFirst());
    }
}

std::unique_ptr<Project> MainWindow::readProject(const QString &path)
{
    if (!m_projectReader) {
        // TODO(#9): ReadProjectFile(path, m_catalogue) once the project file
        // reader exists.
        return nullptr;
    }
    try {
        return m_projectReader(path, m_catalogue);
    } catch (const RlgError &error) {
        m_errorReporter(error.message());
    }
    return nullptr;
}

void MainWindow::OpenProject(const QString &fileName)
{
    // A failed read leaves the open project as it was.
    std::unique_ptr<Project> read = readProject(fileName);
    if (!read) {
        return;
    }
    setProject(std::move(read), fileName);
    AddRecent(fileName);
}

bool MainWindow::openProjectFromCommandLine(const QString &fileName)
{
    if (!m_projectReader) {
        // TODO(#9): ReadProjectFile for the project named on the command line.
        return true;
    }
    std::unique_ptr<Project> read = readProject(fileName);
    if (!read) {
        return false;
    }
    setProject(std::move(read), fileName);
    return true;
}

bool MainWindow::writeProject(const QString &path)
{
    if (!m_projectWriter) {
        // TODO(#9): WriteProjectFile(*m_project, path) once the project file
        // writer exists. Until then nothing is written and the project stays
        // unsaved.
        return false;
    }
    try {
        m_projectWriter(*m_project, path);
        return true;
    } catch (const RlgError &error) {
        m_errorReporter(error.message());
    }
    return false;
}

void MainWindow::Save()
{
    if (m_saveFileName.isEmpty()) {
        SaveAs();
        return;
    }
    if (writeProject(m_saveFileName)) {
        m_project->Modified = false;
    }
}

void MainWindow::SaveAs()
{
    QFileDialog dialog(this, QStringLiteral("Сохранение проекта"));
    dialog.setObjectName(QStringLiteral("SaveProjectDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(projectFilter());
    dialog.setDefaultSuffix(QStringLiteral("RLG"));
    // A new project proposes its name; a cancelled dialog withdraws it.
    dialog.selectFile(m_saveFileName.isEmpty() ? m_project->Name.trimmed() : m_saveFileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const QString path = dialog.selectedFiles().constFirst();
    if (!writeProject(path)) {
        return;
    }
    m_saveFileName = path;
    m_openFileName = path;
    UpdateCaption();
    m_project->Modified = false;
    AddRecent(path);
}

void MainWindow::SavePassport()
{
    // TODO(#9): the report dialog ("Сохранение отчета", "Файлы HtmlHelp
    // (*.chm)", proposing the project name with ".chm"), the passport build
    // into the chosen file and opening it, or the message "Отчет не создан".
}

void MainWindow::exportCommand()
{
    if (!m_exportAvailable) {
        return;
    }
    popupBelowAnchor(m_controllersMenu, Command::Export);
}

void MainWindow::rebuildControllersMenu()
{
    // Rebuilt each time it opens, so the entries carry the controllers'
    // current numbers.
    m_controllersMenu->clear();
    m_controllersMenu->addAction(QStringLiteral("Сохранить в файл…"),
                                 this,
                                 &MainWindow::saveFlashFiles);
    m_controllersMenu->addSeparator();
    for (int i = 0; i < m_project->ControllerCount(); ++i) {
        const QString caption = QStringLiteral("%1. %2").arg(i + 1).arg(
            m_project->Controller(i)->Model()->Caption);
        m_controllersMenu->addAction(caption, this, [this, i] { exportController(i); });
    }
}

void MainWindow::saveFlashFiles()
{
    // TODO(#9): ask for a file name and write every controller's flash image
    // (flash export: BuildFlashImage, one ".k%d" file of 1024 bytes each).
}

void MainWindow::exportController(int controller)
{
    Q_UNUSED(controller);
    // TODO(#9): hand the controller's flash image to ExportData of the export
    // plug-in "DataExp.so".
}

void MainWindow::schemeCommand()
{
    // TODO(#9): show the scheme editor window.
}

void MainWindow::helpCommand()
{
    // The help file opens in the desktop's viewer at its first topic when it
    // lies beside the program; otherwise Help does nothing.
    const QString help = Startup::helpFileName();
    if (m_folder.exists(help)) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(m_folder.find(help)));
    }
}

void MainWindow::aboutCommand()
{
    AboutDialog dialog(this);
    dialog.exec();
}

} // namespace Rlg
