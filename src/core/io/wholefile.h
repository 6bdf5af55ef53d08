#pragma once

#include <QByteArray>
#include <QString>

namespace Rlg {

// The files the program reads whole (project files, their JSON form, images
// for rlgtool) are far smaller than this; a larger one is refused before a
// byte is read, so a wrong choice in the open dialog cannot fill the memory.
inline constexpr qint64 MaxWholeFileSize = 64 * 1024 * 1024;

// The bytes of the file at path. Throws RlgError "Не удалось открыть файл
// %1: %2", "Файл %1 слишком велик" (over maxSize) or "Не удалось прочитать
// файл %1: %2", each naming the file.
QByteArray ReadWholeFile(const QString &path, qint64 maxSize = MaxWholeFileSize);

} // namespace Rlg
