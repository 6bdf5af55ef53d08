#include "core/io/wholefile.h"

#include "core/io/json/projectjsonreader.h"
#include "core/io/projectfile/projectfilereader.h"
#include "core/model/catalogue.h"
#include "core/model/project.h"
#include "core/rlgerror.h"
#include "sampleprojects.h"
#include "testsupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace Rlg {
namespace {

// Both project readers go through the same file reading: a missing file and
// one far larger than any project are refused with the file's name, the
// large one before its bytes are read (the file below is sparse).
TEST(WholeFile, ProjectReadersRefuseMissingAndHugeFiles)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("нет.RLG"));
    const QString huge = dir.filePath(QStringLiteral("huge.RLG"));
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(MaxWholeFileSize + 1));
    }
    const auto catalogue = sampleCatalogue();
    const std::pair<const char *, std::function<void(const QString &)>> readers[] = {
        {"project file",
         [&](const QString &path) {
             ReadProjectFile(path, *catalogue);
         }},
        {"JSON",
         [&](const QString &path) {
             ProjectJsonReader(*catalogue).readFile(path);
         }},
    };
    for (const auto &[name, read] : readers) {
        SCOPED_TRACE(name);
        EXPECT_EQ(thrownMessage([&] { read(missing); }),
                  QStringLiteral("Не удалось открыть файл %1: нет такого файла или папки")
                      .arg(missing));
        EXPECT_EQ(thrownMessage([&] { read(huge); }),
                  QStringLiteral("Файл %1 слишком велик").arg(huge));
    }
}

TEST(WholeFile, ReadsUpToTheLimit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.bin"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("12345");
    }
    EXPECT_EQ(ReadWholeFile(path, 5), QByteArray("12345"));
    EXPECT_EQ(thrownMessage([&] { ReadWholeFile(path, 4); }),
              QStringLiteral("Файл %1 слишком велик").arg(path));
}

// Devices and pipes have no size the file system knows: they are read up to
// one byte past the limit, never further.
TEST(WholeFile, ReadsAtMostOneBytePastTheLimitFromAnything)
{
    EXPECT_EQ(thrownMessage([] { ReadWholeFile(QStringLiteral("/dev/zero"), 1000); }),
              QStringLiteral("Файл /dev/zero слишком велик"));
    EXPECT_EQ(ReadWholeFile(QStringLiteral("/dev/null")), QByteArray());

    // A pipe that ends is read to its end, as a shell's <(command) is.
    int ends[2] = {-1, -1};
    ASSERT_EQ(::pipe(ends), 0);
    std::thread writer([&] {
        const QByteArray bytes(100000, 'p');
        for (qsizetype done = 0; done < bytes.size();) {
            const ssize_t written = ::write(ends[1],
                                            bytes.constData() + done,
                                            size_t(bytes.size() - done));
            if (written <= 0) {
                break;
            }
            done += written;
        }
        ::close(ends[1]);
    });
    const QByteArray read = ReadWholeFile(QStringLiteral("/proc/self/fd/%1").arg(ends[0]));
    writer.join();
    ::close(ends[0]);
    EXPECT_EQ(read, QByteArray(100000, 'p'));

    // A named pipe nobody writes to does not block.
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(ReadWholeFile(fifo), QByteArray());

    EXPECT_EQ(thrownMessage([&] { ReadWholeFile(dir.path()); }),
              QStringLiteral("Не удалось прочитать файл %1: это папка, а не файл").arg(dir.path()));
}

} // namespace
} // namespace Rlg
