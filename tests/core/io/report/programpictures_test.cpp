/*
 * Checks the pictures made for a report: a timing diagram for each cycle, then a calendar of the
 * given year. The tests build ProgramPictures from a full project, the year and, in some, a limit
 * on the rows of one picture. The list it returns tells how the diagrams were named, captioned and
 * split. The same list gives the sizes that rendered images and written files must have. Writing
 * is checked through the returned names, the listing stream and the script beside the pictures.
 */
#include "core/io/report/programpictures.h"

#include "core/diagram/timingdiagram.h"
#include "core/io/report/ts_textstream.h"
#include "core/model/catalogue.h"
#include "core/model/project.h"
#include "core/model/tcycle.h"
#include "core/rlgerror.h"
#include "sampleprojects.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Rlg {
namespace {

class ProgramPicturesTest : public testing::Test
{
protected:
    // Declared before the project, whose initialiser reads it: members are built in this order and
    // destroyed in reverse.
    std::unique_ptr<Catalogue> catalogue = sampleCatalogue();
    std::unique_ptr<Project> project = fullProject(*catalogue);
};

TEST_F(ProgramPicturesTest, OneDiagramPerCycleThenTheCalendar)
{
    const ProgramPictures pictures(*project, 2024);
    const std::vector<ProgramPictures::Picture> &list = pictures.pictures();
    // Two cycles and one calendar make three. A wrong count stops the test here, before the
    // unchecked indexing below.
    ASSERT_EQ(list.size(), 3u);
    for (int cycle = 0; cycle < 2; ++cycle) {
        EXPECT_EQ(list[cycle].Name, QStringLiteral("Diagram_%1_0.png").arg(cycle));
        EXPECT_EQ(list[cycle].Caption, TimingDiagram::build(*project, cycle).Title);
        EXPECT_EQ(list[cycle].Cycle, cycle);
        // The bars fit a page.
        EXPECT_LE(list[cycle].Size.width(), 2 * ProgramPictures::BarsWidth);
    }
    EXPECT_EQ(list[2].Name, QStringLiteral("Calendar.png"));
    EXPECT_EQ(list[2].Caption, QStringLiteral("Календарь 2024 года"));
    // The calendar belongs to no cycle, which -1 marks.
    EXPECT_EQ(list[2].Cycle, -1);
    // Painted at any scale on white.
    for (const ProgramPictures::Picture &picture : list) {
        const QImage image = pictures.image(picture, 2);
        // Rounded after scaling: a width of 100.3 is expected as 201 pixels, not as 2 * 100.
        EXPECT_EQ(image.size(), (picture.Size * 2).toSize()) << picture.Name.toStdString();
        EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
    }
}

TEST_F(ProgramPicturesTest, ManyHeadsComeInParts)
{
    const int rows = int(TimingDiagram::build(*project, 0).Rows.size());
    // With at least five rows, a limit of four has to split the diagram.
    ASSERT_GT(rows, 4);
    // Division rounded up: 5 rows give (5 + 3) / 4 = 2 parts, and so do 8.
    const int parts = (rows + 3) / 4;
    const ProgramPictures pictures(*project, 2024, 4);
    const std::vector<ProgramPictures::Picture> &list = pictures.pictures();
    // Both cycles split alike and the calendar stays whole: 2 parts each give 5 pictures.
    ASSERT_EQ(list.size(), size_t(2 * parts + 1));
    const ProgramPictures whole(*project, 2024);
    for (int p = 0; p < parts; ++p) {
        const ProgramPictures::Picture &part = list[size_t(p)];
        EXPECT_EQ(part.Name, QStringLiteral("Diagram_0_%1.png").arg(p));
        EXPECT_EQ(part.FirstRow, 4 * p);
        EXPECT_TRUE(part.Caption.endsWith(QStringLiteral(" (часть %1 из %2)").arg(p + 1).arg(parts)))
            << part.Caption.toStdString();
        // Fewer heads, the same width: a shorter picture.
        EXPECT_LT(part.Size.height(), whole.pictures()[0].Size.height());
        EXPECT_EQ(part.Size.width(), whole.pictures()[0].Size.width());
    }
    // The second cycle follows the last part of the first, and its parts count from zero again.
    EXPECT_EQ(list[size_t(parts)].Name, QStringLiteral("Diagram_1_0.png"));
}

TEST_F(ProgramPicturesTest, FilesAreWrittenAndListed)
{
    project->CycleByIndex(1)->Name = QStringLiteral("It's");
    // A limit of 100 rows keeps each diagram in one part, so the names below can be fixed.
    const ProgramPictures pictures(*project, 2024, 100);
    QTemporaryDir dir;
    QBuffer listing;
    listing.open(QIODevice::WriteOnly);
    QStringList files;
    {
        TS_TextStream help(&listing);
        files = pictures.Write(dir.path(), &help);
        // Close hands the buffered names to the listing before its bytes are compared.
        help.Close();
    }
    QStringList expected;
    QByteArray lines;
    for (const char *name : {"Diagram_0_0.png", "Diagram_1_0.png", "Calendar.png", "Pictures.js"}) {
        expected += QDir(dir.path()).filePath(QString::fromLatin1(name));
        lines += QFile::encodeName(expected.last()) + "\r\n";
    }
    EXPECT_EQ(files, expected);
    EXPECT_EQ(listing.data(), lines);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(QImage(expected[i]).size(), pictures.pictures()[size_t(i)].Size.toSize())
            << expected[i].toStdString();
    }
    QFile script(expected[3]);
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    const QByteArray text = script.readAll();
    const QList<QByteArray> statements = text.split('\n');
    // Three statements, each ended by a line break, split into four pieces, the last one empty.
    ASSERT_EQ(statements.size(), 4);
    EXPECT_TRUE(
        statements[0].startsWith("CycleDiagrams[0] = [new DiagramPicture('Diagram_0_0.png', '"));
    EXPECT_TRUE(statements[1].contains("It\\'s")) << statements[1].toStdString();
    EXPECT_TRUE(statements[2].startsWith("CalendarPicture = new DiagramPicture('Calendar.png', '"));
    EXPECT_TRUE(text.endsWith(");\r\n"));
    EXPECT_TRUE(statements[3].isEmpty());
}

TEST_F(ProgramPicturesTest, AFileThatCannotBeWrittenIsNamed)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing"));
    try {
        // The directory is never created, so the first picture to be written is the one that
        // fails. No listing is asked for.
        ProgramPictures(*project, 2024).Write(missing, nullptr);
        FAIL() << "no error";
    } catch (const RlgError &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("Diagram_0_0.png")))
            << error.message().toStdString();
    }
}

} // namespace
} // namespace Rlg
