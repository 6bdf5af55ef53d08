/*
 * Builds passports as PDF and as compiled help from a small project, then checks what reaches the
 * disk and the user. The viewer, the error and note reporters and the file chooser are replaced by
 * callbacks that record into string lists, which the tests compare after calling build or
 * SavePassport. A build may end after the call returns, so a QSignalSpy is attached beforehand,
 * and the finished signal, whose first argument tells success, marks when results can be read. The
 * help compiler is a shell script written by the tests, so a run can succeed, fail, pause or not
 * start.
 */
#include "ui/passportcommand.h"

#include "ui/mainwindow.h"

#include "uitestsupport.h"

#include "core/check/normprofile.h"
#include "core/model/catalogue.h"
#include "core/model/project.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

namespace Rlg {

namespace {

// A failed QVERIFY in here records the failure but returns from this helper only, so the calling
// test carries on. Existing content is replaced, and without the Text flag the bytes go to disk
// exactly as given.
void writeFile(const QString &path, const QByteArray &data, bool executable = false)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
    file.close();
    // The script is started as a program, which needs the owner's execute bit on top of the
    // permissions the new file got.
    if (executable) {
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
}

// A compiler that writes the target named in the help project.
constexpr char compilerWritingTheTarget[] = "target=$(sed -n 's/^Compiled File=//p' \"$1\" | tr -d "
                                            "'\\r')\n"
                                            "echo compiled >\"$target\"\n";

} // namespace

// The print command on a window of its own, with the template folder beside
// the "program" in a temporary folder and a compiler the test writes.
class PassportCommandTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pdfIsWrittenAndOpened();
    void chmIsCompiledWithProgressAndOpened();
    void passportOpensOnlyWithAViewer_data();
    void passportOpensOnlyWithAViewer();
    void failedCompilerSaysNotCreated();
    void compilerThatCannotStartShowsTheSystemsText();
    void fileErrorIsShownAndNothingOpened();
    void pdfThatCannotBeWrittenIsReported();
    void dialogProposesTheNameAndKeepsTheChoice();
    void dialogOffersBothFormats();
    void printCommandOfTheMainWindow();

private:
    void writeCompiler(const QByteArray &script);
    // Holds both inputs of a help build: the project template Temp.Hhp, written by init, and the
    // compiler HHC, present only if a test calls writeCompiler.
    QString templateFolder() const { return m_dir->filePath(QStringLiteral("HtmlHelp.template")); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Catalogue> m_catalogue;
    std::unique_ptr<Project> m_project;
    std::unique_ptr<QWidget> m_window;
    // Created with m_window as its parent and not deleted here; the pointer is stale between
    // cleanup and the next init.
    PassportCommand *m_command = nullptr;
    // Read by the viewer check at the time it is asked, so a test may change it after init and
    // before the build.
    bool m_hasViewer = true;
    QStringList m_opened;
    QStringList m_errors;
    // Kept apart from m_errors because the two kinds of failure differ: a compiler that ran and
    // failed gives a note, a file error gives only an error, and a compiler that cannot start
    // gives both.
    QStringList m_notes;
    QStringList m_proposed;
    // What the replaced file chooser returns; empty stands for a cancelled dialog. init leaves it
    // alone, so a test that uses the chooser has to set it first.
    QString m_choice;
};

// Qt Test runs this before each test function and each data row on the same object, so the
// recording lists are emptied here or they would carry over.
void PassportCommandTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QDir().mkpath(templateFolder());
    // The lines end in CRLF, which is why the test compiler passes the name through tr: "Compiled
    // File=a.chm\r" has to give "a.chm", not a name ending in a carriage return.
    writeFile(templateFolder() + QStringLiteral("/Temp.Hhp"),
              "[OPTIONS]\r\nCompiled File=\r\nTitle=\r\n[FILES]\r\n[INFOTYPES]\r\n");
    m_catalogue = testCatalogue();
    m_project = std::make_unique<Project>();
    m_project->AddController(m_catalogue->Models.first());
    m_project->AddDirection(0);
    // The slash cannot be part of a file name, so the dialog tests can see it replaced: the
    // proposal becomes "Мира - Садовая.chm".
    m_project->Name = QStringLiteral("Мира / Садовая");
    m_window = std::make_unique<QWidget>();
    m_command = new PassportCommand(m_window.get(), *m_catalogue, programFolderIn(*m_dir));
    m_opened.clear();
    m_errors.clear();
    m_notes.clear();
    m_proposed.clear();
    m_hasViewer = true;
    DesktopViewer viewer;
    // The callbacks capture this and write to members, so they must not be called once the test
    // object is gone.
    viewer.setViewerCheck([this](const QString &) { return m_hasViewer; });
    viewer.setOpener([this](const QString &file) { m_opened << file; });
    m_command->setViewer(viewer);
    m_command->setErrorReporter([this](const QString &message) { m_errors << message; });
    m_command->setNotifier([this](const QString &message) { m_notes << message; });
    m_command->setFileChooser([this](const QString &proposed) {
        m_proposed << proposed;
        return m_choice;
    });
}

void PassportCommandTest::cleanup()
{
    // The window goes before the project, and both before the catalogue they were set up with,
    // which stays until the next init replaces it.
    m_window.reset();
    m_project.reset();
}

void PassportCommandTest::writeCompiler(const QByteArray &script)
{
    writeFile(templateFolder() + QStringLiteral("/HHC"), "#!/bin/sh\n" + script, true);
}

void PassportCommandTest::pdfIsWrittenAndOpened()
{
    const QString pdf = m_dir->filePath(QStringLiteral("паспорт.pdf"));
    // The spy has to exist before build, or a signal emitted during the call would be missed.
    QSignalSpy finished(m_command, &PassportCommand::finished);
    m_command->build(*m_project, pdf, NormProfile());
    // The pages are laid out on a thread of their own.
    QVERIFY(finished.count() == 1 || finished.wait(20000));
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    QCOMPARE(m_opened, QStringList{pdf});
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The five-byte signature shows that a real PDF was written, not just an empty or partial file
    // name entry.
    QVERIFY(file.read(5) == "%PDF-");
    QVERIFY(m_notes.isEmpty());
    // overrideCursor returns null when no override is left, so this proves the busy cursor was
    // taken back.
    QVERIFY(!QGuiApplication::overrideCursor());
}

void PassportCommandTest::chmIsCompiledWithProgressAndOpened()
{
    // The compiler waits for the test's go-ahead, so the command is seen
    // while it runs, then writes the target named in the help project.
    const QString go = m_dir->filePath(QStringLiteral("go"));
    // The script polls for the file "go" every hundredth of a second, so the checks below do not
    // depend on how fast the machine is.
    writeCompiler("while [ ! -e '" + QFile::encodeName(go) + "' ]; do sleep 0.01; done\n"
                  + compilerWritingTheTarget);
    // The space in the name and the subfolder check that the path survives the help project and
    // the shell, where the script quotes "$target".
    const QString chm = m_dir->filePath(QStringLiteral("out/паспорт 1.chm"));
    QDir().mkpath(QFileInfo(chm).path());
    QSignalSpy finished(m_command, &PassportCommand::finished);
    m_command->build(*m_project, chm, NormProfile());

    QVERIFY(m_command->isBuilding());
    auto *progress = m_window->findChild<QProgressDialog *>();
    QVERIFY(progress);
    QVERIFY(progress->isVisible());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
    QVERIFY(finished.isEmpty());

    // Creating the file releases the compiler; the wait then runs the event loop until the build
    // reports its end.
    writeFile(go, "");
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    QCOMPARE(m_opened, QStringList{chm});
    QVERIFY(!m_command->isBuilding());
    QVERIFY(!QGuiApplication::overrideCursor());
}

void PassportCommandTest::passportOpensOnlyWithAViewer_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("hasViewer");
    QTest::addColumn<bool>("opened");
    QTest::newRow("chm, viewer") << QStringLiteral("паспорт.chm") << true << true;
    // Not handed to a desktop that would drop it: the package is named.
    QTest::newRow("chm, no viewer") << QStringLiteral("паспорт.CHM") << false << false;
    // Any desktop shows a PDF document.
    QTest::newRow("pdf, not asked") << QStringLiteral("паспорт.pdf") << false << true;
}

void PassportCommandTest::passportOpensOnlyWithAViewer()
{
    QFETCH(QString, name);
    QFETCH(bool, hasViewer);
    QFETCH(bool, opened);
    writeCompiler(compilerWritingTheTarget);
    m_hasViewer = hasViewer;
    const QString file = m_dir->filePath(name);
    QSignalSpy finished(m_command, &PassportCommand::finished);
    m_command->build(*m_project, file, NormProfile());
    // QSignalSpy::wait returns true only for a signal that arrives while it waits, so the count is
    // tested first in case the build has already ended.
    QVERIFY(finished.count() == 1 || finished.wait(20000));
    // The passport was made either way.
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    QVERIFY(QFileInfo(file).size() > 0);
    QCOMPARE(m_opened, opened ? QStringList{file} : QStringList());
    // A missing viewer is reported as an error although finished carries true: making the passport
    // and opening it are judged separately.
    QCOMPARE(m_errors, opened ? QStringList() : QStringList{DesktopViewer::noHelpViewerMessage()});
    QVERIFY(m_notes.isEmpty());
}

void PassportCommandTest::failedCompilerSaysNotCreated()
{
    writeCompiler("exit 1\n");
    const QString chm = m_dir->filePath(QStringLiteral("паспорт.chm"));
    // An old passport under the same name must not survive a failed build, or it could be taken
    // for the new one; the last check expects it gone.
    writeFile(chm, "an earlier passport");
    QSignalSpy finished(m_command, &PassportCommand::finished);
    m_command->build(*m_project, chm, NormProfile());
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QCOMPARE(m_notes, QStringList{QStringLiteral("Отчет не создан")});
    QVERIFY(m_opened.isEmpty());
    QVERIFY(!QFile::exists(chm));
}

void PassportCommandTest::compilerThatCannotStartShowsTheSystemsText()
{
    // No HHC in the template folder.
    QSignalSpy finished(m_command, &PassportCommand::finished);
    m_command->build(*m_project, m_dir->filePath(QStringLiteral("паспорт.chm")), NormProfile());
    QVERIFY(finished.count() == 1 || finished.wait(10000));
    QCOMPARE(m_errors.size(), 1);
    QVERIFY2(m_errors.first().startsWith(QStringLiteral("Не удалось запустить компилятор ")),
             qPrintable(m_errors.first()));
    // The message gives the compiler's full path, then a colon and the system's reason; only the
    // path's end is compared, as the temporary folder differs from run to run.
    QVERIFY2(m_errors.first().contains(QStringLiteral("/HHC: ")), qPrintable(m_errors.first()));
    QCOMPARE(m_notes, QStringList{QStringLiteral("Отчет не создан")});
}

void PassportCommandTest::fileErrorIsShownAndNothingOpened()
{
    QFile::remove(templateFolder() + QStringLiteral("/Temp.Hhp"));
    const QString chm = m_dir->filePath(QStringLiteral("паспорт.chm"));
    writeFile(chm, "an earlier passport");
    QSignalSpy finished(m_command, &PassportCommand::finished);
    m_command->build(*m_project, chm, NormProfile());
    // No wait here: without the template the build ends inside the call, before any compiler is
    // started.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(m_errors.size(), 1);
    QVERIFY(m_errors.first().contains(QStringLiteral("Temp.Hhp")));
    QVERIFY(m_opened.isEmpty());
    QVERIFY(m_notes.isEmpty());
    QVERIFY(!QGuiApplication::overrideCursor());
}

void PassportCommandTest::pdfThatCannotBeWrittenIsReported()
{
    QSignalSpy finished(m_command, &PassportCommand::finished);
    // The folder "missing" is not created, so the PDF file cannot be opened for writing.
    m_command->build(*m_project,
                     m_dir->filePath(QStringLiteral("missing/паспорт.pdf")),
                     NormProfile());
    QVERIFY(finished.count() == 1 || finished.wait(20000));
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QCOMPARE(m_errors.size(), 1);
    QVERIFY2(m_errors.first().contains(QStringLiteral("missing/паспорт.pdf")),
             qPrintable(m_errors.first()));
    QVERIFY(m_opened.isEmpty());
    QVERIFY(!m_command->isBuilding());
    QVERIFY(!QGuiApplication::overrideCursor());
}

void PassportCommandTest::dialogProposesTheNameAndKeepsTheChoice()
{
    // Cancelled: nothing built, the next print proposes the then-current name.
    m_choice.clear();
    m_command->SavePassport(*m_project, NormProfile());
    QCOMPARE(m_proposed, QStringList{QStringLiteral("Мира - Садовая.chm")});
    QVERIFY(m_command->fileName().isEmpty());
    // The surrounding spaces are trimmed, so "  Ленина  " is proposed as "Ленина.chm".
    m_project->Name = QStringLiteral("  Ленина  ");
    m_command->SavePassport(*m_project, NormProfile());
    QCOMPARE(m_proposed.last(), QStringLiteral("Ленина.chm"));

    // Confirmed: the dialog keeps the chosen name for the next print.
    m_choice = m_dir->filePath(QStringLiteral("ленина.pdf"));
    QSignalSpy finished(m_command, &PassportCommand::finished);
    m_command->SavePassport(*m_project, NormProfile());
    QVERIFY(finished.count() == 1 || finished.wait(20000));
    QCOMPARE(m_opened, QStringList{m_choice});
    const QString chosen = m_choice;
    // This print is cancelled, which shows that cancelling leaves the remembered path, folder and
    // .pdf extension included, as it was.
    m_choice.clear();
    m_command->SavePassport(*m_project, NormProfile());
    QCOMPARE(m_proposed.last(), chosen);
    QCOMPARE(m_command->fileName(), chosen);
    // Once the path is forgotten, the proposal is again derived from the project name with the
    // default .chm extension.
    m_command->forgetFileName();
    m_command->SavePassport(*m_project, NormProfile());
    QCOMPARE(m_proposed.last(), QStringLiteral("Ленина.chm"));
}

void PassportCommandTest::dialogOffersBothFormats()
{
    m_command->setFileChooser({});
    // A second command with no chooser set, so SavePassport opens the actual dialog.
    PassportCommand real(m_window.get(), *m_catalogue, programFolderIn(*m_dir));
    bool seen = false;
    // Must be registered before SavePassport, which blocks in the modal dialog until the callback
    // rejects it.
    whenModalOpens([&](QWidget *widget) {
        auto *dialog = qobject_cast<QFileDialog *>(widget);
        QVERIFY(dialog);
        seen = true;
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Сохранение отчета"));
        QCOMPARE(dialog->objectName(), QStringLiteral("ExportReportDialog"));
        QCOMPARE(dialog->nameFilters(),
                 (QStringList{QStringLiteral("Файлы HtmlHelp (*.chm)"),
                              QStringLiteral("Документ PDF (*.pdf)")}));
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(dialog->defaultSuffix(), QStringLiteral("chm"));
        // Choosing PDF changes the proposed name's extension.
        dialog->selectNameFilter(QStringLiteral("Документ PDF (*.pdf)"));
        // selectNameFilter does not emit filterSelected, which Qt sends when the user picks a
        // filter, so the test emits it to run the extension change.
        emit dialog->filterSelected(QStringLiteral("Документ PDF (*.pdf)"));
        QCOMPARE(dialog->defaultSuffix(), QStringLiteral("pdf"));
        QVERIFY2(dialog->selectedFiles().value(0).endsWith(QStringLiteral("/Мира - Садовая.pdf")),
                 qPrintable(dialog->selectedFiles().value(0)));
        dialog->reject();
    });
    real.SavePassport(*m_project, NormProfile());
    // A failed check in the callback leaves only the callback, and one that did not run would
    // check nothing, so the flag confirms the dialog was seen.
    QVERIFY(seen);
    QVERIFY(real.fileName().isEmpty());
}

void PassportCommandTest::printCommandOfTheMainWindow()
{
    MainWindow window(*m_catalogue, programFolderIn(*m_dir));
    window.setErrorReporter([this](const QString &message) { m_errors << message; });
    QAction *print = window.action(Command::Print);
    QVERIFY(print->isEnabled());
    PassportCommand *command = window.passportCommand();
    QStringList proposed;
    // Returning an empty name cancels, so the first trigger only records the proposal and builds
    // nothing.
    command->setFileChooser([&](const QString &name) {
        proposed << name;
        return QString();
    });
    print->trigger();
    QCOMPARE(proposed, QStringList{window.project().Name + QStringLiteral(".chm")});

    // The passport asks the window's viewer check, as Help does.
    writeCompiler(compilerWritingTheTarget);
    // Set after the command was fetched, yet it must still apply to it. Answering false also keeps
    // the test from opening the file on the desktop, as no opener is replaced here.
    window.setViewerCheck([](const QString &) { return false; });
    const QString chm = m_dir->filePath(QStringLiteral("паспорт.chm"));
    command->setFileChooser([&](const QString &) { return chm; });
    QSignalSpy finished(command, &PassportCommand::finished);
    print->trigger();
    QVERIFY(finished.wait(10000));
    QVERIFY(QFile::exists(chm));
    // The command's message arrives through the reporter given to the window, so the two share
    // that as well.
    QCOMPARE(m_errors, QStringList{DesktopViewer::noHelpViewerMessage()});
}

} // namespace Rlg

// Creates the application object the widgets need and runs the private slots as tests, with init
// and cleanup around each.
QTEST_MAIN(Rlg::PassportCommandTest)
#include "passportcommand_test.moc"
