#include "core/io/fileerror.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Rlg {
namespace {

// The user reads why a file failed in Russian, never the C library's English.
TEST(FileError, ReasonsAreInTheProgramsWords)
{
    QTemporaryDir dir;
    QFile missing(dir.filePath(QStringLiteral("нет.RLG")));
    EXPECT_FALSE(missing.open(QIODevice::ReadOnly));
    EXPECT_EQ(FileError::reason(missing), QStringLiteral("нет такого файла или папки"));

    QFile folder(dir.path());
    EXPECT_FALSE(folder.open(QIODevice::ReadOnly));
    EXPECT_EQ(FileError::reason(folder), QStringLiteral("это папка, а не файл"));

    QSaveFile inMissingFolder(dir.filePath(QStringLiteral("нет/a.RLG")));
    EXPECT_FALSE(inMissingFolder.open(QIODevice::WriteOnly));
    EXPECT_EQ(FileError::reason(inMissingFolder), QStringLiteral("нет такого файла или папки"));

    // A text the program does not know ("Unknown error") says what failed.
    const QFile untouched(dir.filePath(QStringLiteral("a")));
    EXPECT_EQ(FileError::reason(untouched), QStringLiteral("ошибка ввода-вывода"));
}

} // namespace
} // namespace Rlg
