/*
 * Checks the export through a separate host process, where a library that crashes, throws, exits
 * or hangs ends in a Result and a message while the test program runs on. An ExportProcess is made
 * from an ExportPlugin that names the library's folder and the host. run waits for the outcome,
 * while start returns at once and the finished signal arrives through the event loop. One object
 * can serve several exports in turn.
 */
#include "core/io/flash/exportprocess.h"

#include "core/io/flash/flashexport.h"
#include "core/io/flash/flashimagebuilder.h"
#include "core/io/programfolder.h"
#include "core/model/project.h"
#include "core/model/tdayplan.h"
#include "core/rlgerror.h"
#include "flashtestsupport.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace Rlg {
namespace {

using namespace Qt::StringLiterals;
using Result = ExportProcess::Result;

// The sample plug-in writes what it receives into RLG_EXPORT_DIR; the
// hostile one misbehaves as RLG_HOSTILE says.
class ExportProcessTest : public testing::Test
{
protected:
    // These variables are meant for the library inside the host, which inherits the environment of
    // the test program. They must be set before the host is started.
    void SetUp() override
    {
        ASSERT_TRUE(m_programDir.isValid() && m_exportDir.isValid() && m_otherDir.isValid());
        qputenv("RLG_EXPORT_DIR", QFile::encodeName(m_exportDir.path()));
    }
    // RLG_HOSTILE is cleared here as well, so that a test that sets it does not steer the next
    // one.
    void TearDown() override
    {
        qunsetenv("RLG_EXPORT_DIR");
        qunsetenv("RLG_HOSTILE");
    }

    // Removes the old library first, because QFile::copy refuses to overwrite; a test can thus
    // swap one library for another.
    static void install(const QString &library, const QString &folder)
    {
        const QString target = QDir(folder).filePath(ExportPlugin::libraryFileName());
        QFile::remove(target);
        ASSERT_TRUE(QFile::copy(library, target)) << library.toStdString();
    }

    QStringList exported() const { return QDir(m_exportDir.path()).entryList(QDir::Files); }
    QByteArray exportedFile(const QString &name) const
    {
        QFile file(QDir(m_exportDir.path()).filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The second argument is the host program that loads the library in place of the test program.
    ExportPlugin plugin() const
    {
        return ExportPlugin(m_programDir.path(), QStringLiteral(EXPORT_HOST));
    }

    QTemporaryDir m_programDir;
    QTemporaryDir m_exportDir;
    QTemporaryDir m_otherDir;
};

TEST_F(ExportProcessTest, HandsOneControllersImageToThePlugin)
{
    install(QStringLiteral(EXPORT_PLUGIN), m_programDir.path());
    CatalogueProject p = goldenFlashProject(QStringLiteral("tram"));
    // One more controller makes sure that index 1 exists, and the name of the exported file shows
    // which index was used.
    p.project->AddController(p.project->Controller(0)->Model());
    EXPECT_TRUE(plugin().exists());
    EXPECT_EQ(plugin().libraryPath(),
              QDir(m_programDir.path()).filePath(QStringLiteral("DataExp.so")));

    ExportProcess process(plugin());
    EXPECT_EQ(FlashExport::exportController(*p.project, 1, process), Result::Exported);
    // After a success the message is empty.
    EXPECT_EQ(process.errorMessage(), QString());
    EXPECT_EQ(exported(), QStringList{QStringLiteral("DataExp-1.bin")});
    const QByteArray received = exportedFile(QStringLiteral("DataExp-1.bin"));
    EXPECT_EQ(received, FlashImageBuilder::BuildFlashImage(*p.project, 1));
    EXPECT_TRUE(isSoundImage(received));

    // One process serves one export after another.
    EXPECT_EQ(FlashExport::exportController(*p.project, 0, process), Result::Exported);
    EXPECT_EQ(exportedFile(QStringLiteral("DataExp-0.bin")),
              FlashImageBuilder::BuildFlashImage(*p.project, 0));
}

// Whatever the plug-in does, the export ends with a result and a message
// that names the library; the test program itself lives on.
TEST_F(ExportProcessTest, MisbehavingPluginsEndInAnError)
{
    // The path is known even while no library is installed, so it can be worked out once and also
    // serves the case where the file is missing.
    const QString library = QDir::toNativeSeparators(plugin().libraryPath());
    const struct
    {
        const char *name;
        const char *library; // installed as DataExp.so; null: none
        // Goes into RLG_HOSTILE; it is empty where the library's behaviour is not the point.
        const char *hostile;
        Result result;
        QString message;
    } cases[] = {
        {"none", nullptr, "", Result::NoLibrary, u"Модуль экспорта %1 не найден"_s},
        {"no library", "junk", "", Result::NotLoadable, u"Модуль экспорта %1 не загружается"_s},
        {"no entry point",
         NO_ENTRY_PLUGIN,
         "",
         Result::NoEntryPoint,
         u"В модуле экспорта %1 нет функции ExportData"_s},
        {"crash",
         HOSTILE_PLUGIN,
         "crash",
         Result::Crashed,
         u"Модуль экспорта %1 завершился аварийно"_s},
        {"throw",
         HOSTILE_PLUGIN,
         "throw",
         Result::Threw,
         u"Функция ExportData модуля экспорта %1 завершилась исключением"_s},
        // Printing the host's answer and ending the process is no success.
        {"exit",
         HOSTILE_PLUGIN,
         "exit",
         Result::Stopped,
         u"Модуль экспорта %1 завершил программу экспорта (код 0), не закончив запись"_s},
        {"hang",
         HOSTILE_PLUGIN,
         "hang",
         Result::TimedOut,
         u"Модуль экспорта %1 не закончил запись за 0.2 с и остановлен"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears away the library of the previous case, so that the first branch can write its own
        // file and a null entry really means none.
        QFile::remove(plugin().libraryPath());
        // The word junk is a marker and not a path. The view compares the characters, whereas ==
        // on two char pointers would compare addresses. The null entry has to be ruled out first.
        if (c.library && QByteArrayView(c.library) == "junk") {
            QFile junk(plugin().libraryPath());
            ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
            junk.write("not a library");
        } else if (c.library) {
            install(QString::fromUtf8(c.library), m_programDir.path());
        }
        // Set anew in each round, before the host starts, so that no mode is carried over from the
        // case before.
        qputenv("RLG_HOSTILE", c.hostile);
        ExportProcess process(plugin());
        // 200 ms appears as 0.2 s in the message of the hanging case. The limit holds for the
        // other cases too, so they have to end within it.
        process.setTimeout(200);
        EXPECT_EQ(process.run(QByteArray("image")), c.result);
        EXPECT_EQ(process.errorMessage(), c.message.arg(library));
        // Once run has returned, no export may be left going, not even after a hang.
        EXPECT_FALSE(process.isRunning());
    }
    // None of the cases may deliver an image, so a single check after the loop is enough.
    EXPECT_TRUE(exported().isEmpty());
}

TEST_F(ExportProcessTest, LooksOnlyInTheProgramFolder)
{
    // Only in the current folder: never looked for there.
    install(QStringLiteral(EXPORT_PLUGIN), m_otherDir.path());
    // The current folder is shared by the whole process. The checks before it is restored are all
    // EXPECT, which do not leave the test early.
    const QString current = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_otherDir.path()));
    ExportProcess process(plugin());
    EXPECT_EQ(process.run(QByteArray("image")), Result::NoLibrary);
    // The current folder still holds a library here. An empty program folder must not be taken as
    // a relative path, which would find that one.
    EXPECT_EQ(ExportProcess(ExportPlugin(QString(), QStringLiteral(EXPORT_HOST)))
                  .run(QByteArray("image")),
              Result::NoLibrary);
    QDir::setCurrent(current);

    // Without the host nothing is loaded in the program's own process.
    install(QStringLiteral(EXPORT_PLUGIN), m_programDir.path());
    // The library is in place and only the host is missing, so the result has to differ from
    // NoLibrary.
    ExportProcess hostless(
        ExportPlugin(m_programDir.path(), m_otherDir.filePath(QStringLiteral("missing-host"))));
    EXPECT_EQ(hostless.run(QByteArray("image")), Result::HostMissing);
    // Only the beginning is compared; the rest of the message is left open.
    EXPECT_TRUE(hostless.errorMessage().startsWith(u"Не удалось запустить программу экспорта "_s));
    // The empty folder shows that the library was not loaded in the test program instead.
    EXPECT_TRUE(exported().isEmpty());
}

// The window's way: start, let the event loop run, stop it on request.
TEST_F(ExportProcessTest, RunningExportCanBeAborted)
{
    install(QStringLiteral(HOSTILE_PLUGIN), m_programDir.path());
    qputenv("RLG_HOSTILE", "hang");
    ExportProcess process(plugin());
    QEventLoop loop;
    // Connected before start, so that the signal cannot be missed; without it the loop below would
    // never end.
    QObject::connect(&process, &ExportProcess::finished, &loop, &QEventLoop::quit);
    ASSERT_TRUE(process.start(QByteArray("image")));
    EXPECT_TRUE(process.isRunning());
    // The hanging library never finishes by itself, so the export is stopped from the event loop
    // 50 ms after this call.
    QTimer::singleShot(50, &process, &ExportProcess::abort);
    loop.exec();
    EXPECT_EQ(process.result(), Result::Aborted);

    // It can start again, and the timeout works through the event loop.
    process.setTimeout(100);
    // The connection made above still holds, so the same loop also waits for the second run.
    // Nobody aborts this one, and it ends when the 100 ms are over.
    ASSERT_TRUE(process.start(QByteArray("image")));
    loop.exec();
    EXPECT_EQ(process.result(), Result::TimedOut);
}

TEST_F(ExportProcessTest, FailedBuildHandsNothingOver)
{
    install(QStringLiteral(EXPORT_PLUGIN), m_programDir.path());
    // An image beyond 16-bit offsets is refused on this path too.
    const CatalogueProject p = goldenFlashProject(QStringLiteral("one_phase"));
    // 65535 is the largest 16-bit offset, so plans are added until the image has at least 65536
    // bytes. Each plan is filled by appending after its last entry until it takes no more.
    while (FlashImageBuilder::imageSize(*p.project) < 65536) {
        TDayPlan *plan = p.project->NewDayPlan();
        while (plan->AddEntryAfter(plan->ItemCount() - 1)) {
        }
    }
    ExportProcess process(plugin());
    try {
        FlashExport::exportController(*p.project, 0, process);
        ADD_FAILURE() << "no error";
    } catch (const RlgError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Размер данных слишком велик!"));
    }
    // The image is built before the host is started, so an error in building leaves the process in
    // its initial state.
    EXPECT_EQ(process.result(), Result::NotStarted);
    EXPECT_TRUE(exported().isEmpty());

    // Without a library the image is not even built.
    QFile::remove(plugin().libraryPath());
    // The project is still too big, and building its image would throw as above. Getting NoLibrary
    // instead proves that the library is looked for first.
    EXPECT_EQ(FlashExport::exportController(*p.project, 0, process), Result::NoLibrary);
}

// Installed, the plug-in lies in a folder of its own; one beside the program
// comes first.
TEST_F(ExportProcessTest, PluginFoundBesideTheProgramThenInTheInstalledFolder)
{
    // The same folder object is asked after each change, so the search has to look at the disk
    // anew every time: first nothing, then the installed library, then the one beside the program.
    const ProgramFolder folder(m_programDir.path(), {m_otherDir.path()}, QString());
    const QString installed = QDir(m_otherDir.path()).filePath(ExportPlugin::libraryFileName());
    const QString beside = QDir(m_programDir.path()).filePath(ExportPlugin::libraryFileName());
    EXPECT_FALSE(ExportPlugin::inProgramFolder(folder).exists());

    install(QStringLiteral(EXPORT_PLUGIN), m_otherDir.path());
    EXPECT_TRUE(ExportPlugin::inProgramFolder(folder).exists());
    EXPECT_EQ(ExportPlugin::inProgramFolder(folder).libraryPath(), installed);

    install(QStringLiteral(EXPORT_PLUGIN), m_programDir.path());
    EXPECT_EQ(ExportPlugin::inProgramFolder(folder).libraryPath(), beside);
}

} // namespace
} // namespace Rlg
