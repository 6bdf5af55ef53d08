// rlg-configurator: the configurator of the RLG-3 traffic-signal controllers.

#include "ui/mainwindow.h"
#include "ui/startup.h"

#include "core/io/programfolder.h"
#include "core/model/catalogue.h"

#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QPixmap>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <exception>
#include <optional>

namespace {

// RLG_SHOW: a page (its object name, "tsTrends") to show, or a command
// ("actScheme") to run, once the window is up. RLG_QUIT_AFTER_MS: close the
// window after that many milliseconds, for a check of the program without
// anyone at the screen. RLG_GRAB_TO: just before closing, save a picture of
// the window on top to that file (the guide's and the documentation's
// screenshots are made so, scripts/guide-screenshots.sh).
void showRequested(Rlg::MainWindow &window)
{
    const QString name = qEnvironmentVariable("RLG_SHOW");
    if (name.isEmpty()) {
        return;
    }
    for (int i = 0; i < Rlg::MainWindow::PageCount; ++i) {
        const auto page = Rlg::MainWindow::Page(i);
        if (Rlg::MainWindow::pageObjectName(page) == name) {
            window.ShowPage(page);
            return;
        }
    }
    if (auto *action = window.findChild<QAction *>(name)) {
        QTimer::singleShot(0, action, &QAction::trigger);
    }
}

void closeLater(QWidget &window)
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("RLG_QUIT_AFTER_MS", &ok);
    if (!ok || ms < 0) {
        return;
    }
    const QString grabFile = qEnvironmentVariable("RLG_GRAB_TO");
    QTimer::singleShot(ms, &window, [&window, grabFile] {
        // The window shown last over the main one (the scheme editor), else
        // the main window.
        QWidget *shown = &window;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            const Qt::WindowType type = widget->windowType();
            if (widget != &window && widget->isVisible()
                && (type == Qt::Window || type == Qt::Dialog)) {
                shown = widget;
            }
        }
        if (!grabFile.isEmpty() && !shown->grab().save(grabFile)) {
            std::fprintf(stderr, "Cannot save %s\n", qPrintable(grabFile));
        }
        window.close();
    });
}

void describeCommandLine(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QStringLiteral("The configurator of the RLG-3 traffic-signal controllers."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("project"),
                                 QStringLiteral("The project file (.RLG) to open."),
                                 QStringLiteral("[PROJECT.RLG]"));
}

// --help and --version answer before the application object exists, so
// that they need no display; they end the program here. Without arguments
// there is nothing to ask, and the start is spared a second application
// object.
void answerHelpAndVersion(int argc, char *argv[])
{
    if (argc <= 1) {
        return;
    }
    int probeArgc = argc;
    const QCoreApplication probe(probeArgc, argv);
    QCommandLineParser parser;
    describeCommandLine(parser);
    // Qt's own options (-platform …) are unknown here: they are left to the
    // widgets' application object, which takes them out of the arguments.
    parser.parse(QCoreApplication::arguments());
    if (parser.isSet(QStringLiteral("help"))) {
        parser.showHelp(0);
    }
    if (parser.isSet(QStringLiteral("version"))) {
        parser.showVersion();
    }
}

// The project to open (empty for none), or nothing after wrong usage was
// reported.
std::optional<QString> projectArgument()
{
    QCommandLineParser parser;
    describeCommandLine(parser);
    QString error;
    if (!parser.parse(QApplication::arguments())) {
        error = parser.errorText();
    } else if (parser.positionalArguments().size() > 1) {
        error = QStringLiteral("Only one project can be opened.");
    }
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n%s", qPrintable(error), qPrintable(parser.helpText()));
        return std::nullopt;
    }
    return parser.positionalArguments().value(0);
}

// An installed program is associated with project files by the package's
// desktop entry and MIME type; one run from elsewhere (its build folder)
// registers itself for the user at every start.
bool isInstalledProgram()
{
    return QDir(QApplication::applicationDirPath()).canonicalPath()
           == QDir(QStringLiteral(RLG_INSTALLED_BIN_DIR)).canonicalPath();
}

} // namespace

int main(int argc, char *argv[])
{
    // Past a file size limit a save fails with EFBIG and is reported, with
    // the project kept, instead of the signal ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication::setApplicationName(QStringLiteral("rlg-configurator"));
    QApplication::setApplicationVersion(QStringLiteral(RLG_VERSION));
    answerHelpAndVersion(argc, argv);

    QApplication app(argc, argv);
    // No display name: the desktop would add it to every title bar after the
    // window's own caption. The desktop entry names the program.
    QGuiApplication::setDesktopFileName(QStringLiteral("rlg-configurator"));
    if (!Rlg::Startup::installTranslations(app)) {
        std::fprintf(stderr, "Qt's Russian translation (qtbase_ru) was not found\n");
    }
    const std::optional<QString> project = projectArgument();
    if (!project) {
        return 2;
    }

    try {
        Rlg::Startup startup(Rlg::ProgramFolder::forApplication());
        if (!isInstalledProgram()) {
            const QString registration = startup.RegisterFileType();
            if (!registration.isEmpty()) {
                std::fprintf(stderr, "%s\n", qPrintable(registration));
            }
        }
        const std::unique_ptr<Rlg::Catalogue> catalogue = startup.LoadCatalogue();
        if (!catalogue) {
            return 1;
        }

        Rlg::MainWindow window(*catalogue, startup.folder());
        if (!project->isEmpty() && !window.openProjectFromCommandLine(*project)) {
            return 1;
        }
        window.show();
        showRequested(window);
        closeLater(window);
        return app.exec();
    } catch (const std::exception &error) {
        Rlg::Startup::showError(QString::fromUtf8(error.what()));
    }
    return 1;
}
