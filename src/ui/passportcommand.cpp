/*
 * Asks for a file and builds the project's passport into it by one of two routes, picked by the
 * file's suffix. A PDF is written on a worker thread; for another suffix the build is prepared
 * here and compiled by a separate process. Either way control returns to the event loop while the
 * work runs, and the route's end handler cleans up through endBusy and emits finished. A running
 * process or thread marks the command as building, and further requests are ignored until it ends.
 */
#include "ui/passportcommand.h"

#include "ui/startup.h"

#include "core/check/passportcheck.h"
#include "core/io/report/passportbuild.h"
#include "core/io/report/passportpdfwriter.h"
#include "core/model/project.h"
#include "core/rlgerror.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QThread>
#include <QWidget>

namespace Rlg {

namespace {

bool isPdf(const QString &fileName)
{
    // Only the part after the last dot counts, in either case: "a.PDF" is a PDF, "a.pdf.chm" is
    // not.
    return QFileInfo(fileName).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) == 0;
}

// The proposed file name: the object's name, with the characters a file
// name cannot hold replaced, and ".chm".
QString proposedName(const Project &project)
{
    // For example, " A/B " gives "A-B.chm".
    QString name = project.Name.trimmed();
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    name.remove(QChar(0));
    return name + QStringLiteral(".chm");
}

} // namespace

PassportCommand::PassportCommand(QWidget *window, const Catalogue &catalogue, ProgramFolder folder)
    : QObject(window)
    , m_window(window)
    , m_catalogue(catalogue)
    , m_folder(std::move(folder))
{
    // The defaults of the three replaceable callbacks. They are called without a test for
    // emptiness, so a replacement must be callable.
    m_chooser = [this](const QString &proposed) {
        return chooseFile(proposed);
    };
    m_errorReporter = [this](const QString &message) {
        QMessageBox::critical(m_window, QStringLiteral("Ошибка"), message);
    };
    m_notifier = [this](const QString &message) {
        QMessageBox box(QMessageBox::NoIcon,
                        Startup::applicationTitle(),
                        message,
                        QMessageBox::Ok,
                        m_window);
        box.exec();
    };
}

PassportCommand::~PassportCommand()
{
    // The signals are cut first, so that killing the process cannot call a handler on an object
    // being destroyed.
    if (m_process) {
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished();
    }
    if (m_pdfThread) {
        // The worker uses m_pdf and may write m_pdfError, so the destructor blocks until it has
        // ended; the members go only after that.
        m_pdfThread->disconnect(this);
        m_pdfThread->wait();
    }
    // Override cursors form a stack in Qt, so the one pushed by build has to be popped exactly
    // once.
    if (m_busy) {
        QGuiApplication::restoreOverrideCursor();
    }
}

QString PassportCommand::chooseFile(const QString &proposed)
{
    QFileDialog dialog(m_window, dialogTitle());
    dialog.setObjectName(QStringLiteral("ExportReportDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({chmFilter(), pdfFilter()});
    const bool pdf = isPdf(proposed);
    dialog.selectNameFilter(pdf ? pdfFilter() : chmFilter());
    dialog.setDefaultSuffix(pdf ? QStringLiteral("pdf") : QStringLiteral("chm"));
    dialog.selectFile(proposed);
    // Choosing the other format changes the name's extension to match.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString &filter) {
        const bool toPdf = filter == pdfFilter();
        const QString suffix = toPdf ? QStringLiteral("pdf") : QStringLiteral("chm");
        dialog.setDefaultSuffix(suffix);
        const QStringList files = dialog.selectedFiles();
        // With no file name typed the selection may be a folder, which must not be given a suffix.
        if (!files.isEmpty() && !QFileInfo(files.constFirst()).isDir()) {
            const QFileInfo file(files.constFirst());
            // Only the last suffix is exchanged: "plan.v2.chm" becomes "plan.v2.pdf".
            dialog.selectFile(file.completeBaseName() + QLatin1Char('.') + suffix);
        }
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

QDateTime PassportCommand::creationTime() const
{
    return m_creationTime.isValid() ? m_creationTime : QDateTime::currentDateTime();
}

void PassportCommand::SavePassport(const Project &project, const NormProfile &profile)
{
    if (isBuilding()) {
        return;
    }
    const QString proposed = m_fileName.trimmed().isEmpty() ? proposedName(project) : m_fileName;
    const QString chosen = m_chooser(proposed);
    // A cancelled dialog keeps the name it held before the proposal.
    if (chosen.isEmpty()) {
        return;
    }
    // Stored before the build, so the name is proposed again even if the build fails.
    m_fileName = chosen;
    m_window->repaint();
    build(project, chosen, profile);
}

void PassportCommand::build(const Project &project,
                            const QString &fileName,
                            const NormProfile &profile)
{
    if (isBuilding()) {
        return;
    }
    // Made absolute once, so that the builders and the final look for the file mean the same path.
    m_target = QFileInfo(fileName).absoluteFilePath();
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    m_busy = true;
    try {
        // Made before the route is chosen, as both take it; it is then moved into the one that
        // runs.
        PassportCheck check = PassportCheck::ofProject(project, profile);
        if (isPdf(m_target)) {
            m_pdf = std::make_unique<PassportPdfWriter>(project, creationTime(), std::move(check));
            startPdf();
            return;
        }
        const QString templateFolder = m_folder.find(
            QString::fromUtf16(PassportBuild::TemplateFolderName));
        auto build = std::make_unique<PassportBuild>(project,
                                                     m_catalogue,
                                                     templateFolder,
                                                     m_target,
                                                     creationTime());
        build->setCheck(std::move(check));
        build->Prepare();
        // Handed to the member only after Prepare has succeeded. If it throws, the local pointer
        // frees the build and m_build stays empty.
        m_build = std::move(build);
    } catch (const RlgError &error) {
        // Nothing was built; an earlier file of the name is not this
        // passport, so nothing is opened.
        endBusy();
        m_errorReporter(error.message());
        emit finished(false);
        return;
    }
    startCompiler();
}

void PassportCommand::showProgress(const QString &label, bool cancellable)
{
    // A range of 0 to 0 makes Qt show a moving bar without a percentage, and a null button text
    // leaves out the cancel button. Closing and resetting by itself is turned off, so the dialog's
    // removal is left to endBusy.
    m_progress = new QProgressDialog(label,
                                     cancellable ? QStringLiteral("Отмена") : QString(),
                                     0,
                                     0,
                                     m_window);
    m_progress->setWindowTitle(dialogTitle());
    m_progress->setWindowModality(Qt::WindowModal);
    m_progress->setMinimumDuration(0);
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    m_progress->show();
}

void PassportCommand::startCompiler()
{
    m_process = new QProcess(this);
    m_build->setUpProcess(*m_process);
    // Queued, so the handler runs from the event loop and not inside the process's own signal. A
    // queued call can still arrive after endBusy has cleared m_process, which is why
    // compilerFinished tests it.
    connect(m_process,
            &QProcess::finished,
            this,
            &PassportCommand::compilerFinished,
            Qt::QueuedConnection);
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // Only a failed start is handled here, since QProcess then emits no finished signal. After
        // a crash or a kill finished does come, and handling the error too would end the build
        // twice.
        if (error == QProcess::FailedToStart) {
            compilerFailedToStart();
        }
    });

    showProgress(QStringLiteral("Компиляция паспорта…"), true);
    // A killed process still emits finished, so cancelling is cleaned up on the same path as an
    // ordinary end.
    connect(m_progress, &QProgressDialog::canceled, m_process, &QProcess::kill);
    m_process->start();
}

void PassportCommand::compilerFailedToStart()
{
    // The text is put together before complete runs, because endBusy drops both the build and the
    // process it is read from.
    const QString error = QStringLiteral("Не удалось запустить компилятор %1: %2")
                              .arg(m_build->compiler().program, m_process->errorString());
    m_errorReporter(error);
    complete(m_target);
}

void PassportCommand::compilerFinished()
{
    if (m_process) {
        complete(m_target);
    }
}

void PassportCommand::startPdf()
{
    m_pdfError.clear();
    // The worker gets its own copies of the pointer and the path. The writer itself stays owned by
    // m_pdf and must live until the thread has finished.
    const PassportPdfWriter *pdf = m_pdf.get();
    const QString target = m_target;
    auto write = [this, pdf, target] {
        try {
            pdf->write(target);
        } catch (const RlgError &error) {
            // The exception must not leave the thread function, so its text is kept for
            // pdfFinished to report in the window's thread.
            m_pdfError = error.message();
        }
    };
    m_pdfThread = QThread::create(write);
    // This object lives in the window's thread, so the connection is queued and pdfFinished runs
    // there, where widgets may be touched.
    connect(m_pdfThread, &QThread::finished, this, &PassportCommand::pdfFinished);
    showProgress(QStringLiteral("Создание паспорта…"), false);
    m_pdfThread->start();
}

void PassportCommand::pdfFinished()
{
    if (m_pdfThread) {
        m_pdfThread->deleteLater();
        // Clearing the pointer is what makes isBuilding false again on this route.
        m_pdfThread = nullptr;
    }
    m_pdf.reset();
    // An empty text means the writer threw no RlgError, since startPdf clears it before each run.
    if (!m_pdfError.isEmpty()) {
        endBusy();
        m_errorReporter(m_pdfError);
        emit finished(false);
        return;
    }
    complete(m_target);
}

void PassportCommand::endBusy()
{
    // Each member is tested, so this serves both routes and also a build that failed before any
    // process or dialog existed. The process is deleted later and not at once, because a failed
    // start gets here from inside its own signal.
    if (m_process) {
        m_process->disconnect(this);
        m_process->deleteLater();
        m_process = nullptr;
    }
    if (m_progress) {
        m_progress->hide();
        m_progress->deleteLater();
        m_progress = nullptr;
    }
    m_build.reset();
    if (m_busy) {
        QGuiApplication::restoreOverrideCursor();
        m_busy = false;
    }
}

void PassportCommand::complete(const QString &target)
{
    // Done first, so the busy cursor and the progress dialog are gone before a viewer or a message
    // appears, and a receiver of finished can start the next build.
    endBusy();
    const bool created = QFileInfo(target).isFile();
    if (created) {
        // A text returned here is a message to report. The passport still counts as created, so
        // finished carries true.
        const QString noViewer = m_viewer.open(target);
        if (!noViewer.isEmpty()) {
            m_errorReporter(noViewer);
        }
    } else {
        m_notifier(notCreatedMessage());
    }
    m_window->repaint();
    emit finished(created);
}

} // namespace Rlg
