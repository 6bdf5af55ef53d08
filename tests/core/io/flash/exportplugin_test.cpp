/*
 * Checks handing a controller's flash image to an export library that is loaded from the program's
 * folder. ExportPlugin locates the library, and exportImage takes a function that builds the
 * image, so that nothing is built when the library cannot be used. FlashExport::exportController
 * joins the two for a project. The sample library answers by writing files, and the tests read
 * those back from a temporary folder.
 */
#include "core/io/flash/exportplugin.h"

#include "core/io/flash/flashexport.h"
#include "core/io/flash/flashimagebuilder.h"
#include "core/io/programfolder.h"
#include "core/model/project.h"
#include "core/model/tdayplan.h"
#include "core/rlgerror.h"
#include "flashtestsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Rlg {
namespace {

// The sample plug-in writes what it receives into RLG_EXPORT_DIR.
class ExportPluginTest : public testing::Test
{
protected:
    // The variable has to be set before an export runs, since it is the only way the library
    // learns where to write.
    void SetUp() override
    {
        ASSERT_TRUE(m_programDir.isValid() && m_exportDir.isValid() && m_otherDir.isValid());
        qputenv("RLG_EXPORT_DIR", QFile::encodeName(m_exportDir.path()));
    }
    // The environment belongs to the whole process, so it is cleared for the tests that follow.
    void TearDown() override { qunsetenv("RLG_EXPORT_DIR"); }

    // Copies the library under the file name that ExportPlugin looks for. QFile::copy does not
    // overwrite, so an older file there has to be removed first.
    static void install(const QString &library, const QString &folder)
    {
        ASSERT_TRUE(QFile::copy(library, QDir(folder).filePath(ExportPlugin::libraryFileName())))
            << library.toStdString();
    }

    QStringList exported() const { return QDir(m_exportDir.path()).entryList(QDir::Files); }
    QByteArray exportedFile(const QString &name) const
    {
        QFile file(QDir(m_exportDir.path()).filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    ExportPlugin plugin() const { return ExportPlugin(m_programDir.path()); }

    // Counts the images asked for; the plug-in must not ask without need.
    std::function<QByteArray()> countingBuild(int &calls) const
    {
        // The counter is captured by reference and must outlive the returned function.
        return [&calls] {
            ++calls;
            return QByteArray("image");
        };
    }

    QTemporaryDir m_programDir;
    QTemporaryDir m_exportDir;
    QTemporaryDir m_otherDir;
};

TEST_F(ExportPluginTest, HandsOneControllersImageToThePlugin)
{
    install(QStringLiteral(EXPORT_PLUGIN), m_programDir.path());
    CatalogueProject p = goldenFlashProject(QStringLiteral("tram"));
    // One more controller makes sure that index 1 exists. The file name below then tells which
    // controller was exported.
    p.project->AddController(p.project->Controller(0)->Model());
    EXPECT_TRUE(plugin().exists());
    EXPECT_EQ(plugin().libraryPath(),
              QDir(m_programDir.path()).filePath(QStringLiteral("DataExp.so")));

    EXPECT_TRUE(FlashExport::exportController(*p.project, 1, plugin()));
    EXPECT_EQ(exported(), QStringList{QStringLiteral("DataExp-1.bin")});
    const QByteArray received = exportedFile(QStringLiteral("DataExp-1.bin"));
    // The image is built a second time for the comparison, so building must give the same bytes
    // for an unchanged project.
    EXPECT_EQ(received, FlashImageBuilder::BuildFlashImage(*p.project, 1));
    EXPECT_TRUE(isSoundImage(received));

    // The library was unloaded after the call and loads again.
    EXPECT_TRUE(FlashExport::exportController(*p.project, 0, plugin()));
    EXPECT_EQ(exportedFile(QStringLiteral("DataExp-0.bin")),
              FlashImageBuilder::BuildFlashImage(*p.project, 0));
}

// Installed, the plug-in lies in a folder of its own; one beside the program
// comes first.
TEST_F(ExportPluginTest, FoundBesideTheProgramThenInTheInstalledFolder)
{
    const ProgramFolder folder(m_programDir.path(), {m_otherDir.path()}, QString());
    const QString installed = QDir(m_otherDir.path()).filePath(ExportPlugin::libraryFileName());
    const QString beside = QDir(m_programDir.path()).filePath(ExportPlugin::libraryFileName());
    EXPECT_FALSE(ExportPlugin::inProgramFolder(folder).exists());

    install(QStringLiteral(EXPORT_PLUGIN), m_otherDir.path());
    EXPECT_TRUE(ExportPlugin::inProgramFolder(folder).exists());
    EXPECT_EQ(ExportPlugin::inProgramFolder(folder).libraryPath(), installed);

    // With the library now in both folders, the one beside the program has to win.
    install(QStringLiteral(EXPORT_PLUGIN), m_programDir.path());
    EXPECT_EQ(ExportPlugin::inProgramFolder(folder).libraryPath(), beside);
}

TEST_F(ExportPluginTest, WithoutUsablePluginNothingHappens)
{
    // All the cases below share this counter, so one check at the end covers them.
    int calls = 0;
    // None at all.
    EXPECT_FALSE(plugin().exists());
    EXPECT_FALSE(plugin().exportImage(countingBuild(calls)));
    EXPECT_FALSE(ExportPlugin(QString()).exportImage(countingBuild(calls)));

    // Only in the current folder: never looked for there.
    install(QStringLiteral(EXPORT_PLUGIN), m_otherDir.path());
    // The current folder is shared by the whole process. Only EXPECT checks stand between changing
    // and restoring it, so a failed check cannot skip the restoring.
    const QString current = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_otherDir.path()));
    EXPECT_FALSE(plugin().exportImage(countingBuild(calls)));
    QDir::setCurrent(current);

    // A file that is no library.
    QFile junk(QDir(m_programDir.path()).filePath(ExportPlugin::libraryFileName()));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a library");
    junk.close();
    // exists() looks only for the file; whether it loads comes out in exportImage.
    EXPECT_TRUE(plugin().exists());
    EXPECT_FALSE(plugin().exportImage(countingBuild(calls)));

    // A library without the entry point.
    ASSERT_TRUE(junk.remove());
    install(QStringLiteral(NO_ENTRY_PLUGIN), m_programDir.path());
    EXPECT_FALSE(plugin().exportImage(countingBuild(calls)));

    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(exported().isEmpty());
}

TEST_F(ExportPluginTest, FailedBuildHandsNothingOver)
{
    install(QStringLiteral(EXPORT_PLUGIN), m_programDir.path());
    // The library is usable here, so the build function does get called, and its exception must
    // reach the caller. The return type is spelled out because a body that only throws would be
    // deduced as void.
    EXPECT_THROW(plugin().exportImage([]() -> QByteArray { throw RlgError(QStringLiteral("x")); }),
                 RlgError);
    EXPECT_TRUE(exported().isEmpty());

    // An image beyond 16-bit offsets is refused on this path too.
    const CatalogueProject p = goldenFlashProject(QStringLiteral("one_phase"));
    // 65535 is the largest 16-bit offset, so the project grows until its image has at least 65536
    // bytes. The inner loop appends after the last entry until the plan takes no more; then the
    // outer loop adds another plan.
    while (FlashImageBuilder::imageSize(*p.project) < 65536) {
        TDayPlan *plan = p.project->NewDayPlan();
        while (plan->AddEntryAfter(plan->ItemCount() - 1)) {
        }
    }
    // A plain try block is used because the message is checked along with the type.
    try {
        FlashExport::exportController(*p.project, 0, plugin());
        ADD_FAILURE() << "no error";
    } catch (const RlgError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Размер данных слишком велик!"));
    }
    EXPECT_TRUE(exported().isEmpty());
}

} // namespace
} // namespace Rlg
