/*
 * Brings three per-user files up to date in a fixed order: the MIME package, the desktop entry and
 * the default-application list. The first two are compared byte for byte and the list by its one
 * key, so a repeated run with the same program path writes nothing and starts no tool. The first
 * failure ends the run and comes back as text; what was written before it stays. The change flags
 * gathered on the way decide which database tools run at the end.
 */
#include "core/io/fileassociation.h"

#include "core/io/filesetwriter.h"
#include "core/io/profile/profilefile.h"
#include "core/rlgerror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace Rlg {

namespace {

const QString DefaultApplications = QStringLiteral("Default Applications");

// Writes text (UTF-8) unless the file already holds exactly it. Returns false
// on failure; changed tells whether the file was written.
bool writeIfChanged(const QString &path, const QString &text, bool &changed, QString &error)
{
    const QByteArray bytes = text.toUtf8();
    QFile existing(path);
    // A file that is missing or cannot be read fails the open and falls through to the write.
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes) {
        changed = false;
        return true;
    }
    // The folder must exist first, because WriteWholeFile() creates its temporary file beside the
    // target. mkpath() also succeeds when the folder is already there.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        error = QStringLiteral("cannot create %1").arg(QFileInfo(path).absolutePath());
        return false;
    }
    try {
        WriteWholeFile(path, bytes);
    } catch (const RlgError &e) {
        // The exception stops here, so a failed write reaches the caller as a returned text like
        // the other errors.
        error = e.message();
        return false;
    }
    changed = true;
    return true;
}

void runIfPresent(const QString &program, const QStringList &arguments)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        return;
    }
    QProcess process;
    process.setProgram(path);
    process.setArguments(arguments);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    // The wait is bounded at 10 seconds, and the exit code is not looked at: a refresh that fails
    // does not make the registration fail. A tool still running then is killed by the QProcess
    // destructor.
    process.waitForFinished(10000);
}

} // namespace

FileAssociation::FileAssociation(QString executablePath, QString dataHome, QString configHome)
    : m_executablePath(std::move(executablePath))
    , m_dataHome(std::move(dataHome))
    , m_configHome(std::move(configHome))
{}

FileAssociation FileAssociation::forApplication()
{
    // applicationFilePath() needs the application object, so this must be called after that has
    // been created.
    return FileAssociation(QCoreApplication::applicationFilePath(),
                           QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

QString FileAssociation::mimeXml() const
{
    // Both patterns are case-sensitive, so "a.RLG" and "a.rlg" match but "a.Rlg" does not.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
               "  <mime-type type=\"%1\">\n"
               "    <comment>RLG-3 project</comment>\n"
               "    <comment xml:lang=\"ru\">Проект РЛГ-3</comment>\n"
               "    <glob pattern=\"*.RLG\" case-sensitive=\"true\"/>\n"
               "    <glob pattern=\"*.rlg\" case-sensitive=\"true\"/>\n"
               "  </mime-type>\n"
               "</mime-info>\n")
        .arg(QString::fromLatin1(MimeType));
}

QString FileAssociation::execLine(const QString &executablePath)
{
    // Inside double quotes the desktop entry format reserves ", `, $ and \;
    // each gets a backslash. The value as a whole is then a string in which
    // a backslash is written twice, and % is the field-code character.
    QString quoted;
    for (QChar c : executablePath) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') {
            quoted += u'\\';
        }
        quoted += c;
    }
    // The doubling must follow the loop, so that it also covers the backslashes added there. For
    // /opt/a$b the loop gives /opt/a\$b and this step /opt/a\\$b; a backslash in the path itself
    // ends up as four. The closing %f is appended last, or its percent sign would be doubled too.
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    quoted.replace(u'%', QStringLiteral("%%"));
    return u'"' + quoted + QStringLiteral("\" %f");
}

QString FileAssociation::desktopEntry() const
{
    // Both values go into one arg() call, which replaces in a single pass. With chained calls, a
    // "%2" inside the program path would be taken for the second placeholder.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Конфигуратор контроллеров РЛГ\n"
                          "Comment=RLG-3 traffic-signal controller configurator\n"
                          "Exec=%1\n"
                          "MimeType=%2;\n"
                          "Terminal=false\n"
                          "NoDisplay=false\n"
                          "Categories=Utility;\n")
        .arg(execLine(m_executablePath), QString::fromLatin1(MimeType));
}

QString FileAssociation::RegisterFileType(bool refreshDatabases) const
{
    // A line break in the path would end the Exec line, and the rest would be read as a further
    // line of the entry.
    if (m_executablePath.contains(u'\n') || m_executablePath.contains(u'\r')) {
        return QStringLiteral("the program path cannot be written into a desktop entry");
    }
    // With an empty folder the paths built below would start at the file system root, as in
    // "/mime".
    if (m_dataHome.isEmpty() || m_configHome.isEmpty()) {
        return QStringLiteral("no user data or configuration folder");
    }
    QString error;
    bool mimeChanged = false;
    bool desktopChanged = false;
    const QString mimeDir = m_dataHome + QStringLiteral("/mime");
    const QString applicationsDir = m_dataHome + QStringLiteral("/applications");
    if (!writeIfChanged(mimeDir + QStringLiteral("/packages/rlg-configurator.xml"),
                        mimeXml(),
                        mimeChanged,
                        error)
        || !writeIfChanged(applicationsDir + u'/' + QString::fromLatin1(DesktopFileName),
                           desktopEntry(),
                           desktopChanged,
                           error)) {
        return error;
    }

    // The program becomes the default application of the type.
    const QString listPath = m_configHome + QStringLiteral("/mimeapps.list");
    QString listText;
    {
        QFile list(listPath);
        if (list.open(QIODevice::ReadOnly) && list.size() < 1024 * 1024) {
            listText = QString::fromUtf8(list.readAll());
        }
    }
    ProfileFile mimeApps(listText);
    const QString mimeType = QString::fromLatin1(MimeType);
    const QString desktopFile = QString::fromLatin1(DesktopFileName);
    // When the key already names this desktop file, the list is not touched at all, not even its
    // line ends.
    if (mimeApps.value(DefaultApplications, mimeType) != desktopFile) {
        mimeApps.writeString(DefaultApplications, mimeType, desktopFile);
        bool changed = false;
        QString text = mimeApps.toText();
        // Any CRLF pairs in the generated text become plain LF before the write.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (!writeIfChanged(listPath, text, changed, error)) {
            return error;
        }
    }

    if (refreshDatabases) {
        // update-mime-database takes the folder above "packages", not the package file. A change
        // to mimeapps.list alone needs neither tool.
        if (mimeChanged) {
            runIfPresent(QStringLiteral("update-mime-database"), {mimeDir});
        }
        if (desktopChanged) {
            runIfPresent(QStringLiteral("update-desktop-database"), {applicationsDir});
        }
    }
    return {};
}

} // namespace Rlg
