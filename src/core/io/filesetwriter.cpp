#include "core/io/filesetwriter.h"

#include "core/io/systemerror.h"
#include "core/rlgerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Rlg {

namespace {

[[noreturn]] void fail(const QString &target, const QString &reason)
{
    throw RlgError(QStringLiteral("Не удалось записать файл %1: %2")
                       .arg(QDir::toNativeSeparators(target), reason),
                   target);
}

[[noreturn]] void fail(const QString &target, int errorNumber)
{
    fail(target, systemErrorText(errorNumber));
}

// The file a write to path lands in: a symbolic link's target.
QString resolvedTarget(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink()) {
        return path;
    }
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

// Creates a new file beside target, open for writing; returns its
// descriptor and name, or -1 with errno set.
int createTemporary(const QString &target, QByteArray &name)
{
    const QFileInfo info(target);
    const QString stem = info.dir().filePath(u'.' + info.fileName() + u'.');
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = QFile::encodeName(stem + QString::number(QRandomGenerator::global()->generate(), 36));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// Writes all of bytes; false with errno set on failure.
bool writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

} // namespace

FileSetWriter::~FileSetWriter()
{
    for (const Pending &pending : m_pending) {
        ::unlink(pending.temporaryName.constData());
    }
}

void FileSetWriter::add(const QString &path, const QByteArray &bytes)
{
    Pending pending;
    pending.target = path;
    pending.targetName = QFile::encodeName(resolvedTarget(path));

    // Like the editors' own saving: a file the user may not write is not
    // replaced behind their back.
    struct stat existing = {};
    const bool exists = ::stat(pending.targetName.constData(), &existing) == 0;
    if (exists && ::access(pending.targetName.constData(), W_OK) != 0) {
        fail(path, errno);
    }
    // A folder, a device or a pipe is never replaced by a file.
    if (exists && S_ISDIR(existing.st_mode)) {
        fail(path, EISDIR);
    }
    if (exists && !S_ISREG(existing.st_mode)) {
        fail(path, QStringLiteral("это не обычный файл"));
    }

    const int fd = createTemporary(QFile::decodeName(pending.targetName), pending.temporaryName);
    if (fd < 0) {
        fail(path, errno);
    }
    // From here on the temporary file is removed whatever happens.
    m_pending.push_back(pending);
    bool ok = writeAll(fd, bytes);
    if (ok && exists) {
        ok = ::fchmod(fd, existing.st_mode & 07777) == 0;
    }
    ok = ok && ::fsync(fd) == 0;
    const int writeError = errno;
    if (::close(fd) != 0 && ok) {
        fail(path, errno);
    }
    if (!ok) {
        fail(path, writeError);
    }
}

void FileSetWriter::commit()
{
    while (!m_pending.empty()) {
        const Pending &pending = m_pending.front();
        if (::rename(pending.temporaryName.constData(), pending.targetName.constData()) != 0) {
            fail(pending.target, errno);
        }
        m_pending.erase(m_pending.begin());
    }
}

void WriteWholeFile(const QString &path, const QByteArray &bytes)
{
    FileSetWriter writer;
    writer.add(path, bytes);
    writer.commit();
}

} // namespace Rlg
