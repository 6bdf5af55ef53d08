// rlgtool: the command-line tool of the configurator.

#include "rlgtoolcommands.h"

#include "core/io/cataloguereader.h"
#include "core/io/programfolder.h"
#include "core/rlgerror.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {

const char *const UsageText = "usage: rlgtool seal [--cp1251] INPUT OUTPUT\n"
                              "       rlgtool verify FILE\n"
                              "       rlgtool [--catalogue FILE] models\n"
                              "       rlgtool decode IMAGE\n";

int usage(QTextStream &err)
{
    err << QString::fromLatin1(UsageText);
    err.flush();
    return Rlg::Tool::Usage;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList args = app.arguments().mid(1);
    QString catalogue;
    bool cp1251 = false;
    while (!args.isEmpty() && args.first().startsWith(QStringLiteral("--"))) {
        const QString option = args.takeFirst();
        if (option == QStringLiteral("--catalogue") && !args.isEmpty()) {
            catalogue = args.takeFirst();
        } else if (option == QStringLiteral("--cp1251")) {
            cp1251 = true;
        } else {
            return usage(err);
        }
    }
    if (args.isEmpty()) {
        return usage(err);
    }
    const QString command = args.takeFirst();
    // Options may also follow the command name.
    if (command == QStringLiteral("seal") && !args.isEmpty()
        && args.first() == QStringLiteral("--cp1251")) {
        cp1251 = true;
        args.removeFirst();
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
            if (catalogue.isEmpty()) {
                catalogue = Rlg::ProgramFolder::forApplication().find(
                    QString::fromLatin1(Rlg::CatalogueReader::FileName));
            }
            return Rlg::Tool::models(catalogue, out, err);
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
