/*
 * Checks how the list of recent files is kept in the [Recent] section of the settings file, and
 * where that file and the catalogue are looked for. The list is saved to an INI in a temporary
 * folder, compared byte by byte and loaded again through a caller-supplied test that decides which
 * paths are still valid. Saving edits the existing file, so foreign sections and old keys outlive
 * it. The ProgramFolder tests show the order in which the program, data and configuration folders
 * are tried.
 */
#include "core/io/profile/settingsfile.h"

#include "core/bytes/cp1251.h"
#include "core/io/programfolder.h"
#include "core/model/recentfiles.h"
#include "core/rlgerror.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Rlg {
namespace {

// A file that cannot be opened gives the same empty result as an empty one; the callers compare
// with non-empty content, so either would fail.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Accepts any path, so lists can be loaded whose files do not exist on the disk.
bool always(const QString &)
{
    return true;
}

TEST(SettingsFile, OldestIsKeyOneNewestIsHighest)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("RLG-3.ini"));
    RecentFiles recent;
    recent.AddRecent(QStringLiteral("/x/old.RLG"));
    recent.AddRecent(QStringLiteral("/x/Перекресток.RLG"));
    SettingsFile::SaveRecent(ini, recent);
    // The newest file gets the highest number and is written first, so a fresh section counts
    // down: 2, then 1. The bytes are Windows-1251.
    EXPECT_EQ(readAll(ini),
              toCp1251(QStringLiteral("[Recent]\r\n2=/x/Перекресток.RLG\r\n1=/x/old.RLG\r\n")));

    RecentFiles loaded;
    SettingsFile::loadRecent(ini, loaded, always);
    EXPECT_EQ(loaded.files(), recent.files());
}

TEST(SettingsFile, KeysAreOnlyWrittenNeverRemoved)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("RLG-3.ini"));
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Other]\r\nkeep=1\r\n[Recent]\r\n1=/a\r\n2=/b\r\n3=/c\r\n");
    file.close();

    // One path against three stored keys: only key 1 is rewritten, while 2 and 3 keep their old
    // paths, as does the other section.
    RecentFiles recent;
    recent.AddRecent(QStringLiteral("/n"));
    SettingsFile::SaveRecent(ini, recent);
    EXPECT_EQ(readAll(ini), QByteArray("[Other]\r\nkeep=1\r\n[Recent]\r\n1=/n\r\n2=/b\r\n3=/c\r\n"));
}

TEST(SettingsFile, FilesThatNoLongerExistAreLeftOut)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("a.RLG"));
    // The temporary QFile creates an empty file and closes it when destroyed at the end of the
    // statement.
    QFile(existing).open(QIODevice::WriteOnly);
    const QString ini = dir.filePath(QStringLiteral("RLG-3.ini"));
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Only key 1 names an existing file. Key 2 points to a missing one, 3 is empty, and 6 is the
    // existing path with an x added. The gap from 3 to 6 and the lower-case section name must not
    // matter.
    file.write(QStringLiteral("[recent]\r\n1=%1\r\n2=%2\r\n3=\r\n6=%1x\r\n")
                   .arg(existing, dir.filePath(QStringLiteral("gone.RLG")))
                   .toUtf8());
    file.close();

    RecentFiles recent;
    SettingsFile::loadRecent(ini, recent, [](const QString &path) {
        return QFileInfo::exists(path);
    });
    EXPECT_EQ(recent.files(), QStringList{existing});

    // A settings file that does not exist is no error; the list just stays empty.
    RecentFiles none;
    SettingsFile::loadRecent(dir.filePath(QStringLiteral("missing.ini")), none, always);
    EXPECT_TRUE(none.files().isEmpty());
}

// Closing the program with the list as it was leaves the file untouched;
// a changed list replaces it.
TEST(SettingsFile, UnchangedListLeavesTheFileAlone)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("RLG-3.ini"));
    RecentFiles recent;
    recent.AddRecent(QStringLiteral("/x/a.RLG"));
    SettingsFile::SaveRecent(ini, recent);
    // A time far in the past makes any rewrite visible at once, without waiting for the clock to
    // move on.
    const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
    {
        // The file must be open for setFileTime(), and the inner block closes it before the next
        // save touches it.
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }

    SettingsFile::SaveRecent(ini, recent);
    EXPECT_EQ(QFileInfo(ini).lastModified().toUTC(), old);

    recent.AddRecent(QStringLiteral("/x/b.RLG"));
    SettingsFile::SaveRecent(ini, recent);
    EXPECT_NE(QFileInfo(ini).lastModified().toUTC(), old);
    // Here 1 stands before 2, unlike in a fresh file: the existing key keeps its line and the new
    // one is added after it.
    EXPECT_EQ(readAll(ini), QByteArray("[Recent]\r\n1=/x/a.RLG\r\n2=/x/b.RLG\r\n"));

    // Nothing to keep: no file is made.
    const QString none = dir.filePath(QStringLiteral("none.ini"));
    SettingsFile::SaveRecent(none, RecentFiles());
    EXPECT_FALSE(QFileInfo::exists(none));
}

// A path the single-byte file cannot hold as it stands goes in as a file URL
// (ASCII, UTF-8 percent-encoded); every other path keeps its plain form.
TEST(SettingsFile, PathsWindows1251CannotHoldComeBackWhole)
{
    // The sign № exists in Windows-1251, so that path stays plain. Greek and Chinese letters do
    // not. A trailing blank would be trimmed on reading and a line break would end the value
    // early, so both take the URL form too. Within a URL the # must become %23, or it would start
    // a fragment.
    const struct
    {
        const char *name;
        QString path;
        QByteArray stored;
    } cases[] = {
        {"Russian", QStringLiteral("/x/Перекресток №1.RLG"), toCp1251(u"/x/Перекресток №1.RLG")},
        {"Greek", QStringLiteral("/x/Αθήνα.RLG"), "file:///x/%CE%91%CE%B8%CE%AE%CE%BD%CE%B1.RLG"},
        {"Chinese and a hash",
         QStringLiteral("/x/路口 #2.RLG"),
         "file:///x/%E8%B7%AF%E5%8F%A3%20%232.RLG"},
        {"trailing blank", QStringLiteral("/x/a.RLG "), "file:///x/a.RLG%20"},
        {"line break", QStringLiteral("/x/a\nb.RLG"), "file:///x/a%0Ab.RLG"},
    };
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("RLG-3.ini"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new list for each case but the same file: key 1 is overwritten each time, so the file
        // always holds a single entry.
        RecentFiles recent;
        recent.AddRecent(c.path);
        SettingsFile::SaveRecent(ini, recent);
        EXPECT_EQ(readAll(ini), QByteArray("[Recent]\r\n1=") + c.stored + "\r\n");
        RecentFiles loaded;
        SettingsFile::loadRecent(ini, loaded, always);
        EXPECT_EQ(loaded.files(), QStringList{c.path});
    }
    // A damaged URL is no recent file.
    EXPECT_EQ(SettingsFile::pathFromStored(QStringLiteral("file:///a%zz")), QString());
}

TEST(SettingsFile, UnwritableFileIsAnError)
{
    QTemporaryDir dir;
    RecentFiles recent;
    recent.AddRecent(QStringLiteral("/a"));
    // A folder stands where the file should be.
    const QString ini = dir.filePath(QStringLiteral("RLG-3.ini"));
    // A folder of that name defeats opening the file for writing even for a user whom file
    // permissions do not stop.
    QDir().mkpath(ini);
    EXPECT_THROW(SettingsFile::SaveRecent(ini, recent), RlgError);
}

TEST(ProgramFolder, LooksBesideTheProgramFirst)
{
    QTemporaryDir program, data, config;
    const QString name = QStringLiteral("RLG-3.cfg");
    const ProgramFolder folder(program.path(), {data.path()}, config.path());
    // When the file is nowhere, find() still returns a path, the one beside the program.
    EXPECT_FALSE(folder.exists(name));
    EXPECT_EQ(folder.find(name), QDir(program.path()).filePath(name));

    QFile(QDir(data.path()).filePath(name)).open(QIODevice::WriteOnly);
    EXPECT_EQ(folder.find(name), QDir(data.path()).filePath(name));
    QFile(QDir(program.path()).filePath(name)).open(QIODevice::WriteOnly);
    // The copy in the data folder is still there, so this shows precedence and not mere presence.
    EXPECT_EQ(folder.find(name), QDir(program.path()).filePath(name));
}

TEST(ProgramFolder, SettingsGoBesideTheProgramWhenWritable)
{
    QTemporaryDir program, config;
    const QString ini = QStringLiteral("RLG-3.ini");
    EXPECT_EQ(ProgramFolder(program.path(), {}, config.path()).settingsPath(ini),
              QDir(program.path()).filePath(ini));
    // A program folder that does not exist counts as not writable, and the settings go to the
    // configuration folder.
    const QString missing = program.filePath(QStringLiteral("no-such-folder"));
    EXPECT_EQ(ProgramFolder(missing, {}, config.path()).settingsPath(ini),
              QDir(config.path()).filePath(ini));
}

} // namespace
} // namespace Rlg
