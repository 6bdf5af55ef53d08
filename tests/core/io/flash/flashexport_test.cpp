/*
 * Checks how the controller images of a project become files on disk: the file names, the padding
 * to 1024 bytes, and what a save leaves in the folder when it succeeds or fails. The first tests
 * call the naming and padding functions directly. The others share a fixture with a temporary
 * folder, put old files there, call saveFlashFiles and then compare both the results and the
 * folder. A save ends in one of three ways: written files, a TooLarge outcome that leaves no file
 * of the set, or a thrown RlgError that leaves the old files as they were.
 */
#include "core/io/flash/flashexport.h"

#include "core/io/flash/flashimagebuilder.h"
#include "core/model/project.h"
#include "core/model/tdayplan.h"
#include "core/rlgerror.h"
#include "flashtestsupport.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Rlg {
namespace {

using Outcome = FlashExport::Outcome;

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file reads as empty, so a comparison with real contents fails
    // instead of passing by chance.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT returns from this helper only; the calling test is marked as failed but runs on.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The data reaches the disk when the QFile is destroyed at the end of the helper, so callers
    // can read the file right after the call.
    file.write(data);
}

// Only a suffix in the last path component is replaced by .k and the index: the dot in the folder
// v1.2 is no suffix, and cross.final.k0 keeps its .final.
TEST(FlashExportTest, FlashFileNames)
{
    const struct
    {
        const char *chosen;
        int index;
        const char *expected;
    } cases[] = {
        {"/data/cross.k0", 0, "/data/cross.k0"},
        {"/data/cross.k0", 2, "/data/cross.k2"},
        {"/data/cross", 1, "/data/cross.k1"},
        {"/data/cross.RLG", 11, "/data/cross.k11"},
        {"/data/v1.2/cross.final.k0", 3, "/data/v1.2/cross.final.k3"},
        {"/data/v1.2/cross", 0, "/data/v1.2/cross.k0"},
        {"cross.k0", 1, "cross.k1"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(FlashExport::flashFileName(QString::fromUtf8(c.chosen), c.index),
                  QString::fromUtf8(c.expected))
            << c.chosen << " " << c.index;
    }
}

TEST(FlashExportTest, FlashFileContents)
{
    const QByteArray image = goldenFlashImage(QStringLiteral("two_phases"));
    const QByteArray contents = FlashExport::flashFileContents(image);
    // Fatal, because first() and sliced() below need at least image.size() bytes.
    ASSERT_EQ(contents.size(), 1024);
    EXPECT_EQ(contents.first(image.size()), image);
    EXPECT_EQ(contents.sliced(image.size()), QByteArray(1024 - image.size(), '\0'));
    // Exactly 1024 bytes is still allowed and gets no padding; one byte more throws.
    EXPECT_EQ(FlashExport::flashFileContents(QByteArray(1024, 'x')), QByteArray(1024, 'x'));
    try {
        FlashExport::flashFileContents(QByteArray(1025, 'x'));
        // Without this line a call that does not throw would pass unnoticed.
        ADD_FAILURE() << "1025 bytes accepted";
    } catch (const RlgError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Размер данных слишком велик!"));
    }
}

// The golden flash file is the golden image padded to 1024 bytes.
TEST(FlashExportTest, GoldenFlashFile)
{
    const QByteArray file = readFile(
        goldenFlashPath(QStringLiteral("one_phase"), QStringLiteral("image.k0")));
    EXPECT_EQ(file, FlashExport::flashFileContents(goldenFlashImage(QStringLiteral("one_phase"))));
}

class FlashFilesTest : public testing::Test
{
protected:
    // A fatal failure here keeps the test body from running without a folder.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // The two-phase project with three controllers.
    CatalogueProject threeControllers() const
    {
        CatalogueProject p = goldenFlashProject(QStringLiteral("two_phases"));
        // Both added controllers take the model of the first one, so the project ends up with
        // controllers 0, 1 and 2.
        p.project->AddController(p.project->Controller(0)->Model());
        p.project->AddController(p.project->Controller(0)->Model());
        return p;
    }

    QTemporaryDir m_dir;
};

TEST_F(FlashFilesTest, WritesOneFileOfExactly1024BytesPerController)
{
    const CatalogueProject p = threeControllers();
    // An older, longer file of the same name is replaced as a whole.
    writeFile(path(QStringLiteral("cross.k1")), QByteArray(3000, 'x'));
    const auto results = FlashExport::saveFlashFiles(*p.project, path(QStringLiteral("cross.k0")));
    ASSERT_EQ(results.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(results[size_t(i)].controllerIndex, i);
        EXPECT_EQ(results[size_t(i)].outcome, Outcome::Written);
        const QString name = path(QStringLiteral("cross.k%1").arg(i));
        EXPECT_EQ(results[size_t(i)].fileName, name);
        const QByteArray file = readFile(name);
        ASSERT_EQ(file.size(), 1024);
        const QByteArray image = FlashImageBuilder::BuildFlashImage(*p.project, i);
        EXPECT_EQ(file, FlashExport::flashFileContents(image));
        EXPECT_TRUE(isSoundImage(file.first(image.size())));
        // Byte 17 holds the controller index, which tells the images of one project apart.
        EXPECT_EQ(quint8(file[17]), i);
    }
    // Beside the controller index and count (and so the checksums) the first
    // file holds the golden two-phase image.
    const QByteArray golden = goldenFlashImage(QStringLiteral("two_phases"));
    const QByteArray first = readFile(path(QStringLiteral("cross.k0")));
    // The comparison leaves out bytes 17 and 18 (index and count), 38 and 39, and the last two: a
    // slice from 40 of size - 42 bytes ends at size - 2.
    EXPECT_EQ(first.first(17), golden.first(17));
    EXPECT_EQ(quint8(first[18]), 3);
    EXPECT_EQ(first.sliced(19, 19), golden.sliced(19, 19));
    EXPECT_EQ(first.sliced(40, golden.size() - 42), golden.sliced(40, golden.size() - 42));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), 3);
}

// An image above 1024 bytes is refused for every controller (all images of a
// project have the same size), and no file of that name is left behind.
TEST_F(FlashFilesTest, TooLargeImageLeavesNoFile)
{
    const CatalogueProject p = threeControllers();
    while (FlashImageBuilder::imageSize(*p.project) <= 1024) {
        p.project->NewDayPlan();
    }
    // Pins the size to one byte over the limit, so the refusal is tested right at the boundary.
    ASSERT_EQ(FlashImageBuilder::imageSize(*p.project), 1025);
    // This old file has a valid size, yet it must go too, since it belongs to the set that was
    // refused.
    writeFile(path(QStringLiteral("cross.k1")), QByteArray(1024, 'x'));
    const auto results = FlashExport::saveFlashFiles(*p.project, path(QStringLiteral("cross.k0")));
    ASSERT_EQ(results.size(), 3u);
    for (const auto &result : results) {
        EXPECT_EQ(result.outcome, Outcome::TooLarge);
        EXPECT_FALSE(QFile::exists(result.fileName)) << result.fileName.toStdString();
    }
    EXPECT_EQ(FlashExport::tooLargeMessage(), QStringLiteral("Размер данных слишком велик!"));
    EXPECT_EQ(FlashExport::writeErrorCaption(), QStringLiteral("Ошибка записи"));
}

// A day plan record longer than its length byte: small enough for a file,
// but refused all the same.
TEST_F(FlashFilesTest, UnreadableRecordIsTooLarge)
{
    const CatalogueProject p = goldenFlashProject(QStringLiteral("one_phase"));
    TDayPlan *plan = p.project->DayPlanByIndex(0);
    // Appends at the end until the plan refuses, then inserts two more entries near the start; the
    // count of 85 below confirms the total.
    while (plan->AddEntryAfter(plan->ItemCount() - 1)) {
    }
    plan->AddEntryAfter(0);
    plan->AddEntryAfter(1);
    ASSERT_EQ(plan->ItemCount(), 85);
    // Rules out the file limit as the cause, so TooLarge can only come from the record itself.
    ASSERT_LE(FlashImageBuilder::imageSize(*p.project), 1024);
    const auto results = FlashExport::saveFlashFiles(*p.project, path(QStringLiteral("x.k0")));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].outcome, Outcome::TooLarge);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("x.k0"))));
}

TEST_F(FlashFilesTest, MoreThanTwelvePhasesTouchesNoFile)
{
    const CatalogueProject p = threeControllers();
    while (p.project->PhaseCount() <= 12) {
        p.project->AddWorkPhase();
    }
    writeFile(path(QStringLiteral("cross.k0")), QByteArray(1024, 'x'));
    // Too many phases is an exception for the whole call, not an outcome per controller, and it
    // comes before any file is changed.
    EXPECT_THROW(FlashExport::saveFlashFiles(*p.project, path(QStringLiteral("cross.k0"))),
                 RlgError);
    EXPECT_EQ(readFile(path(QStringLiteral("cross.k0"))), QByteArray(1024, 'x'));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("cross.k1"))));
}

// The files of a project are one set: when one cannot be written, none is
// replaced, and nothing else is left in the folder.
TEST_F(FlashFilesTest, OneFileThatCannotBeWrittenKeepsTheWholeOldSet)
{
    const CatalogueProject p = threeControllers();
    writeFile(path(QStringLiteral("cross.k0")), QByteArray(1024, 'a'));
    writeFile(path(QStringLiteral("cross.k2")), QByteArray(1024, 'c'));
    // A folder in the place of the second file blocks it, while the first and third could be
    // written. That cross.k0 keeps its old bytes shows that nothing is replaced before the whole
    // set is ready.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("cross.k1")));
    const QString chosen = path(QStringLiteral("cross.k0"));
    const auto save = [&] {
        FlashExport::saveFlashFiles(*p.project, chosen);
    };
    EXPECT_EQ(thrownMessage(save),
              QStringLiteral("Не удалось записать файл %1: это папка, а не файл")
                  .arg(path(QStringLiteral("cross.k1"))));
    EXPECT_EQ(readFile(chosen), QByteArray(1024, 'a'));
    EXPECT_EQ(readFile(path(QStringLiteral("cross.k2"))), QByteArray(1024, 'c'));
    // Hidden entries are counted too, so a leftover temporary file would show up beside the two
    // old files and the folder.
    const QDir::Filters all = QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot;
    EXPECT_EQ(QDir(m_dir.path()).entryList(all).size(), 3);

    // A full disk: the same, and the system's reason in the program's words.
    ASSERT_TRUE(QDir(m_dir.path()).rmdir(QStringLiteral("cross.k1")));
    QString full;
    {
        // The limit of 1000 bytes is below the 1024 of a file, so the first file already fails and
        // the message names it. The block ends the limit before the checks.
        FileSizeLimit limit(1000);
        full = thrownMessage(save);
    }
    EXPECT_EQ(full,
              QStringLiteral("Не удалось записать файл %1: файл больше допустимого размера")
                  .arg(chosen));
    EXPECT_EQ(readFile(chosen), QByteArray(1024, 'a'));
    EXPECT_EQ(QDir(m_dir.path()).entryList(all).size(), 2);

    EXPECT_THROW(FlashExport::saveFlashFiles(*p.project, path(QStringLiteral("missing/cross.k0"))),
                 RlgError);
}

// Files of the same name with an index this project does not have, left by
// an earlier, larger project, go; other files stay.
TEST_F(FlashFilesTest, StaleFilesOfALargerProjectAreRemoved)
{
    const CatalogueProject p = threeControllers();
    // Near misses that must stay: a leading zero, a further suffix, another letter case, another
    // base name and a suffix without a number.
    const QStringList kept = {QStringLiteral("cross.k03"),
                              QStringLiteral("cross.k3.bak"),
                              QStringLiteral("Cross.k3"),
                              QStringLiteral("other.k3"),
                              QStringLiteral("cross.kx")};
    // With three controllers, 3 is the first index out of range. The last name has a number too
    // big for a 32-bit int and must still count as stale.
    for (const QString &name : kept
                                   + QStringList{QStringLiteral("cross.k3"),
                                                 QStringLiteral("cross.k11"),
                                                 QStringLiteral("cross.k99999999999")}) {
        writeFile(path(name), QByteArray(1024, 'x'));
    }
    const auto present = [this] {
        QStringList names = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
        // Both lists are sorted by the same QStringList rule, since the order of entryList may
        // differ from it.
        names.sort();
        return names;
    };
    FlashExport::saveFlashFiles(*p.project, path(QStringLiteral("cross.k0")));
    QStringList expected = kept
                           + QStringList{QStringLiteral("cross.k0"),
                                         QStringLiteral("cross.k1"),
                                         QStringLiteral("cross.k2")};
    expected.sort();
    EXPECT_EQ(present(), expected);

    // An image too large for a file leaves no file of the set at all.
    writeFile(path(QStringLiteral("cross.k5")), QByteArray(1024, 'x'));
    while (FlashImageBuilder::imageSize(*p.project) <= 1024) {
        p.project->NewDayPlan();
    }
    FlashExport::saveFlashFiles(*p.project, path(QStringLiteral("cross.k0")));
    // The files cross.k0 to cross.k2 from the first save must be gone as well, not just the stale
    // cross.k5.
    QStringList onlyKept = kept;
    onlyKept.sort();
    EXPECT_EQ(present(), onlyKept);
}

} // namespace
} // namespace Rlg
