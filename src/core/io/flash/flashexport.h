#pragma once

// FlashExport: the two ways controllers' flash images leave the program.
//
// Flash files: one file per controller, named after the chosen file with the
// extension ".k<index>" (".k0" for the first controller), exactly
// FlashFileSize bytes: the image at offset 0, the rest zero. The files of a
// project are one set: all of them are replaced, or none (see
// FileSetWriter), and files of the same name with an index the project does
// not have, left by an earlier and larger project, are removed. Images that
// do not fit (all of a project's images have one size) are not written, and
// every file of the set is removed, so that a stale image is never taken for
// the current one.
//
// The export plug-in: one controller's image handed to the plug-in through
// ExportProcess.
//
// Neither path hands on an image that could not be addressed or read (see
// FlashImageBuilder::checkProject).

#include "core/io/flash/exportprocess.h"

#include <QString>

#include <vector>

namespace Rlg {

class Project;

class FlashExport
{
public:
    static constexpr int FlashFileSize = 1024;

    // The message box of an image that does not fit: its text
    // ("Размер данных слишком велик!") and caption ("Ошибка записи").
    static QString tooLargeMessage();
    static QString writeErrorCaption() { return QStringLiteral("Ошибка записи"); }
    // The save dialog: title, filter and default suffix.
    static QString dialogTitle() { return QStringLiteral("Сохранение прошивок в файлы"); }
    static QString dialogFilter() { return QStringLiteral("Прошивки флэш РЛГ-3 (*.k0)"); }
    static QString defaultSuffix() { return QStringLiteral("k0"); }

    enum class Outcome { Written, TooLarge };

    struct FileResult
    {
        int controllerIndex = 0;
        QString fileName;
        Outcome outcome = Outcome::Written;
    };

    // chosenFileName with its extension replaced by ".k<controllerIndex>"
    // ("cross.k0" gives "cross.k2" for index 2; "cross" gives "cross.k2").
    static QString flashFileName(const QString &chosenFileName, int controllerIndex);

    // The contents of a flash file holding image: image at offset 0, zero
    // up to FlashFileSize. Throws RlgError with tooLargeMessage() when image
    // is longer than FlashFileSize.
    static QByteArray flashFileContents(const QByteArray &image);

    // Writes the flash file of every controller and tells what happened to
    // each, in controller order: an image that does not fit a file, or could
    // not be read at all, is TooLarge. Throws RlgError for a project with too
    // many phases (before any file is touched), what BuildFlashImage throws,
    // and with the system's reason (the file name as context) when a file
    // cannot be written, the previous files then left as they were, or a
    // stale one cannot be removed.
    static std::vector<FileResult> saveFlashFiles(const Project &project,
                                                  const QString &chosenFileName);

    // Hands the image of the controller at controllerIndex to the plug-in
    // through process and waits for the outcome (ExportProcess::run). The
    // image is built only when the plug-in's library exists. Throws what
    // FlashImageBuilder::BuildFlashImage throws.
    static ExportProcess::Result exportController(const Project &project,
                                                  int controllerIndex,
                                                  ExportProcess &process);
};

} // namespace Rlg
