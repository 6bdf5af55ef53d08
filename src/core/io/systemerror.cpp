/*
 * Maps an errno value to a short Russian reason through one switch, merging codes that mean the
 * same to the user. It does not read errno itself, so the caller must pass the value before
 * another call can change it.
 */
#include "core/io/systemerror.h"

#include <cerrno>

namespace Rlg {

QString systemErrorText(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
        return QStringLiteral("на диске нет места");
    case EDQUOT:
        return QStringLiteral("превышена дисковая квота");
    case EFBIG:
        return QStringLiteral("файл больше допустимого размера");
    case EACCES:
    case EPERM:
        return QStringLiteral("нет доступа");
    case EROFS:
        return QStringLiteral("диск доступен только для чтения");
    case ENOENT:
        return QStringLiteral("нет такого файла или папки");
    case ENOTDIR:
        return QStringLiteral("часть пути не является папкой");
    case EISDIR:
        return QStringLiteral("это папка, а не файл");
    case EIO:
        return QStringLiteral("ошибка ввода-вывода");
    case ENAMETOOLONG:
        return QStringLiteral("слишком длинное имя");
    case ELOOP:
        return QStringLiteral("слишком много символических ссылок в пути");
    // EMFILE is the limit of this process and ENFILE that of the whole system.
    case EMFILE:
    case ENFILE:
        return QStringLiteral("открыто слишком много файлов");
    case ENOMEM:
        return QStringLiteral("недостаточно памяти");
    case EBUSY:
    // ETXTBSY arises when a program file is opened for writing while it runs.
    case ETXTBSY:
        return QStringLiteral("файл занят");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("устройство недоступно");
    case EINVAL:
        return QStringLiteral("недопустимое имя или действие");
    default:
        // Zero also lands here and gives "системная ошибка 0".
        return QStringLiteral("системная ошибка %1").arg(errorNumber);
    }
}

} // namespace Rlg
