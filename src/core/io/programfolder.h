#pragma once

// ProgramFolder: where the files "beside the program" are found. A file is
// looked up in the folder of the executable first, then in the installed data
// folders (the data folder, then the plug-in folder, which holds the export
// plug-in since a library has no place among architecture-independent data).
// The settings file is written beside the program when that folder is
// writable, else in the user's configuration folder; what belongs to one
// user alone always goes there.

#include <QString>
#include <QStringList>

namespace Rlg {

class ProgramFolder
{
public:
    ProgramFolder(QString programDir, QStringList dataDirs, QString userConfigDir);

    // The running program's folders (needs the application object).
    static ProgramFolder forApplication();

    const QString &programDir() const { return m_programDir; }

    // The path of the first existing file of that name; when there is none,
    // the path it would have beside the program (so messages can name it).
    QString find(const QString &fileName) const;
    bool exists(const QString &fileName) const;
    // Every existing folder of that name, beside the program first, then in
    // the data folders.
    QStringList findFolders(const QString &folderName) const;

    // Where the settings file of that name is read and written.
    QString settingsPath(const QString &fileName) const;
    // A file of the user's own settings (the window's size and place), in
    // the user's configuration folder whatever the program's folder is.
    QString userSettingsPath(const QString &fileName) const;

private:
    QString m_programDir;
    QStringList m_dataDirs;
    QString m_userConfigDir;
};

} // namespace Rlg
