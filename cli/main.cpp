// rlgtool: the command-line tool of the configurator.

#include "rlgtoolcommands.h"
#include "toolhelp.h"

#include "core/check/normprofile.h"
#include "core/io/flash/exportplugin.h"
#include "core/io/profile/cataloguereader.h"
#include "core/io/programfolder.h"
#include "core/io/report/passportbuild.h"
#include "core/rlgerror.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include <csignal>
#include <cstdio>
#include <memory>

namespace {

// The passport's pictures and pages are painted with fonts, which need the
// GUI application; the other commands do without (and without the
// platform's start-up messages).
bool needsGuiApplication(int argc, char *argv[])
{
    // This runs on the raw argv because its answer decides which application object is built, and
    // Qt's own argument list needs that object. The first word that is not a "--" option is the
    // command: in "--cycle 2 diagram p out.svg" the 2 is skipped as a value and "diagram" gives
    // true.
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        // These have to be the options that take a value in main()'s takeOptions. The value of an
        // option absent from this list would be read as the command name, and a painting command
        // could then start without the GUI application.
        if (arg == "--catalogue" || arg == "--norm" || arg == "--cycle" || arg == "--year") {
            ++i;
        } else if (!arg.startsWith("--")) {
            return arg == "passport" || arg == "report-data" || arg == "diagram"
                   || arg == "calendar";
        }
    }
    return false;
}

int usage(QTextStream &err)
{
    err << Rlg::Tool::ToolHelp::usage();
    err.flush();
    return Rlg::Tool::Usage;
}

// --help, -h and "help [COMMAND]" print to standard output and succeed;
// "help" with an unknown command is wrong usage.
int help(const QStringList &args, QTextStream &out, QTextStream &err)
{
    using Rlg::Tool::ToolHelp;
    // Each special form is compared with the whole list, so "--man" followed by another word falls
    // through to the command lookup, fails the one-argument test there and ends in usage().
    if (args == QStringList{QStringLiteral("--man")}) {
        out << ToolHelp::manPage(QCoreApplication::applicationVersion());
    } else if (args == QStringList{QStringLiteral("--bash-completion")}) {
        out << ToolHelp::bashCompletion();
    } else if (args.isEmpty()) {
        out << ToolHelp::usage();
    } else if (const Rlg::Tool::ToolCommand *command = ToolHelp::command(args.first());
               command && args.size() == 1) {
        out << ToolHelp::commandHelp(*command);
    } else {
        return usage(err);
    }
    return Rlg::Tool::Success;
}

} // namespace

int main(int argc, char *argv[])
{
    // Past a file size limit a write fails with EFBIG and is reported like a
    // full disk, instead of the signal ending the program mid-write.
    std::signal(SIGXFSZ, SIG_IGN);
    // Declared before the streams and so destroyed after them. The base class pointer lets both
    // kinds of application share the code below, and the object has to exist before arguments() is
    // read.
    std::unique_ptr<QCoreApplication> app;
    if (needsGuiApplication(argc, argv)) {
        // The tool never shows a window, so it needs no display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            // The platform is chosen while QGuiApplication is constructed, so the variable has to
            // be set before that. A value already present in the environment is kept.
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationVersion(QStringLiteral(RLG_VERSION));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList args = QCoreApplication::arguments().mid(1);
    // --help and -h count only as the sole argument. With another word after it, --help reaches
    // takeOptions, which does not know it, and the call ends as wrong usage.
    if (args.size() == 1
        && (args.first() == QStringLiteral("--help") || args.first() == QStringLiteral("-h"))) {
        return help({}, out, err);
    }
    if (args == QStringList{QStringLiteral("--version")}) {
        out << QStringLiteral("rlgtool %1\n").arg(QCoreApplication::applicationVersion());
        return Rlg::Tool::Success;
    }
    if (!args.isEmpty() && args.first() == QStringLiteral("help")) {
        return help(args.mid(1), out, err);
    }
    // takeOptions fills these in. A null cycle or year means that the option was not given, which
    // the later test of options against the command relies on.
    QString catalogue;
    bool cp1251 = false;
    bool json = false;
    bool noCheck = false;
    QString norm;
    QString cycle;
    QString year;
    // Options go before the command name or right after it.
    const auto takeOptions = [&] {
        // Takes options off the front of args and stops at the first word without "--", which
        // stays in place. It runs twice on the same variables, so an option given both before and
        // after the command keeps the later value.
        while (!args.isEmpty() && args.first().startsWith(QStringLiteral("--"))) {
            // The name is taken off first, so the isEmpty() tests below ask whether a value
            // follows. A trailing "--norm" fails its test and reaches the final else, as an
            // unknown option does. The value is taken as it stands: in "--norm --json" the second
            // word becomes the profile's file name.
            const QString option = args.takeFirst();
            if (option == QStringLiteral("--catalogue") && !args.isEmpty()) {
                catalogue = args.takeFirst();
            } else if (option == QStringLiteral("--norm") && !args.isEmpty()) {
                norm = args.takeFirst();
            } else if (option == QStringLiteral("--cp1251")) {
                cp1251 = true;
            } else if (option == QStringLiteral("--json")) {
                json = true;
            } else if (option == QStringLiteral("--no-check")) {
                noCheck = true;
            } else if (option == QStringLiteral("--cycle") && !args.isEmpty()) {
                cycle = args.takeFirst();
            } else if (option == QStringLiteral("--year") && !args.isEmpty()) {
                year = args.takeFirst();
            } else {
                return false;
            }
        }
        return true;
    };
    // --no-check belongs right after the command name, nowhere else.
    if (!takeOptions() || args.isEmpty() || noCheck) {
        return usage(err);
    }
    const QString command = args.takeFirst();
    const bool writesImages = command == QStringLiteral("flash")
                              || command == QStringLiteral("export");
    const bool checks = writesImages || command == QStringLiteral("check")
                        || command == QStringLiteral("passport")
                        || command == QStringLiteral("report-data");
    // Both option positions are read before the test, so "--json show p" and "show --json p" pass
    // while "--json verify p" does not. The test has to precede the defaults below: a default norm
    // profile would make norm non-empty and get commands such as show refused.
    if (!takeOptions() || (cp1251 && command != QStringLiteral("seal"))
        || (json && command != QStringLiteral("show")) || (noCheck && !writesImages)
        || (!norm.isEmpty() && !checks) || (!cycle.isNull() && command != QStringLiteral("diagram"))
        || (!year.isNull() && command != QStringLiteral("calendar"))) {
        return usage(err);
    }
    const Rlg::ProgramFolder folder = Rlg::ProgramFolder::forApplication();
    if (catalogue.isEmpty()) {
        catalogue = folder.find(QString::fromLatin1(Rlg::CatalogueReader::FileName));
    }
    // Without --norm, the default norm profile beside the program, if any.
    if (norm.isEmpty()) {
        norm = Rlg::NormProfile::defaultProfileFile(folder);
    }
    const Rlg::Tool::CheckOptions check{!noCheck, norm};

    try {
        // A command is matched by its name together with its number of arguments. A known command
        // with the wrong number therefore passes by every test and reaches usage() at the end,
        // like an unknown one.
        if (command == QStringLiteral("seal") && args.size() == 2) {
            return Rlg::Tool::seal(args[0], args[1], cp1251, err);
        }
        if (command == QStringLiteral("verify") && args.size() == 1) {
            return Rlg::Tool::verify(args[0], out, err);
        }
        if (command == QStringLiteral("decode") && args.size() == 1) {
            return Rlg::Tool::decode(args[0], out, err);
        }
        if (command == QStringLiteral("models") && args.isEmpty()) {
            return Rlg::Tool::models(catalogue, out, err);
        }
        if (command == QStringLiteral("resave") && args.size() == 2) {
            return Rlg::Tool::resave(args[0], args[1], catalogue, err);
        }
        if (command == QStringLiteral("show") && args.size() == 1) {
            return Rlg::Tool::show(args[0], catalogue, json, out, err);
        }
        if (command == QStringLiteral("build") && args.size() == 2) {
            return Rlg::Tool::build(args[0], args[1], catalogue, err);
        }
        if (command == QStringLiteral("flash") && args.size() == 2) {
            return Rlg::Tool::flash(args[0], args[1], catalogue, check, out, err);
        }
        if (command == QStringLiteral("image") && args.size() == 3) {
            return Rlg::Tool::image(args[0], args[1], args[2], catalogue, err);
        }
        if (command == QStringLiteral("passport") && args.size() == 2) {
            const QString templateFolder = Rlg::ProgramFolder::forApplication().find(
                QString::fromUtf16(Rlg::PassportBuild::TemplateFolderName));
            return Rlg::Tool::passport(args[0], args[1], templateFolder, catalogue, norm, out, err);
        }
        if (command == QStringLiteral("report-data") && args.size() == 2) {
            return Rlg::Tool::reportData(args[0], args[1], catalogue, norm, out, err);
        }
        if (command == QStringLiteral("diagram") && args.size() == 2) {
            return Rlg::Tool::diagram(args[0], cycle, args[1], catalogue, out, err);
        }
        if (command == QStringLiteral("calendar") && args.size() == 2) {
            return Rlg::Tool::calendar(args[0], year, args[1], catalogue, out, err);
        }
        if (command == QStringLiteral("export") && args.size() == 2) {
            // The plug-in is looked up by its library file name, but exportImage() takes the
            // folder that holds it, hence absolutePath().
            return Rlg::Tool::exportImage(args[0],
                                          args[1],
                                          QFileInfo(Rlg::ProgramFolder::forApplication().find(
                                                        Rlg::ExportPlugin::libraryFileName()))
                                              .absolutePath(),
                                          catalogue,
                                          check,
                                          err);
        }
        if (command == QStringLiteral("check") && !args.isEmpty()) {
            return Rlg::Tool::check(args, norm, catalogue, out, err);
        }
    } catch (const Rlg::RlgError &e) {
        err << e.message() << Qt::endl;
        return Rlg::Tool::Failure;
    } catch (const std::exception &e) {
        // reporting() catches RlgError only, so other standard exceptions thrown by a command's
        // body arrive here and still end in a message and Failure.
        err << QString::fromUtf8(e.what()) << Qt::endl;
        return Rlg::Tool::Failure;
    }
    return usage(err);
}
