/*
 * Works out the two paths an export needs: the library's, from a given folder, and the host's, as
 * given or found through ProgramFolder when left empty.
 */
#include "core/io/flash/exportplugin.h"

#include "core/io/flash/exporthostprotocol.h"
#include "core/io/programfolder.h"

#include <QDir>
#include <QFileInfo>

namespace Rlg {

QString ExportPlugin::libraryFileName()
{
    return QString::fromLatin1(ExportHostProtocol::LibraryName);
}

QString ExportPlugin::entryPointName()
{
    return QString::fromLatin1(ExportHostProtocol::EntryPointName);
}

ExportPlugin::ExportPlugin(QString programDir, QString hostProgram)
    : m_programDir(std::move(programDir))
    , m_hostProgram(std::move(hostProgram))
{
    if (m_hostProgram.isEmpty()) {
        m_hostProgram = ProgramFolder::forApplication().find(
            QString::fromLatin1(ExportHostProtocol::ProgramName));
    }
}

ExportPlugin ExportPlugin::inProgramFolder(const ProgramFolder &folder)
{
    // Only the folder is kept, since libraryPath() appends the file name again.
    return ExportPlugin(QFileInfo(folder.find(libraryFileName())).absolutePath());
}

QString ExportPlugin::libraryPath() const
{
    return QDir(m_programDir).absoluteFilePath(libraryFileName());
}

bool ExportPlugin::exists() const
{
    // The empty test is needed because QDir takes an empty path for the current folder.
    return !m_programDir.isEmpty() && QFileInfo(libraryPath()).isFile();
}

} // namespace Rlg
