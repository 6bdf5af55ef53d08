/*
 * Checks the exact bytes a project turns into, and what stays on disk when a save is refused or
 * fails. Sample projects are changed through the model and then either turned into bytes in memory
 * or saved to a temporary folder. The bytes are compared with the golden files, looked up through
 * the header fields and section offsets, or read back into a project. The tests of failing saves
 * first put the minimal project at the target path, so there is a known earlier file that must
 * survive.
 */
#include "core/io/projectfile/projectfilewriter.h"

#include "core/bytes/crc.h"
#include "core/io/projectfile/projectfilelayout.h"
#include "core/model/catalogue.h"
#include "core/model/plantime.h"
#include "core/model/project.h"
#include "core/model/tcycle.h"
#include "core/model/tdayplan.h"
#include "core/model/tyearplan.h"
#include "core/rlgerror.h"
#include "core/scheme/scheme.h"
#include "core/scheme/tvxarrow.h"
#include "projectfiletestsupport.h"
#include "sampleprojects.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

namespace Rlg {
namespace {

using namespace ProjectFileLayout;

class ProjectFileWriterTest : public testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so no test sees a catalogue another one has
    // used.
    std::unique_ptr<Catalogue> catalogue = sampleCatalogue();
};

// The expected bytes were built by hand from the file layout (see the
// comments in the .hex files); the .RLG files beside them are the same bytes.
TEST_F(ProjectFileWriterTest, WritesTheGoldenFiles)
{
    const std::pair<QString, std::function<std::unique_ptr<Project>(const Catalogue &)>> cases[]
        = {{QStringLiteral("minimal"), minimalProject},
           {QStringLiteral("small"), smallGoldenProject}};
    for (const auto &[name, build] : cases) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray expected = goldenHex(name);
        ASSERT_FALSE(expected.isEmpty());
        // The binary file is checked against its hex twin first, so a mismatch between the two
        // shows up apart from a wrong result of the writer.
        EXPECT_EQ(goldenFile(name), expected);
        const QByteArray written = projectBytes(*build(*catalogue));
        // The sizes must agree before the loop, which indexes expected by the length of written.
        ASSERT_EQ(written.size(), expected.size());
        for (int i = 0; i < written.size(); ++i) {
            ASSERT_EQ(quint8(written[i]), quint8(expected[i])) << "at byte " << i;
        }
    }
}

TEST_F(ProjectFileWriterTest, OptionalFieldsAreZeroWhenAbsent)
{
    // One controller and nothing else: no direction, picture or scheme object, so the three header
    // fields that locate the picture and the scheme must stay 0.
    Project project;
    project.AddController(catalogue->FindModel(1));
    const QByteArray bytes = projectBytes(project);
    EXPECT_TRUE(VerifyCrc(bytes));
    EXPECT_EQ(headerField(bytes, PictureSizeField), 0);
    EXPECT_EQ(headerField(bytes, PictureOffsetField), 0);
    EXPECT_EQ(headerField(bytes, SchemeOffsetField), 0);
    // The year plan section is the last: one entry of 9 bytes, then the CRC.
    EXPECT_EQ(sectionOffset(bytes, Section::YearPlan) + 1 + 9 + 2, bytes.size());
    // Call support off: no call phase is stored.
    EXPECT_EQ(bytes[sectionOffset(bytes, Section::CallPhases)], 0);
}

TEST_F(ProjectFileWriterTest, BackgroundIsWrittenAsItsStoredGifBytes)
{
    auto project = fullProject(*catalogue);
    const QByteArray gif = project->scheme().backgroundGif();
    ASSERT_FALSE(gif.isEmpty());
    const QByteArray bytes = projectBytes(*project);
    const int offset = headerField(bytes, PictureOffsetField);
    // The picture starts right behind the year plan: one count byte, then three entries of 9
    // bytes, each an 8-byte date and a one-byte week plan index.
    EXPECT_EQ(offset, sectionOffset(bytes, Section::YearPlan) + 1 + 9 * 3);
    EXPECT_EQ(headerField(bytes, PictureSizeField), gif.size());
    EXPECT_EQ(bytes.mid(offset, gif.size()), gif);
    EXPECT_EQ(headerField(bytes, SchemeOffsetField), offset + gif.size());
    // The flags are stored low byte first. The shift binds tighter than the or, so the second byte
    // becomes the high one. Comparing the whole word also proves that no other flag is set.
    EXPECT_EQ(quint16(bytes[FlagsField] | bytes[FlagsField + 1] << 8), QuickCallFlag);
    EXPECT_EQ(quint8(bytes[AllRedTimeField]), 5);
}

TEST_F(ProjectFileWriterTest, SchemeObjectsOfNoRowAloneWriteEmptyRows)
{
    auto project = minimalProject(*catalogue);
    // The added arrow belongs to no row. It makes the scheme section appear, but no row's object
    // count includes it.
    project->scheme().addObject(std::make_unique<TvxArrow>());
    const QByteArray bytes = projectBytes(*project);
    const int offset = headerField(bytes, SchemeOffsetField);
    ASSERT_GT(offset, 0);
    // One row: its count, its position and an object count of 0.
    EXPECT_EQ(bytes.mid(offset, 12), leInt32(1) + leInt32(0) + leInt32(0));
    // Three 4-byte numbers and the 2-byte CRC end the file, so nothing of the arrow itself was
    // stored.
    EXPECT_EQ(offset + 12 + 2, bytes.size());
}

TEST_F(ProjectFileWriterTest, NamesAreCutAtFortyBytes)
{
    auto project = minimalProject(*catalogue);
    project->Name = QString(45, u'Ж');
    TCycle *cycle = project->NewCycle();
    cycle->Name = QStringLiteral("1234567890123456789012345678901234567890XYZ");
    const QByteArray bytes = projectBytes(*project);
    // The text is stored in a one-byte Cyrillic encoding where Ж is C6, so 45 letters are cut to
    // 40 bytes and a closing zero fills the field.
    EXPECT_EQ(bytes.mid(NameField, NameFieldSize), QByteArray(40, '\xC6') + '\0');
    const int cycles = sectionOffset(bytes, Section::Cycles);
    // The 1 skips the section's count byte; the first cycle's name follows it.
    EXPECT_EQ(bytes.mid(cycles + 1, NameFieldSize),
              QByteArray("1234567890123456789012345678901234567890") + '\0');

    const auto read = projectFromBytes(bytes, *catalogue);
    EXPECT_EQ(read->Name, QString(40, u'Ж'));
    EXPECT_EQ(read->CycleByIndex(0)->Name.size(), 40);
}

// Lists that do not fit their one-byte count are refused with a message of
// their own instead of a wrong count; nothing is written then.
TEST_F(ProjectFileWriterTest, RefusesWhatTheFileCannotHold)
{
    const struct
    {
        const char *name;
        // Brings a minimal project just to the refused size. The loops test the current count
        // because the project already holds some items.
        std::function<void(Project &)> grow;
        QString mentions;
    } cases[] = {
        {"256 controllers",
         [&](Project &p) {
             while (p.ControllerCount() < 256) {
                 p.AddController(catalogue->FindModel(1));
             }
         },
         QStringLiteral("контроллеров (256")},
        {"256 directions",
         [](Project &p) {
             while (p.DirectionCount() < 256) {
                 p.AddDirection(3);
             }
         },
         QStringLiteral("направлений (256")},
        {"256 conflicting pairs",
         [](Project &p) {
             // 24 heads allow 24 * 23 / 2 = 276 pairs, enough for the 256 needed.
             while (p.DirectionCount() < 24) {
                 p.AddDirection(1);
             }
             // Stops at exactly 256 pairs: rows 0 to 16 give 23 + 22 + ... + 7 = 255, and the last
             // pair is rows 17 and 18.
             for (int a = 0, pairs = 0; a < 24 && pairs < 256; ++a) {
                 for (int b = a + 1; b < 24 && pairs < 256; ++b, ++pairs) {
                     SetConflict(p.HeadAtRow(a), p.HeadAtRow(b), true);
                 }
             }
         },
         QStringLiteral("конфликтующих пар (256")},
        {"256 open heads",
         [](Project &p) {
             // One row of the minimal project and 85 trams of three rows make exactly 256, the
             // number the message must name.
             while (p.RowCount() < 256) {
                 p.AddDirection(4); // a tram: three rows
             }
             for (int row = 0; row < p.RowCount(); ++row) {
                 p.WorkPhases().first()->SetOpen(p.HeadAtRow(row), true);
             }
         },
         QStringLiteral("открытых сигналов в фазе 1 (256")},
        {"256 cycles",
         [](Project &p) {
             while (p.CycleCount() < 256) {
                 p.NewCycle();
             }
         },
         QStringLiteral("циклов (256")},
        {"256 day plans",
         [](Project &p) {
             while (p.DayPlans().Count() < 256) {
                 p.NewDayPlan();
             }
         },
         QStringLiteral("суточных планов (256")},
        {"256 day plan entries",
         [](Project &p) {
             TDayPlan *plan = p.DayPlanByIndex(0);
             for (int i = 1; i < 256; ++i) {
                 plan->AddEntryAfter(i - 1);
                 // Entry i gets minute i, which keeps the times rising; the last one, 255, is
                 // 04:15.
                 plan->SetEntryTime(i, PlanTime::fromMinutes(i));
             }
         },
         QStringLiteral("переключений в суточном плане \"Новый суточный план\" (256")},
        {"256 year plan entries",
         [](Project &p) {
             for (int i = 1; i < 256; ++i) {
                 p.YearPlan()->AddEntryAfter(i - 1);
             }
         },
         QStringLiteral("записей в годовом плане (256")},
        {"a day plan choosing cycle 255",
         [](Project &p) {
             // 255 cycles still fit the count byte, so the refusal must come from the entry's
             // choice. Index 254 is cycle 255 in the message, which counts from one.
             while (p.CycleCount() < 255) {
                 p.NewCycle();
             }
             p.DayPlanByIndex(0)->SetEntryCycle(0, p.CycleByIndex(254));
         },
         QStringLiteral("выбирает цикл 255")},
        // The reader would refuse the file as damaged, losing the project.
        {"13 phases",
         [](Project &p) {
             // 13 is far below what a byte holds: this limit is on the phases themselves.
             while (p.PhaseCount() < 13) {
                 p.AddWorkPhase();
             }
         },
         QStringLiteral("слишком много фаз (13")},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("project.RLG"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto project = minimalProject(*catalogue);
        // Every case starts from a good file at the same path, replacing the one the previous case
        // left.
        WriteProjectFile(*project, path);
        const QByteArray before = goldenFile(QStringLiteral("minimal"));
        c.grow(*project);
        try {
            WriteProjectFile(*project, path);
            ADD_FAILURE() << "written";
        } catch (const RlgError &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Проект не может быть сохранен: ")))
                << e.message().toStdString();
            // The texts to find stop after the number, so the wording behind it is not checked.
            EXPECT_TRUE(e.message().contains(c.mentions)) << e.message().toStdString();
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
    }
}

TEST_F(ProjectFileWriterTest, FailedSaveKeepsThePreviousFileAndReportsTheSystemError)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("project.RLG"));
    WriteProjectFile(*minimalProject(*catalogue), path);
    const QString missing = dir.filePath(QStringLiteral("no-such-folder/project.RLG"));
    try {
        WriteProjectFile(*fullProject(*catalogue), missing);
        ADD_FAILURE() << "written";
    } catch (const RlgError &e) {
        // Only the part up to the path is compared; the system's reason follows it.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Не удалось записать файл ") + missing))
            << e.message().toStdString();
    }

    // A full disk (a file size limit, which binds the superuser too).
    const auto project = fullProject(*catalogue);
    {
        // The limit object lives only in this block, so the checks below run after it is gone.
        FileSizeLimit limit(200);
        EXPECT_EQ(thrownMessage([&] { WriteProjectFile(*project, path); }),
                  QStringLiteral("Не удалось записать файл %1: файл больше допустимого размера")
                      .arg(path));
    }
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), goldenFile(QStringLiteral("minimal")));
    // Hidden files are listed too, so a temporary file left by the failed save would be found.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("project.RLG")});

    // The skip leaves the test here, after the checks above have already run for the superuser as
    // well.
    if (geteuid() == 0) {
        GTEST_SKIP() << "folder permissions do not bind the superuser";
    }
    // Without write permission on the folder no file can be created or renamed in it, though the
    // project file itself stays writable. The save must fail here, so it cannot simply overwrite
    // the old file in place.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_THROW(WriteProjectFile(*fullProject(*catalogue), path), RlgError);
    // Write permission must come back before the test ends, or the temporary folder could not be
    // emptied and removed. The check above is an EXPECT, so this line runs even when that check
    // fails.
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), goldenFile(QStringLiteral("minimal")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("project.RLG")});
}

} // namespace
} // namespace Rlg
