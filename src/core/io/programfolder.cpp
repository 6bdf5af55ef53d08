/*
 * Resolves file names against the program's folder, then the data folders in their given order,
 * and picks where settings go. The folders are fixed at construction, but the disk is asked on
 * each call, so results follow files that appear or vanish.
 */
#include "core/io/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Rlg {

ProgramFolder::ProgramFolder(QString programDir, QStringList dataDirs, QString userConfigDir)
    : m_programDir(std::move(programDir))
    , m_dataDirs(std::move(dataDirs))
    , m_userConfigDir(std::move(userConfigDir))
{}

ProgramFolder ProgramFolder::forApplication()
{
    QStringList dataDirs;
#ifdef RLG_INSTALLED_DATA_DIR
    // The order matters: find() returns the first match, so the data folder wins over the plug-in
    // folder.
    dataDirs.append(QStringLiteral(RLG_INSTALLED_DATA_DIR));
    dataDirs.append(QStringLiteral(RLG_INSTALLED_PLUGIN_DIR));
#endif
    QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return ProgramFolder(QCoreApplication::applicationDirPath(),
                         dataDirs,
                         config + QStringLiteral("/rlg-configurator"));
}

QString ProgramFolder::find(const QString &fileName) const
{
    const QString beside = QDir(m_programDir).filePath(fileName);
    if (QFileInfo::exists(beside)) {
        return beside;
    }
    for (const QString &dir : m_dataDirs) {
        const QString path = QDir(dir).filePath(fileName);
        if (QFileInfo::exists(path)) {
            return path;
        }
    }
    return beside;
}

bool ProgramFolder::exists(const QString &fileName) const
{
    // find() returns a path even when nothing was found, so the result has to be checked again.
    return QFileInfo::exists(find(fileName));
}

QStringList ProgramFolder::findFolders(const QString &folderName) const
{
    QStringList folders;
    for (const QString &dir : QStringList{m_programDir} + m_dataDirs) {
        const QString path = QDir(dir).filePath(folderName);
        // A folder listed twice, such as a data folder equal to the program's, is reported once;
        // paths are compared as text.
        if (QFileInfo(path).isDir() && !folders.contains(path)) {
            folders << path;
        }
    }
    return folders;
}

QString ProgramFolder::settingsPath(const QString &fileName) const
{
    const QFileInfo dir(m_programDir);
    // The answer can change between calls if the folder's permissions do.
    if (dir.isDir() && dir.isWritable()) {
        return QDir(m_programDir).filePath(fileName);
    }
    return QDir(m_userConfigDir).filePath(fileName);
}

QString ProgramFolder::userSettingsPath(const QString &fileName) const
{
    return QDir(m_userConfigDir).filePath(fileName);
}

} // namespace Rlg
