// The commands of the main window: projects, model choice, recent files,
// export, passport, Help and the about window.

#include "ui/mainwindow.h"

#include "ui/checkpanel.h"
#include "ui/controllermenus.h"
#include "ui/controls/aboutdialog.h"
#include "ui/diagram/picturepane.h"
#include "ui/pages/controllerspage.h"
#include "ui/pages/settingsstrip.h"
#include "ui/passportcommand.h"
#include "ui/scheme/schemeform.h"
#include "ui/startup.h"

#include "core/history/undohistory.h"
#include "core/io/flash/exportprocess.h"
#include "core/io/flash/flashexport.h"
#include "core/io/flash/flashimagebuilder.h"
#include "core/io/profile/settingsfile.h"
#include "core/model/catalogue.h"
#include "core/model/project.h"
#include "core/model/tcontroller.h"
#include "core/model/tmodel.h"
#include "core/rlgerror.h"
#include "core/scheme/schemefollower.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QToolButton>

namespace Rlg {

namespace {

QString projectFilter()
{
    return QStringLiteral("Проекты РЛГ-3 (*.RLG)");
}

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

std::unique_ptr<Project> MainWindow::installProject(std::unique_ptr<Project> project)
{
    // The pages move to the new project before the old one goes.
    std::unique_ptr<Project> old = std::exchange(m_project, std::move(project));
    // A page not built yet gets the project when it is built; a hidden one
    // when it is next shown (ensurePage), so a step rebuilds only the page
    // on the screen.
    m_restoredCycle = -1;
    for (size_t index = 0; index < m_pages.size(); ++index) {
        MainPage *page = m_pages[index];
        if (!page) {
            continue;
        }
        const bool shown = Page(index) == m_activePage;
        page->setProject(shown ? m_project.get() : nullptr);
        m_stalePages[index] = !shown;
    }
    m_controllerMenus->reset(m_project.get());
    if (m_checkPanel) {
        m_checkPanel->clear();
    }
    if (m_picturePane) {
        m_picturePane->setProject(m_project.get());
    }
    m_schemeFollower->setProject(m_project.get());
    return old;
}

std::unique_ptr<Project> MainWindow::newProject() const
{
    // A new project is in its reset state: one working phase, the first day
    // plan, week plan and year-plan entry, an empty scheme.
    auto project = std::make_unique<Project>();
    project->applyCatalogueDefaults(m_catalogue.Settings);
    return project;
}

void MainWindow::newProjectReset()
{
    installProject(newProject());
    showProject(QString());
}

void MainWindow::setProject(std::unique_ptr<Project> project, const QString &fileName)
{
    installProject(std::move(project));
    showProject(fileName);
}

void MainWindow::showProject(const QString &fileName)
{
    m_openFileName = fileName;
    m_saveFileName = fileName;
    m_project->Modified = false;
    if (m_passport) {
        m_passport->forgetFileName();
    }
    UpdateCaption();
    ShowPage(Page::Controllers);
    m_newProjectPending = false;
    m_history->reset(m_project.get());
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
    if (m_newProjectPending && !maybeSaveChanges()) {
        return;
    }
    setCurrentModel(model);
    const bool newProject = m_newProjectPending;
    if (newProject) {
        newProjectReset();
    }
    controllersPage()->AddControllerOfModel(model);
    // A new project starts with its controller and counts as modified; an
    // added controller is a step of its own.
    if (newProject) {
        m_history->reset(m_project.get(), false);
    }
    UpdateCommands();
}

void MainWindow::SetAllRedTime(int value)
{
    controllersPage()->settingsStrip()->SetAllRedTime(value);
}

void MainWindow::SetQuickCall(bool value)
{
    controllersPage()->settingsStrip()->SetQuickCall(value);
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
    // The page reports its edit; one it did not report still becomes a
    // step, named by the command (reporting it twice would write the whole
    // project once more for nothing).
    const QString step = action(Command::Plus)->text();
    const quint64 reported = m_project->editCount();
    if (current->add() && m_project->editCount() == reported) {
        m_project->Edited(step);
    }
    UpdateCommands();
}

void MainWindow::deleteCommand()
{
    MainPage *current = page(activePage());
    if (!action(Command::Minus)->isEnabled() || !current->canDelete()) {
        return;
    }
    const QString step = action(Command::Minus)->text();
    const quint64 reported = m_project->editCount();
    if (current->remove() && m_project->editCount() == reported) {
        m_project->Edited(step);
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
    try {
        return m_projectReader(path, m_catalogue);
    } catch (const RlgError &error) {
        m_errorReporter(error.message());
    }
    return nullptr;
}

void MainWindow::OpenProject(const QString &fileName)
{
    if (!maybeSaveChanges()) {
        return;
    }
    // A failed read leaves the open project as it was.
    std::unique_ptr<Project> read = readProject(fileName);
    if (!read) {
        return;
    }
    setProject(std::move(read), fileName);
    AddRecent(fileName);
    showStatus(QStringLiteral("Открыт проект %1").arg(nativePath(fileName)));
}

bool MainWindow::openProjectFromCommandLine(const QString &fileName)
{
    std::unique_ptr<Project> read = readProject(fileName);
    if (!read) {
        return false;
    }
    setProject(std::move(read), fileName);
    showStatus(QStringLiteral("Открыт проект %1").arg(nativePath(fileName)));
    return true;
}

bool MainWindow::writeProject(const QString &path)
{
    try {
        m_projectWriter(*m_project, path);
        return true;
    } catch (const RlgError &error) {
        m_errorReporter(error.message());
    }
    return false;
}

bool MainWindow::Save()
{
    if (m_saveFileName.isEmpty()) {
        return SaveAs();
    }
    if (!writeProject(m_saveFileName)) {
        return false;
    }
    m_history->setClean();
    showStatus(QStringLiteral("Проект сохранен в файл %1").arg(nativePath(m_saveFileName)));
    return true;
}

bool MainWindow::maybeSaveChanges()
{
    if (!m_project->Modified) {
        return true;
    }
    switch (m_savePrompt()) {
    case QMessageBox::Yes:
        return Save();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

QMessageBox::StandardButton MainWindow::askToSave()
{
    QMessageBox box(QMessageBox::Question,
                    Startup::applicationTitle(),
                    QStringLiteral("Сохранить изменения в проекте?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    this);
    box.setObjectName(QStringLiteral("SaveChangesBox"));
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Да"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Нет"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("&Отмена"));
    box.setDefaultButton(QMessageBox::Yes);
    return QMessageBox::StandardButton(box.exec());
}

bool MainWindow::SaveAs()
{
    QFileDialog dialog(this, QStringLiteral("Сохранение проекта"));
    dialog.setObjectName(QStringLiteral("SaveProjectDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(projectFilter());
    dialog.setDefaultSuffix(QStringLiteral("RLG"));
    // A new project proposes its name; a cancelled dialog withdraws it.
    dialog.selectFile(m_saveFileName.isEmpty()
                          ? proposedFileName(m_project->Name, QStringLiteral("RLG"))
                          : m_saveFileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    const QString path = dialog.selectedFiles().constFirst();
    if (!writeProject(path)) {
        return false;
    }
    m_saveFileName = path;
    m_openFileName = path;
    m_history->setClean();
    UpdateCaption();
    AddRecent(path);
    showStatus(QStringLiteral("Проект сохранен в файл %1").arg(nativePath(path)));
    return true;
}

QString MainWindow::proposedFileName(const QString &projectName, const QString &suffix)
{
    QString name = projectName.trimmed();
    name.replace(u'/', u'-');
    name.replace(QChar(u'\0'), u'-');
    // Given whole: a name with a dot in it ("ул. Ленина") would otherwise
    // pass for one with a suffix of its own and be saved without one.
    return name + u'.' + suffix;
}

PassportCommand *MainWindow::passportCommand()
{
    if (!m_passport) {
        m_passport = new PassportCommand(this, m_catalogue, m_folder);
        m_passport->setErrorReporter([this](const QString &message) { m_errorReporter(message); });
        m_passport->setViewer(m_viewer);
    }
    return m_passport;
}

void MainWindow::SavePassport()
{
    passportCommand()->SavePassport(*m_project, checkPanel()->profile());
}

void MainWindow::exportCommand()
{
    if (!m_exportAvailable) {
        return;
    }
    popupBelowAnchor(controllersMenu(), Command::Export);
}

void MainWindow::saveFlashFiles()
{
    QFileDialog dialog(this, FlashExport::dialogTitle());
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(FlashExport::dialogFilter());
    dialog.setDefaultSuffix(FlashExport::defaultSuffix());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    repaint();
    saveFlashFilesAs(dialog.selectedFiles().constFirst());
}

void MainWindow::saveFlashFilesAs(const QString &chosenFileName)
{
    if (!checkPanel()->approveWriting(*m_project)) {
        return;
    }
    QStringList written;
    QStringList refused;
    try {
        for (const FlashExport::FileResult &result :
             FlashExport::saveFlashFiles(*m_project, chosenFileName)) {
            const QString name = QFileInfo(result.fileName).fileName();
            if (result.outcome == FlashExport::Outcome::TooLarge) {
                refused << name;
                m_writeErrorReporter(FlashExport::tooLargeMessage());
            } else {
                written << name;
            }
        }
    } catch (const RlgError &error) {
        showStatus(QStringLiteral("Прошивки не записаны: %1").arg(error.message()));
        m_errorReporter(error.message());
        return;
    }
    // What the folder now holds, named file by file.
    const QString folder = nativePath(QFileInfo(chosenFileName).absolutePath());
    QStringList parts;
    if (!written.isEmpty()) {
        parts << QStringLiteral("записаны файлы прошивок %1 в папку %2")
                     .arg(written.join(QStringLiteral(", ")), folder);
    }
    if (!refused.isEmpty()) {
        parts << QStringLiteral("не записаны %1: размер данных слишком велик")
                     .arg(refused.join(QStringLiteral(", ")));
    }
    QString message = parts.join(QStringLiteral("; "));
    if (!message.isEmpty()) {
        message[0] = message[0].toUpper();
    }
    showStatus(message);
}

QMenu *MainWindow::controllersMenu() const
{
    return m_controllerMenus->controllersMenu();
}

void MainWindow::exportController(const TController *controller)
{
    const int index = m_project->IndexOfController(controller);
    if (index < 0) {
        return;
    }
    if (!checkPanel()->approveWriting(*m_project)) {
        return;
    }
    // An image that cannot be addressed is refused with its message.
    const QString controllerName = QStringLiteral("%1 (%2)").arg(index + 1).arg(
        controller->Model()->Caption);
    QByteArray image;
    try {
        image = FlashImageBuilder::BuildFlashImage(*m_project, index);
    } catch (const RlgError &error) {
        showStatus(QStringLiteral("Прошивка контроллера %1 не передана: %2")
                       .arg(controllerName, error.message()));
        m_writeErrorReporter(error.message());
        return;
    }
    // The plug-in runs in a process of its own; the window waits for it
    // with its event loop alive and can stop it. Whatever the plug-in does,
    // the project stays as it was.
    ExportProcess process{ExportPlugin::inProgramFolder(m_folder)};
    if (process.start(image)) {
        QProgressDialog progress(QStringLiteral("Перезапись флэш-памяти контроллера %1…")
                                     .arg(index + 1),
                                 QStringLiteral("Прервать"),
                                 0,
                                 0,
                                 this);
        progress.setObjectName(QStringLiteral("ExportProgress"));
        progress.setWindowTitle(Startup::applicationTitle());
        progress.setWindowModality(Qt::ApplicationModal);
        progress.setMinimumDuration(0);
        connect(&progress, &QProgressDialog::canceled, &process, &ExportProcess::abort);
        connect(&process, &ExportProcess::finished, &progress, &QProgressDialog::reset);
        progress.exec();
        process.abort();
    }
    switch (process.result()) {
    case ExportProcess::Result::Exported:
        showStatus(QStringLiteral("Прошивка контроллера %1 передана модулю экспорта %2")
                       .arg(controllerName, ExportPlugin::libraryFileName()));
        return;
    case ExportProcess::Result::Aborted:
        showStatus(process.errorMessage());
        return;
    default:
        break;
    }
    QString why = process.errorMessage();
    if (!why.isEmpty()) {
        why[0] = why[0].toLower();
    }
    const QString message = QStringLiteral("Прошивка контроллера %1 не передана: %2")
                                .arg(controllerName, why);
    showStatus(message);
    m_writeErrorReporter(message);
}

SchemeForm *MainWindow::schemeForm()
{
    if (!m_schemeForm) {
        // It lives as long as this window, hidden and shown again, and
        // shows what the follower did before.
        m_schemeForm = new SchemeForm(m_schemeFollower, this);
        // The scheme is edited in its own window; undo and redo work there
        // too.
        m_schemeForm->addActions({action(Command::Undo), action(Command::Redo)});
    }
    return m_schemeForm;
}

void MainWindow::schemeCommand()
{
    SchemeForm *form = schemeForm();
    form->show();
    form->raise();
    form->activateWindow();
}

void MainWindow::helpCommand()
{
    // The help file opens in the desktop's viewer at its first topic when it
    // lies beside the program (or installed); otherwise Help does nothing. A
    // desktop without a viewer for it is said so, with the package to install.
    const QString help = Startup::helpFileName();
    if (!m_folder.exists(help)) {
        return;
    }
    const QString noViewer = m_viewer.open(m_folder.find(help));
    if (!noViewer.isEmpty()) {
        m_errorReporter(noViewer);
    }
}

void MainWindow::setViewerCheck(DesktopViewer::ViewerCheck check)
{
    m_viewer.setViewerCheck(check);
    if (m_passport) {
        m_passport->setViewer(m_viewer);
    }
}

void MainWindow::aboutCommand()
{
    AboutDialog dialog(this);
    dialog.exec();
}

} // namespace Rlg
