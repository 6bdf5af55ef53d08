#pragma once

// Startup: what the program does before its window appears. It registers the
// project file type with the desktop (a failure is only reported on standard
// error and never stops the program) and reads the catalogue "RLG-3.cfg"
// found beside the program. A missing, damaged or empty catalogue is reported
// through the error reporter (by default the message box of showError)
// and the program must then end without a window.

#include "core/io/programfolder.h"

#include <QString>

#include <functional>
#include <memory>

class QCoreApplication;
class QWidget;

namespace Rlg {

class Catalogue;

class Startup
{
public:
    using ErrorReporter = std::function<void(const QString &message)>;

    static QString applicationTitle();
    static QString helpFileName() { return QStringLiteral("RLG-3.chm"); }

    explicit Startup(ProgramFolder folder, ErrorReporter reporter = {});

    const ProgramFolder &folder() const { return m_folder; }

    // Qt's own dialogs and buttons (file dialogs, the overwrite question,
    // Yes and No) speak Russian whatever the system's language: Qt's Russian
    // translation is installed into the application, and the default locale
    // becomes Russian. False when the translation is not found.
    static bool installTranslations(QCoreApplication &application);

    // Empty when the type was registered, else what went wrong.
    QString RegisterFileType() const;

    // The catalogue, or null after the error was reported.
    std::unique_ptr<Catalogue> LoadCatalogue() const;

    // The message box of a failure: the message (Windows line breaks shown as
    // new lines), the caption "Ошибка" and the critical icon.
    static void showError(const QString &message, QWidget *parent = nullptr);

private:
    ProgramFolder m_folder;
    ErrorReporter m_reporter;
};

} // namespace Rlg
