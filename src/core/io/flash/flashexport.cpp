#include "core/io/flash/flashexport.h"

#include "core/io/fileerror.h"
#include "core/io/flash/exportplugin.h"
#include "core/io/flash/flashimagebuilder.h"
#include "core/model/project.h"
#include "core/rlgerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace Rlg {

namespace {

QString writeErrorMessage(const QString &fileName, const QString &systemError)
{
    return QStringLiteral("Не удалось записать файл %1: %2")
        .arg(QDir::toNativeSeparators(fileName), systemError);
}

} // namespace

QString FlashExport::tooLargeMessage()
{
    return FlashImageBuilder::tooLargeMessage();
}

QString FlashExport::flashFileName(const QString &chosenFileName, int controllerIndex)
{
    // Only the file's own name loses its extension, never a folder's.
    const QFileInfo info(chosenFileName);
    QString base = info.fileName();
    if (const qsizetype dot = base.lastIndexOf(QLatin1Char('.')); dot >= 0) {
        base.truncate(dot);
    }
    const QString name = base + QStringLiteral(".k%1").arg(controllerIndex);
    const qsizetype folderLength = chosenFileName.size() - info.fileName().size();
    return chosenFileName.left(folderLength) + name;
}

QByteArray FlashExport::flashFileContents(const QByteArray &image)
{
    if (image.size() > FlashFileSize) {
        throw RlgError(tooLargeMessage());
    }
    QByteArray contents = image;
    contents.append(FlashFileSize - image.size(), '\0');
    return contents;
}

std::vector<FlashExport::FileResult> FlashExport::saveFlashFiles(const Project &project,
                                                                 const QString &chosenFileName)
{
    FlashImageBuilder::checkPhaseCount(project);
    // Every controller's image has the same size; one that does not fit a
    // file (or could not be read at all) is refused for each of them.
    const bool fits = FlashImageBuilder::fitsIn(project, FlashFileSize);

    std::vector<FileResult> results;
    for (int i = 0; i < project.ControllerCount(); ++i) {
        FileResult result;
        result.controllerIndex = i;
        result.fileName = flashFileName(chosenFileName, i);
        if (!fits) {
            result.outcome = Outcome::TooLarge;
            QFile stale(result.fileName);
            if (stale.exists() && !stale.remove()) {
                throw RlgError(writeErrorMessage(result.fileName, FileError::reason(stale)),
                               result.fileName);
            }
            results.push_back(result);
            continue;
        }
        const QByteArray contents = flashFileContents(
            FlashImageBuilder::BuildFlashImage(project, i));
        QSaveFile file(result.fileName);
        if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size()
            || !file.commit()) {
            throw RlgError(writeErrorMessage(result.fileName, FileError::reason(file)),
                           result.fileName);
        }
        results.push_back(result);
    }
    return results;
}

bool FlashExport::exportController(const Project &project,
                                   int controllerIndex,
                                   const ExportPlugin &plugin)
{
    return plugin.exportImage(
        [&] { return FlashImageBuilder::BuildFlashImage(project, controllerIndex); });
}

} // namespace Rlg
