#include "core/io/wholefile.h"

#include "core/io/systemerror.h"
#include "core/rlgerror.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Rlg {

namespace {

// Closes the descriptor however the read ends.
class Descriptor
{
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {}
    ~Descriptor()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    Q_DISABLE_COPY_MOVE(Descriptor)

    int fd() const { return m_fd; }

private:
    int m_fd;
};

[[noreturn]] void fail(const QString &format, const QString &path, int errorNumber)
{
    throw RlgError(format.arg(QDir::toNativeSeparators(path), systemErrorText(errorNumber)), path);
}

[[noreturn]] void tooLarge(const QString &path)
{
    throw RlgError(QStringLiteral("Файл %1 слишком велик").arg(QDir::toNativeSeparators(path)),
                   path);
}

} // namespace

QByteArray ReadWholeFile(const QString &path, qint64 maxSize)
{
    // Opened without waiting: a named pipe nobody writes to reads as empty
    // instead of blocking the program for good. Reading then waits again.
    const QByteArray name = QFile::encodeName(path);
    const Descriptor file(::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.fd() < 0) {
        fail(QStringLiteral("Не удалось открыть файл %1: %2"), path, errno);
    }
    const int flags = ::fcntl(file.fd(), F_GETFL);
    if (flags < 0 || ::fcntl(file.fd(), F_SETFL, flags & ~O_NONBLOCK) < 0) {
        fail(QStringLiteral("Не удалось прочитать файл %1: %2"), path, errno);
    }
    struct stat status = {};
    if (::fstat(file.fd(), &status) == 0 && S_ISREG(status.st_mode) && status.st_size > maxSize) {
        tooLarge(path);
    }

    // Whatever the file system says of the size, never more than one byte
    // past the limit is read.
    constexpr qint64 Chunk = 64 * 1024;
    QByteArray data;
    while (data.size() <= maxSize) {
        const qint64 want = std::min(Chunk, maxSize + 1 - data.size());
        const qsizetype at = data.size();
        if (data.capacity() < at + want) {
            data.reserve(std::max<qsizetype>(2 * data.capacity(), at + want));
        }
        data.resize(at + want);
        const ssize_t got = ::read(file.fd(), data.data() + at, size_t(want));
        if (got < 0 && errno == EINTR) {
            data.resize(at);
            continue;
        }
        if (got < 0) {
            fail(QStringLiteral("Не удалось прочитать файл %1: %2"), path, errno);
        }
        data.resize(at + got);
        if (got == 0) {
            return data;
        }
    }
    tooLarge(path);
}

} // namespace Rlg
