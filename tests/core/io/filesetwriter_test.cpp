/*
 * Checks that files are replaced as a whole or left as they were, singly through WriteWholeFile
 * and as a set through FileSetWriter, and that errors carry a reason in Russian. A set is filled
 * with add and takes effect on commit; a writer destroyed before that changes nothing. Besides the
 * bytes, the tests compare listings of the folder with hidden entries included, so a leftover
 * temporary file fails them too.
 */
#include "core/io/filesetwriter.h"

#include "core/io/systemerror.h"
#include "core/rlgerror.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace Rlg {
namespace {

using namespace Qt::StringLiterals;

// The marker text keeps a file that cannot be opened apart from an empty one.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// A failed ASSERT leaves only this helper, not the calling test, which then runs on with the
// failure recorded.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Hidden brings in dot files, and System brings in pipes, which QDir otherwise leaves out. The
// result is sorted by name, so it can be compared with a fixed list.
QStringList everything(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                  | QDir::NoDotAndDotDot);
}

class FileSetWriterTest : public testing::Test
{
protected:
    // A fatal failure here makes the test body be skipped, so no test runs without its folder.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const char *name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir m_dir;
};

TEST_F(FileSetWriterTest, WritesAndReplacesWholeFiles)
{
    WriteWholeFile(path("new.bin"), "new");
    EXPECT_EQ(readFile(path("new.bin")), QByteArray("new"));

    // A longer old file is replaced as a whole and keeps its permissions.
    writeFile(path("old.bin"), QByteArray(5000, 'x'));
    // The mode is set by hand so that it differs from the usual default of a new file; a
    // replacement that did not copy it would show.
    ASSERT_EQ(::chmod(QFile::encodeName(path("old.bin")).constData(), 0640), 0);
    WriteWholeFile(path("old.bin"), "short");
    EXPECT_EQ(readFile(path("old.bin")), QByteArray("short"));
    // Qt reports owner and current user separately. The test owns the file, so 0640 gives read and
    // write for both, plus read for the group: 0x6640 under the mask.
    EXPECT_EQ(QFileInfo(path("old.bin")).permissions() & 0x7777,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser
                  | QFile::ReadGroup);

    // A symbolic link stays a link; its target gets the bytes.
    ASSERT_TRUE(QFile::link(path("old.bin"), path("link.bin")));
    // Renaming a new file onto the link's own path would turn the link into a plain file, so the
    // link has to be followed first.
    WriteWholeFile(path("link.bin"), "through");
    EXPECT_TRUE(QFileInfo(path("link.bin")).isSymLink());
    EXPECT_EQ(readFile(path("old.bin")), QByteArray("through"));

    WriteWholeFile(path("empty.bin"), QByteArray());
    // The size of a missing file is 0 as well; the listing below proves that the empty file was
    // created.
    EXPECT_EQ(QFileInfo(path("empty.bin")).size(), 0);
    EXPECT_EQ(everything(m_dir.path()),
              (QStringList{u"empty.bin"_s, u"link.bin"_s, u"new.bin"_s, u"old.bin"_s}));
}

// A write that fails says why, in the program's words, names the file, and
// leaves the old file byte for byte and nothing else behind.
TEST_F(FileSetWriterTest, FailedWriteKeepsTheOldFile)
{
    const bool root = ::geteuid() == 0;
    const QByteArray old(300, 'o');
    const QByteArray bytes(4000, 'n');
    const struct
    {
        // Each case names a target and a step that makes it unwritable. The step receives the full
        // path of the target, and the reason is the last part of the expected message.
        const char *name;
        const char *file;
        std::function<void(const QString &)> prepare;
        // Set for the cases that rest on permission bits, which do not hold root back.
        bool needsUser;
        const char *reason;
    } cases[] = {
        // A full disk, as far as this process is concerned.
        {"file size limit",
         "full.bin",
         [&](const QString &p) { writeFile(p, old); },
         false,
         "файл больше допустимого размера"},
        {"no folder", "missing/f.bin", [](const QString &) {}, false, "нет такого файла или папки"},
        {"folder",
         "folder",
         [](const QString &p) { QDir().mkdir(p); },
         false,
         "это папка, а не файл"},
        {"pipe",
         "pipe",
         [](const QString &p) { ::mkfifo(QFile::encodeName(p).constData(), 0600); },
         false,
         "это не обычный файл"},
        {"read-only file",
         "readonly.bin",
         [&](const QString &p) {
             // The content goes in before the write permission is taken away; afterwards this open
             // would fail too.
             writeFile(p, old);
             ::chmod(QFile::encodeName(p).constData(), 0444);
         },
         true,
         "нет доступа"},
        {"read-only folder",
         "locked/f.bin",
         [&](const QString &p) {
             const QString folder = QFileInfo(p).path();
             QDir().mkdir(folder);
             // The file has to exist before the folder becomes read-only, because no entry can be
             // added to it after that.
             writeFile(p, old);
             ::chmod(QFile::encodeName(folder).constData(), 0555);
         },
         true,
         "нет доступа"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsUser && root) {
            continue; // root may write anywhere
        }
        const QString target = path(c.file);
        c.prepare(target);
        const QString folder = QFileInfo(target).path();
        // For the missing folder both listings are empty, so the comparison also holds there.
        const QStringList before = everything(folder);
        // Only regular files are read: opening the pipe for reading would block until somebody
        // writes to it.
        const QByteArray content = QFileInfo(target).isFile() ? readFile(target) : QByteArray();
        QString message;
        {
            // The limit lies between the 300 old bytes and the 4000 new ones, so the old file fits
            // and the new one does not. It holds in the other cases too, which must still report
            // their own reason. The inner braces end it before the results are checked.
            FileSizeLimit limit(1024);
            message = thrownMessage([&] { WriteWholeFile(target, bytes); });
        }
        EXPECT_EQ(message,
                  QStringLiteral("Не удалось записать файл %1: %2")
                      .arg(target, QString::fromUtf8(c.reason)));
        EXPECT_EQ(everything(folder), before);
        if (QFileInfo(target).isFile()) {
            EXPECT_EQ(readFile(target), content);
        }
        ::chmod(QFile::encodeName(folder).constData(), 0755);
    }
}

// Every file of a set is written before any is replaced: one that cannot be
// written leaves all of them as they were.
TEST_F(FileSetWriterTest, SetIsReplacedWholeOrNotAtAll)
{
    // The folder b sits between two good files, so one file is added before the bad one and one
    // after it. Both must keep their old text, whether add or commit throws.
    writeFile(path("a"), "old a");
    writeFile(path("c"), "old c");
    ASSERT_TRUE(QDir().mkdir(path("b")));
    EXPECT_EQ(thrownMessage([&] {
                  FileSetWriter files;
                  files.add(path("a"), "new a");
                  files.add(path("b"), "new b");
                  files.add(path("c"), "new c");
                  files.commit();
              }),
              QStringLiteral("Не удалось записать файл %1: это папка, а не файл").arg(path("b")));
    EXPECT_EQ(readFile(path("a")), QByteArray("old a"));
    EXPECT_EQ(readFile(path("c")), QByteArray("old c"));
    EXPECT_EQ(everything(m_dir.path()), (QStringList{u"a"_s, u"b"_s, u"c"_s}));

    // Dropped before commit: nothing changes either.
    {
        FileSetWriter files;
        files.add(path("a"), "new a");
    }
    EXPECT_EQ(readFile(path("a")), QByteArray("old a"));

    FileSetWriter files;
    files.add(path("a"), "new a");
    files.add(path("c"), "new c");
    files.commit();
    // The writer is still alive at this point, so the new contents come from commit and not from
    // its destructor.
    EXPECT_EQ(readFile(path("a")), QByteArray("new a"));
    EXPECT_EQ(readFile(path("c")), QByteArray("new c"));
    EXPECT_EQ(everything(m_dir.path()), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
}

// EACCES and EPERM share one text, and a number without a text of its own is printed in the
// fallback, as 12345 is here.
TEST(SystemErrorText, SaysTheReasonInTheProgramsWords)
{
    const std::pair<int, const char *> cases[] = {
        {ENOSPC, "на диске нет места"},
        {EDQUOT, "превышена дисковая квота"},
        {EFBIG, "файл больше допустимого размера"},
        {EACCES, "нет доступа"},
        {EPERM, "нет доступа"},
        {EROFS, "диск доступен только для чтения"},
        {ENOENT, "нет такого файла или папки"},
        {EIO, "ошибка ввода-вывода"},
        {EISDIR, "это папка, а не файл"},
        // Never the system's "Unknown error".
        {12345, "системная ошибка 12345"},
    };
    for (const auto &[number, text] : cases) {
        EXPECT_EQ(systemErrorText(number), QString::fromUtf8(text)) << number;
    }
}

} // namespace
} // namespace Rlg
