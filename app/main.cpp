// rlg-configurator: the configurator of the RLG-3 traffic-signal controllers.

#include "ui/mainwindow.h"
#include "ui/startup.h"

#include "core/io/programfolder.h"
#include "core/model/catalogue.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <exception>

namespace {

// RLG_QUIT_AFTER_MS: close the window after that many milliseconds, for a
// check of the program without anyone at the screen. RLG_GRAB_TO: just before
// closing, save a picture of the window to that file (the documentation's
// screenshots are made so).
void closeLater(QWidget &window)
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("RLG_QUIT_AFTER_MS", &ok);
    if (!ok || ms < 0) {
        return;
    }
    const QString grabFile = qEnvironmentVariable("RLG_GRAB_TO");
    QTimer::singleShot(ms, &window, [&window, grabFile] {
        if (!grabFile.isEmpty() && !window.grab().save(grabFile)) {
            std::fprintf(stderr, "Cannot save %s\n", qPrintable(grabFile));
        }
        window.close();
    });
}

} // namespace

int main(int argc, char *argv[])
{
    // Past a file size limit a save fails with EFBIG and is reported, with
    // the project kept, instead of the signal ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("rlg-configurator"));
    QApplication::setApplicationVersion(QStringLiteral(RLG_VERSION));
    // No display name: the desktop would add it to every title bar after the
    // window's own caption. The desktop entry names the program.
    QGuiApplication::setDesktopFileName(QStringLiteral("rlg-configurator"));
    if (!Rlg::Startup::installTranslations(app)) {
        std::fprintf(stderr, "Qt's Russian translation (qtbase_ru) was not found\n");
    }

    try {
        Rlg::Startup startup(Rlg::ProgramFolder::forApplication());
        const QString registration = startup.RegisterFileType();
        if (!registration.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(registration));
        }
        const std::unique_ptr<Rlg::Catalogue> catalogue = startup.LoadCatalogue();
        if (!catalogue) {
            return 1;
        }

        Rlg::MainWindow window(*catalogue, startup.folder());
        const QStringList arguments = QApplication::arguments();
        if (arguments.size() > 1 && !window.openProjectFromCommandLine(arguments.at(1))) {
            return 1;
        }
        window.show();
        closeLater(window);
        return app.exec();
    } catch (const std::exception &error) {
        Rlg::Startup::showError(QString::fromUtf8(error.what()));
    }
    return 1;
}
