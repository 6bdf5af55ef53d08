// rlgtool: the command-line tool of the configurator.

#include "rlgtoolcommands.h"

#include "core/io/profile/cataloguereader.h"
#include "core/io/programfolder.h"
#include "core/io/report/passportbuild.h"
#include "core/rlgerror.h"

#include <QGuiApplication>
#include <QTextStream>

#include <csignal>
#include <cstdio>
#include <memory>

namespace {

const char *const UsageText
    = "usage: rlgtool seal [--cp1251] INPUT OUTPUT\n"
      "       rlgtool verify FILE\n"
      "       rlgtool [--catalogue FILE] models\n"
      "       rlgtool [--catalogue FILE] resave PROJECT.RLG OUTPUT.RLG\n"
      "       rlgtool [--catalogue FILE] show [--json] PROJECT.RLG\n"
      "       rlgtool [--catalogue FILE] build PROJECT.json OUTPUT.RLG\n"
      "       rlgtool [--catalogue FILE] flash PROJECT.RLG OUTPUT.k0\n"
      "       rlgtool [--catalogue FILE] image PROJECT.RLG INDEX OUTPUT\n"
      "       rlgtool [--catalogue FILE] export PROJECT.RLG INDEX\n"
      "       rlgtool decode IMAGE\n"
      "       rlgtool [--catalogue FILE] passport PROJECT.RLG OUTPUT.chm|OUTPUT.pdf\n"
      "       rlgtool [--catalogue FILE] report-data PROJECT.RLG FOLDER\n";

// The passport's pictures and pages are painted with fonts, which need the
// GUI application; the other commands do without (and without the
// platform's start-up messages).
bool needsGuiApplication(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--catalogue") {
            ++i;
        } else if (!arg.startsWith("--")) {
            return arg == "passport" || arg == "report-data";
        }
    }
    return false;
}

int usage(QTextStream &err)
{
    err << QString::fromLatin1(UsageText);
    err.flush();
    return Rlg::Tool::Usage;
}

} // namespace

int main(int argc, char *argv[])
{
    // Past a file size limit a write fails with EFBIG and is reported like a
    // full disk, instead of the signal ending the program mid-write.
    std::signal(SIGXFSZ, SIG_IGN);
    std::unique_ptr<QCoreApplication> app;
    if (needsGuiApplication(argc, argv)) {
        // The tool never shows a window, so it needs no display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList args = QCoreApplication::arguments().mid(1);
    QString catalogue;
    bool cp1251 = false;
    bool json = false;
    // Options go before the command name or right after it.
    const auto takeOptions = [&] {
        while (!args.isEmpty() && args.first().startsWith(QStringLiteral("--"))) {
            const QString option = args.takeFirst();
            if (option == QStringLiteral("--catalogue") && !args.isEmpty()) {
                catalogue = args.takeFirst();
            } else if (option == QStringLiteral("--cp1251")) {
                cp1251 = true;
            } else if (option == QStringLiteral("--json")) {
                json = true;
            } else {
                return false;
            }
        }
        return true;
    };
    if (!takeOptions() || args.isEmpty()) {
        return usage(err);
    }
    const QString command = args.takeFirst();
    if (!takeOptions() || (cp1251 && command != QStringLiteral("seal"))
        || (json && command != QStringLiteral("show"))) {
        return usage(err);
    }
    if (catalogue.isEmpty()) {
        catalogue = Rlg::ProgramFolder::forApplication().find(
            QString::fromLatin1(Rlg::CatalogueReader::FileName));
    }

    try {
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
            return Rlg::Tool::flash(args[0], args[1], catalogue, out, err);
        }
        if (command == QStringLiteral("image") && args.size() == 3) {
            return Rlg::Tool::image(args[0], args[1], args[2], catalogue, err);
        }
        if (command == QStringLiteral("passport") && args.size() == 2) {
            const QString templateFolder = Rlg::ProgramFolder::forApplication().find(
                QString::fromUtf16(Rlg::PassportBuild::TemplateFolderName));
            return Rlg::Tool::passport(args[0], args[1], templateFolder, catalogue, out, err);
        }
        if (command == QStringLiteral("report-data") && args.size() == 2) {
            return Rlg::Tool::reportData(args[0], args[1], catalogue, out, err);
        }
        if (command == QStringLiteral("export") && args.size() == 2) {
            return Rlg::Tool::exportImage(args[0],
                                          args[1],
                                          Rlg::ProgramFolder::forApplication().programDir(),
                                          catalogue,
                                          err);
        }
    } catch (const Rlg::RlgError &e) {
        err << e.message() << Qt::endl;
        return Rlg::Tool::Failure;
    } catch (const std::exception &e) {
        err << QString::fromUtf8(e.what()) << Qt::endl;
        return Rlg::Tool::Failure;
    }
    return usage(err);
}
