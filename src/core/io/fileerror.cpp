/*
 * Turns a file device's last error into a short Russian phrase. reason() tries three steps in
 * turn: an exact lookup of the error text, keeping a text that has Cyrillic letters, and a phrase
 * chosen by the kind of error. The lookup table joins the C library's and Qt's wordings to one
 * list of phrases keyed by errno code, so each phrase is edited in that list alone.
 */
#include "core/io/fileerror.h"

#include <QFileDevice>
#include <QHash>

#include <cerrno>
#include <cstring>

namespace Rlg::FileError {

namespace {

// An errno code and its phrase. The phrase is a UTF-16 literal, which lets the whole table be
// constexpr; QString objects are made only when the hash is built.
struct Known
{
    int code;
    const char16_t *words;
};

// The reasons a user meets: missing files and folders, rights, full disks.
constexpr Known KnownReasons[] = {
    {ENOENT, u"нет такого файла или папки"},
    {EACCES, u"нет прав доступа"},
    {EPERM, u"операция не разрешена"},
    {ENOSPC, u"на диске нет места"},
    {EDQUOT, u"превышена дисковая квота"},
    {EFBIG, u"файл слишком велик"},
    {EROFS, u"диск доступен только для чтения"},
    {EISDIR, u"это папка, а не файл"},
    {ENOTDIR, u"в пути есть файл вместо папки"},
    {ENAMETOOLONG, u"слишком длинное имя файла"},
    {EEXIST, u"файл уже существует"},
    {EBUSY, u"файл занят"},
    {ETXTBSY, u"файл занят"},
    {EMFILE, u"открыто слишком много файлов"},
    {ENFILE, u"открыто слишком много файлов"},
    {EIO, u"ошибка ввода-вывода"},
    {EXDEV, u"файл нельзя перенести на другой диск"},
    {ELOOP, u"в пути слишком много символических ссылок"},
    {ENXIO, u"устройство недоступно"},
    {ENODEV, u"устройство недоступно"},
};

// The C library's words in the locale the program runs in, as Qt takes
// them, then Qt's own English words for some of the reasons.
QHash<QString, QString> buildReasons()
{
    // The key is the message text because QFileDevice exposes no errno, only errorString() and a
    // coarse error kind.
    QHash<QString, QString> reasons;
    for (const Known &known : KnownReasons) {
        reasons.insert(QString::fromLocal8Bit(std::strerror(known.code)),
                       QString::fromUtf16(known.words));
    }
    const std::pair<const char *, int> qtWords[] = {
        {"file to open is a directory", EISDIR},
        {"Permission denied", EACCES},
        {"Too many open files", EMFILE},
        {"No such file or directory", ENOENT},
        {"No space left on device", ENOSPC},
    };
    for (const auto &[text, code] : qtWords) {
        for (const Known &known : KnownReasons) {
            if (known.code == code) {
                // In an English locale "Permission denied" is usually a key already, from
                // strerror(); insert() then overwrites it with the same phrase. A code absent from
                // KnownReasons would add nothing here.
                reasons.insert(QString::fromLatin1(text), QString::fromUtf16(known.words));
            }
        }
    }
    return reasons;
}

bool isRussian(const QString &text)
{
    // One Cyrillic letter is enough, so Latin names, digits and punctuation in a message do not
    // matter.
    for (const QChar c : text) {
        if (c.script() == QChar::Script_Cyrillic) {
            return true;
        }
    }
    return false;
}

QString byKind(QFileDevice::FileError error)
{
    switch (error) {
    case QFileDevice::ReadError:
        return QStringLiteral("ошибка чтения");
    case QFileDevice::WriteError:
        return QStringLiteral("ошибка записи");
    case QFileDevice::OpenError:
        return QStringLiteral("файл не открывается");
    case QFileDevice::ResourceError:
        return QStringLiteral("не хватает ресурсов системы");
    case QFileDevice::AbortError:
        return QStringLiteral("операция прервана");
    case QFileDevice::PermissionsError:
        return QStringLiteral("нет прав доступа");
    case QFileDevice::RenameError:
        return QStringLiteral("файл не удалось переименовать");
    case QFileDevice::RemoveError:
        return QStringLiteral("файл не удалось удалить");
    case QFileDevice::ResizeError:
        return QStringLiteral("размер файла не удалось изменить");
    // Also takes the kinds not listed above, such as UnspecifiedError and PositionError.
    default:
        return QStringLiteral("ошибка ввода-вывода");
    }
}

} // namespace

QString reason(const QFileDevice &file)
{
    // Built once, on the first call, with strerror()'s words in the locale of that moment; a later
    // change of locale is not followed.
    static const QHash<QString, QString> reasons = buildReasons();
    const QString text = file.errorString();
    // The lookup comes before the Cyrillic test, so that known reasons get the program's own
    // phrase on a Russian system too.
    if (const auto known = reasons.constFind(text); known != reasons.constEnd()) {
        return *known;
    }
    if (isRussian(text)) {
        return text;
    }
    return byKind(file.error());
}

} // namespace Rlg::FileError
