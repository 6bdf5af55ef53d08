#pragma once

// FileSetWriter: replaces one or more files so that each ends up either
// wholly new or as it was. add() writes a file's new content to a temporary
// file in the same folder and checks every step (creation, every write, the
// flush to disk, the close); commit() then renames each temporary file over
// its target, in the order added, once all of them were written. A writer
// destroyed before commit() removes its temporary files, so a failed write
// leaves every previous file byte for byte and no temporary file behind.
// Renaming within a folder needs nothing that writing there did not already
// prove, so a set that was written whole is, in practice, replaced whole.
//
// A target that is a symbolic link is written through it; an existing
// target keeps its permission bits; a folder, device or pipe is refused.
// Errors throw RlgError "Не удалось записать файл %1: %2" with the target's
// name and the system's reason in the program's own words
// (systemErrorText), the target as context.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <vector>

namespace Rlg {

class FileSetWriter
{
public:
    FileSetWriter() = default;
    ~FileSetWriter();
    Q_DISABLE_COPY_MOVE(FileSetWriter)

    // Writes bytes to a temporary file beside path.
    void add(const QString &path, const QByteArray &bytes);
    // Puts every file added in place.
    void commit();

private:
    struct Pending
    {
        QString target;
        QByteArray targetName;
        QByteArray temporaryName;
    };
    std::vector<Pending> m_pending;
};

// Writes bytes as the whole new content of the file at path (a set of one).
void WriteWholeFile(const QString &path, const QByteArray &bytes);

} // namespace Rlg
