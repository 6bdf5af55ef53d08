#pragma once

// PassportCommand: the main window's print command (actPrint). It asks for
// the file in the dialog "Сохранение отчета" (a compiled help file or a PDF
// document), builds the passport of the window's project into it and opens
// the result with the desktop's viewer, or says "Отчет не создан". The help
// compiler runs as a separate process while a progress dialog shows and the
// window keeps repainting; the command's own steps run under the busy
// cursor. The dialog keeps the chosen name for the next print, as a save
// dialog does.
//
// A compiled passport opens only when the desktop has a viewer for it;
// otherwise the error reporter is told which package to install
// (DesktopViewer, as for Help).
//
// The dialog, the viewer and the messages can be replaced (tests). The
// catalogue and the project given to build must stay while a build runs;
// the progress dialog is modal, so the window cannot replace the project.

#include "core/io/desktopviewer.h"
#include "core/io/programfolder.h"

#include <QDateTime>
#include <QObject>
#include <QProcess>
#include <QString>

#include <functional>
#include <memory>

class QProgressDialog;
class QThread;
class QWidget;

namespace Rlg {

class Catalogue;
class NormProfile;
class PassportBuild;
class PassportPdfWriter;
class Project;

class PassportCommand : public QObject
{
    Q_OBJECT

public:
    // Shows the save dialog with a proposed file name; returns the chosen
    // file, or empty when cancelled.
    using FileChooser = std::function<QString(const QString &proposed)>;
    using Messenger = std::function<void(const QString &message)>;

    PassportCommand(QWidget *window, const Catalogue &catalogue, ProgramFolder folder);
    ~PassportCommand() override;

    static QString dialogTitle() { return QStringLiteral("Сохранение отчета"); }
    static QString chmFilter() { return QStringLiteral("Файлы HtmlHelp (*.chm)"); }
    static QString pdfFilter() { return QStringLiteral("Документ PDF (*.pdf)"); }
    static QString notCreatedMessage() { return QStringLiteral("Отчет не создан"); }

    // SavePassport: proposes the project's name when the dialog holds none,
    // asks, and builds into the chosen file. A cancelled dialog gives back
    // the name it held before the proposal.
    void SavePassport(const Project &project, const NormProfile &profile);
    // Builds the passport of project into fileName: a PDF for ".pdf", a
    // compiled help file otherwise, with the controllers' image figures and
    // the signal program check against profile. Emits finished when done
    // (at once for a PDF or a build that failed before the compiler).
    void build(const Project &project, const QString &fileName, const NormProfile &profile);
    bool isBuilding() const { return m_process || m_pdfThread; }

    // The file name the dialog holds; empty for none.
    const QString &fileName() const { return m_fileName; }
    void forgetFileName() { m_fileName.clear(); }

    void setFileChooser(FileChooser chooser) { m_chooser = std::move(chooser); }
    void setViewer(DesktopViewer viewer) { m_viewer = std::move(viewer); }
    // Errors (a file that cannot be written, a compiler that cannot start,
    // no viewer for the passport).
    void setErrorReporter(Messenger reporter) { m_errorReporter = std::move(reporter); }
    // "Отчет не создан".
    void setNotifier(Messenger notifier) { m_notifier = std::move(notifier); }
    // The time written as the passport's creation date; the current time
    // when not set.
    void setCreationTime(QDateTime time) { m_creationTime = std::move(time); }

signals:
    // created: the passport file exists (and was handed to the viewer when
    // the desktop has one).
    void finished(bool created);

private:
    QString chooseFile(const QString &proposed);
    QDateTime creationTime() const;
    void showProgress(const QString &label, bool cancellable);
    void startCompiler();
    void compilerFinished();
    void compilerFailedToStart();
    void startPdf();
    void pdfFinished();
    void endBusy();
    void complete(const QString &target);

    QWidget *m_window;
    const Catalogue &m_catalogue;
    ProgramFolder m_folder;
    QString m_fileName;
    QDateTime m_creationTime;
    FileChooser m_chooser;
    DesktopViewer m_viewer;
    Messenger m_errorReporter;
    Messenger m_notifier;

    bool m_busy = false;
    QString m_target;
    std::unique_ptr<PassportBuild> m_build;
    QProcess *m_process = nullptr;
    // Written by the PDF thread while it runs, read when it has finished.
    std::unique_ptr<PassportPdfWriter> m_pdf;
    QString m_pdfError;
    QThread *m_pdfThread = nullptr;
    QProgressDialog *m_progress = nullptr;
};

} // namespace Rlg
