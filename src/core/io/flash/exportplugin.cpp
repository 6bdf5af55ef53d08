#include "core/io/flash/exportplugin.h"

#include "core/io/programfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <cstdint>

namespace Rlg {

namespace {

extern "C" {
using ExportDataFunction = void (*)(const std::uint8_t *image, std::int32_t size);
}

// Unloads the library however the export ends.
class LoadedLibrary
{
public:
    explicit LoadedLibrary(const QString &path)
        : m_library(path)
    {
        m_loaded = m_library.load();
    }
    ~LoadedLibrary()
    {
        if (m_loaded) {
            m_library.unload();
        }
    }
    Q_DISABLE_COPY_MOVE(LoadedLibrary)

    bool isLoaded() const { return m_loaded; }
    QFunctionPointer resolve(const char *symbol) { return m_library.resolve(symbol); }

private:
    QLibrary m_library;
    bool m_loaded = false;
};

} // namespace

ExportPlugin::ExportPlugin(QString programDir)
    : m_programDir(std::move(programDir))
{}

ExportPlugin ExportPlugin::inProgramFolder(const ProgramFolder &folder)
{
    return ExportPlugin(QFileInfo(folder.find(libraryFileName())).absolutePath());
}

QString ExportPlugin::libraryPath() const
{
    return QDir(m_programDir).absoluteFilePath(libraryFileName());
}

bool ExportPlugin::exists() const
{
    return !m_programDir.isEmpty() && QFileInfo(libraryPath()).isFile();
}

bool ExportPlugin::exportImage(const std::function<QByteArray()> &buildImage) const
{
    // An absolute path: the library is never searched for elsewhere.
    if (!exists()) {
        return false;
    }
    LoadedLibrary library(libraryPath());
    if (!library.isLoaded()) {
        return false;
    }
    const auto exportData = reinterpret_cast<ExportDataFunction>(library.resolve(EntryPointName));
    if (!exportData) {
        return false;
    }
    const QByteArray image = buildImage();
    exportData(reinterpret_cast<const std::uint8_t *>(image.constData()),
               std::int32_t(image.size()));
    return true;
}

} // namespace Rlg
