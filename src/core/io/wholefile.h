#pragma once

#include <QByteArray>
#include <QString>

namespace Rlg {

// The files the program reads whole (project files, their JSON form, images
// for rlgtool) are far smaller than this; a larger one is refused, so a
// wrong choice in the open dialog cannot fill the memory.
inline constexpr qint64 MaxWholeFileSize = 64 * 1024 * 1024;

// The bytes of the file at path. A regular file over maxSize is refused
// before a byte is read; anything else (a device, a pipe, a file whose size
// the file system does not know) is read up to maxSize + 1 bytes at most and
// refused when it gives that many; a named pipe without a writer reads as
// empty. Throws RlgError "Не удалось открыть файл
// %1: %2", "Файл %1 слишком велик" or "Не удалось прочитать файл %1: %2",
// each naming the file, the reason in the program's own words.
QByteArray ReadWholeFile(const QString &path, qint64 maxSize = MaxWholeFileSize);

} // namespace Rlg
