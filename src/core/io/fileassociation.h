#pragma once

// FileAssociation: registers the project file type with the desktop, the way
// the program does at every start: an XDG MIME type for "*.RLG" and "*.rlg",
// a desktop entry that opens such files with the program, and the program as
// the type's default application. Files are rewritten only when their content
// changed; the desktop databases are refreshed then, when their tools exist.

#include <QString>

namespace Rlg {

class FileAssociation
{
public:
    static constexpr const char *MimeType = "application/x-rlg-project";
    static constexpr const char *DesktopFileName = "rlg-configurator.desktop";

    // dataHome: the user's data folder ($XDG_DATA_HOME), configHome the
    // user's configuration folder ($XDG_CONFIG_HOME).
    FileAssociation(QString executablePath, QString dataHome, QString configHome);

    // The folders of the running user's session.
    static FileAssociation forApplication();

    // Writes what is missing or out of date. Returns an empty string on
    // success, else what went wrong (registration failing is never fatal).
    QString RegisterFileType(bool refreshDatabases = true) const;

    QString mimeXml() const;
    QString desktopEntry() const;
    // The Exec= value: the quoted program path, then %f.
    static QString execLine(const QString &executablePath);

private:
    QString m_executablePath;
    QString m_dataHome;
    QString m_configHome;
};

} // namespace Rlg
