#include "core/io/wholefile.h"

#include "core/io/fileerror.h"
#include "core/rlgerror.h"

#include <QFile>

namespace Rlg {

QByteArray ReadWholeFile(const QString &path, qint64 maxSize)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw RlgError(QStringLiteral("Не удалось открыть файл %1: %2")
                           .arg(path, FileError::reason(file)),
                       path);
    }
    if (file.size() > maxSize) {
        throw RlgError(QStringLiteral("Файл %1 слишком велик").arg(path), path);
    }
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw RlgError(QStringLiteral("Не удалось прочитать файл %1: %2")
                           .arg(path, FileError::reason(file)),
                       path);
    }
    return data;
}

} // namespace Rlg
