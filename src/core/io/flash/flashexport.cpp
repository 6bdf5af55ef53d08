#include "core/io/flash/flashexport.h"

#include "core/io/filesetwriter.h"
#include "core/io/flash/flashimagebuilder.h"
#include "core/io/systemerror.h"
#include "core/model/project.h"
#include "core/rlgerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <unistd.h>

namespace Rlg {

namespace {

// Removes the flash files of the set named by chosenFileName whose index is
// from or above: what an earlier, larger project (or an earlier image that
// fitted) left there.
void removeFlashFilesFrom(const QString &chosenFileName, int from)
{
    // "cross.k0" gives the folder of cross and the names "cross.k<n>".
    const QFileInfo first(FlashExport::flashFileName(chosenFileName, 0));
    const QString prefix = first.fileName().chopped(1);
    const QRegularExpression flashName(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(prefix) + QStringLiteral("(0|[1-9][0-9]*)")));
    const QDir folder = first.dir();
    const QStringList candidates = folder.entryList({prefix + u'*'},
                                                    QDir::Files | QDir::Hidden
                                                        | QDir::CaseSensitive);
    for (const QString &name : candidates) {
        const QRegularExpressionMatch match = flashName.match(name);
        if (!match.hasMatch()) {
            continue;
        }
        bool small = false;
        const int index = match.captured(1).toInt(&small);
        if (small && index < from) {
            continue;
        }
        const QByteArray path = QFile::encodeName(folder.filePath(name));
        if (::unlink(path.constData()) != 0 && errno != ENOENT) {
            throw RlgError(QStringLiteral("Не удалось удалить файл %1: %2")
                               .arg(QDir::toNativeSeparators(folder.filePath(name)),
                                    systemErrorText(errno)),
                           folder.filePath(name));
        }
    }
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
    FileSetWriter files;
    for (int i = 0; i < project.ControllerCount(); ++i) {
        FileResult result;
        result.controllerIndex = i;
        result.fileName = flashFileName(chosenFileName, i);
        if (fits) {
            files.add(result.fileName,
                      flashFileContents(FlashImageBuilder::BuildFlashImage(project, i)));
        } else {
            result.outcome = Outcome::TooLarge;
        }
        results.push_back(result);
    }
    // Every new file is written before any old one is replaced; then the
    // files of the set that this project does not make go.
    files.commit();
    removeFlashFilesFrom(chosenFileName, fits ? project.ControllerCount() : 0);
    return results;
}

ExportProcess::Result FlashExport::exportController(const Project &project,
                                                    int controllerIndex,
                                                    ExportProcess &process)
{
    // Without the library there is nothing to build the image for.
    QByteArray image;
    if (process.plugin().exists()) {
        image = FlashImageBuilder::BuildFlashImage(project, controllerIndex);
    }
    return process.run(image);
}

} // namespace Rlg
