#include "core/io/wholefile.h"

#include "core/io/json/projectjsonreader.h"
#include "core/io/projectfile/projectfilereader.h"
#include "core/model/catalogue.h"
#include "core/model/project.h"
#include "core/rlgerror.h"
#include "sampleprojects.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace Rlg {
namespace {

QString failure(const std::function<void()> &read)
{
    try {
        read();
    } catch (const RlgError &e) {
        return e.message();
    }
    return QStringLiteral("read");
}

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
        EXPECT_TRUE(failure([&] {
                        read(missing);
                    }).startsWith(QStringLiteral("Не удалось открыть файл %1: ").arg(missing)));
        EXPECT_EQ(failure([&] { read(huge); }), QStringLiteral("Файл %1 слишком велик").arg(huge));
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
    EXPECT_EQ(failure([&] { ReadWholeFile(path, 4); }),
              QStringLiteral("Файл %1 слишком велик").arg(path));
}

} // namespace
} // namespace Rlg
