/*
 * Checks how a passport is built as a compiled help file, in three widening steps. First the help
 * project text alone is filled in from a template in memory; then whole builds run with small
 * shell scripts in place of the compiler; last the bundled template is really compiled and
 * unpacked again. A build goes through Prepare, which sets up a working folder, then RunCompiler,
 * then Finish. The working folder is gone after Finish, or at the latest when the build object is
 * destroyed.
 */
#include "core/io/report/passportbuild.h"

#include "core/bytes/cp1251.h"
#include "core/io/report/reportdatawriter.h"
#include "core/io/report/ts_textstream.h"
#include "core/model/catalogue.h"
#include "core/model/project.h"
#include "core/rlgerror.h"
#include "core/scheme/gifcodec.h"
#include "sampleprojects.h"
#include "testsupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Rlg {
namespace {

// A fixed time makes generated scripts repeatable, so they can be compared byte for byte.
const QDateTime CreationTime(QDate(2024, 3, 7), QTime(9, 5, 3));

// ASSERT_TRUE needs a function returning void and leaves only this helper, so the calling test
// goes on after a failure. The execute permission is what lets a script be started as a program.
void writeFile(const QString &path, const QByteArray &content, bool executable = false)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
    file.close();
    if (executable) {
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
}

// The marker keeps a file that cannot be opened apart from an empty one, so a comparison with real
// content fails visibly.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// One template and the help project it must give. Besides the two marks explained below, "<N>"
// stands for the project name in Windows-1251.
struct HelpProjectCase
{
    const char *name;
    QByteArray templateText;
    // "<T>" stands for the template folder, "<O>" for the target.
    QByteArray expected;
};

class HelpProject : public testing::TestWithParam<HelpProjectCase>
{};

TEST_P(HelpProject, IsCopiedFromTheTemplate)
{
    QTemporaryDir folder;
    // This is the only file in the template folder, so a template line naming another file, such
    // as missing.htm, must be dropped from the list.
    writeFile(folder.filePath(QStringLiteral("Passport.htm")), "<html>");
    QByteArray templateText = GetParam().templateText;
    QBuffer in(&templateText);
    in.open(QIODevice::ReadOnly);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    {
        TS_TextStream input(&in);
        TS_TextStream output(&out);
        // The callback stands in for the list of generated files. Its DATA line shows where in the
        // file list it was called, and that it was called once.
        PassportBuild::WriteHelpProject(input,
                                        output,
                                        folder.path(),
                                        QStringLiteral("/tmp/Мира 1.chm"),
                                        QStringLiteral("Мира"),
                                        [&] { output.WriteLn("DATA"); });
        output.Close();
    }
    // Paths go in with the file system's encoding and the title in Windows-1251, so the marks are
    // replaced as bytes, not as text.
    QByteArray expected = GetParam().expected;
    expected.replace("<T>", QFile::encodeName(folder.path()));
    expected.replace("<O>", QFile::encodeName(QStringLiteral("/tmp/Мира 1.chm")));
    expected.replace("<N>", toCp1251(u"Мира"));
    EXPECT_EQ(out.data(), expected);
}

// An empty "compiled file=" or "title=" is filled in whatever its case, while "Compiled
// File=x.chm" keeps its value. The file list ends at a blank line, which is dropped, at the next
// section heading, which is kept, or at the end of the text. Without a list, a [FILES] heading is
// added. Lines come out with CR LF even when the template has LF alone.
INSTANTIATE_TEST_SUITE_P(
    Templates,
    HelpProject,
    testing::Values(
        HelpProjectCase{
            "SpecialLinesInAnyCase",
            "[OPTIONS]\r\ncompiled file=\r\nTITLE=\r\nCompiled File=x.chm\r\n[files]\r\n"
            "Passport.htm\r\nmissing.htm\r\n\r\n[INFOTYPES]\r\nlast\r\n",
            "[OPTIONS]\r\ncompiled file=<O>\r\nTITLE=<N>\r\nCompiled File=x.chm\r\n"
            "[files]\r\n<T>/Passport.htm\r\nDATA\r\n[INFOTYPES]\r\nlast\r\n"},
        HelpProjectCase{"FileListAtTheEnd",
                        "Title=\n[FILES]\nPassport.htm\n",
                        "Title=<N>\r\n[FILES]\r\n<T>/Passport.htm\r\nDATA\r\n"},
        HelpProjectCase{"NoFileList",
                        "[OPTIONS]\r\nTitle=\r\n",
                        "[OPTIONS]\r\nTitle=<N>\r\n[FILES]\r\nDATA\r\n"},
        HelpProjectCase{"EmptyFileList", "[FILES]\r\n[ALIAS]\r\n", "[FILES]\r\nDATA\r\n[ALIAS]\r\n"}),
    [](const testing::TestParamInfo<HelpProjectCase> &info) {
        // GoogleTest makes this part of the test's name, so the case names must be unique and hold
        // no blanks or punctuation.
        return std::string(info.param.name);
    });

// A template folder with the project's template, one page and a compiler.
class PassportBuildTest : public testing::Test
{
protected:
    // Members are initialised in the order they are declared: the project needs the catalogue, and
    // both paths below need the temporary folder.
    std::unique_ptr<Catalogue> catalogue = sampleCatalogue();
    std::unique_ptr<Project> project = minimalProject(*catalogue);
    QTemporaryDir dir;
    QString templateFolder = dir.filePath(QStringLiteral("HtmlHelp.template"));
    // The blank and the Cyrillic letters check that the path reaches the compiler whole.
    QString target = dir.filePath(QStringLiteral("out/Паспорт 1.chm"));

    // No HHC is written here. Each test adds the compiler it needs, and the one about a compiler
    // that cannot start relies on there being none.
    PassportBuildTest()
    {
        QDir().mkpath(templateFolder);
        QDir().mkpath(dir.filePath(QStringLiteral("out")));
        writeFile(templateFolder + QStringLiteral("/Temp.Hhp"),
                  "[OPTIONS]\r\nCompiled File=\r\nTitle=\r\n\r\n[FILES]\r\nPassport.htm\r\n\r\n"
                  "[INFOTYPES]\r\n");
        writeFile(templateFolder + QStringLiteral("/Passport.htm"), "<html>");
    }

    // A compiler that "compiles" the help project by copying it to the
    // target named in it, so the test can read what it was given.
    void copyingCompiler()
    {
        // sed prints what follows "Compiled File=" in the project given as first argument. The
        // project's lines end in CR LF, so tr has to remove the CR, which would otherwise become
        // part of the target's name.
        writeFile(templateFolder + QStringLiteral("/HHC"),
                  "#!/bin/sh\n"
                  "target=$(sed -n 's/^Compiled File=//p' \"$1\" | tr -d '\\r')\n"
                  "cp \"$1\" \"$target\"\n",
                  true);
    }
};

TEST_F(PassportBuildTest, CompilerGetsTheProjectWithEveryFileAndTheFolderGoes)
{
    copyingCompiler();
    project->Name = QStringLiteral("Мира");
    PassportBuild build(*project, *catalogue, templateFolder, target, CreationTime);
    build.Prepare();
    // The path is kept because the folder is looked for again after Finish.
    const QString work = build.workingFolder();
    EXPECT_TRUE(QFileInfo(work).fileName().startsWith(QLatin1Char('{')));
    EXPECT_EQ(build.compiler().program, templateFolder + QStringLiteral("/HHC"));
    // The project file lies in the working folder, while the compiler and its current folder are
    // those of the template.
    EXPECT_EQ(build.compiler().arguments, QStringList{work + QStringLiteral("/Temp.Hhp")});
    EXPECT_EQ(build.compiler().workingFolder, templateFolder);
    EXPECT_TRUE(build.RunCompiler().isEmpty());
    build.Finish();
    EXPECT_FALSE(QFileInfo::exists(work));
    ASSERT_TRUE(build.succeeded());

    // The template's own page comes first, then the generated files. The blank line before [FILES]
    // stays because it is outside the list; the one that ended the list is gone.
    const QByteArray expected = "[OPTIONS]\r\nCompiled File=" + QFile::encodeName(target)
                                + "\r\nTitle=" + toCp1251(u"Мира") + "\r\n\r\n[FILES]\r\n"
                                + QFile::encodeName(templateFolder) + "/Passport.htm\r\n"
                                + QFile::encodeName(work) + "/Phase_0.gif\r\n"
                                + QFile::encodeName(work) + "/Scheme.gif\r\n"
                                + QFile::encodeName(work) + "/General.js\r\n"
                                + QFile::encodeName(work) + "/Calendar.png\r\n"
                                + QFile::encodeName(work) + "/Pictures.js\r\n[INFOTYPES]\r\n";
    EXPECT_EQ(readFile(target), expected);
}

TEST_F(PassportBuildTest, FailedCompilerLeavesNoTarget)
{
    writeFile(templateFolder + QStringLiteral("/HHC"), "#!/bin/sh\necho broken\nexit 1\n", true);
    // With a file already at the target, its mere presence cannot be taken for success.
    writeFile(target, "an earlier passport");
    PassportBuild build(*project, *catalogue, templateFolder, target, CreationTime);
    build.Prepare();
    // An empty result means only that the compiler could be started. Its exit code of 1 shows in
    // succeeded().
    EXPECT_TRUE(build.RunCompiler().isEmpty());
    EXPECT_EQ(build.compilerOutput(), QByteArray("broken\n"));
    EXPECT_FALSE(build.succeeded());
}

TEST_F(PassportBuildTest, CompilerThatCannotStartGivesTheSystemsText)
{
    PassportBuild build(*project, *catalogue, templateFolder, target, CreationTime);
    build.Prepare();
    EXPECT_FALSE(build.RunCompiler().isEmpty());
    EXPECT_FALSE(build.succeeded());
}

TEST_F(PassportBuildTest, MissingTemplateIsNamedAndLeavesNoFolder)
{
    QFile::remove(templateFolder + QStringLiteral("/Temp.Hhp"));
    // Declared outside the block, so the path is still known once the build object is gone.
    QString work;
    {
        PassportBuild build(*project, *catalogue, templateFolder, target, CreationTime);
        try {
            build.Prepare();
            FAIL() << "no exception";
        } catch (const RlgError &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("Temp.Hhp")));
        }
        work = build.workingFolder();
        // A failed Prepare leaves the folder in place; it is the end of the build object that
        // removes it.
        EXPECT_TRUE(QFileInfo(work).isDir());
    }
    EXPECT_FALSE(QFileInfo::exists(work));
}

// The real thing: the bundled template compiled by its HHC with chmcmd, in
// folders whose names hold blanks and Cyrillic letters, then taken apart
// again with extract_chmLib.
TEST(Passport, CompilesWithTheBundledTemplateAndExtractsAgain)
{
    const std::unique_ptr<Catalogue> catalogue = sampleCatalogue();
    const std::unique_ptr<Project> project = fullProject(*catalogue);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("шаблон с пробелом/HtmlHelp.template"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The template is copied because its folder must have the difficult name this test is about.
    for (const QFileInfo &file :
         QDir(QStringLiteral(PASSPORT_TEMPLATE_DIR)).entryInfoList(QDir::Files)) {
        ASSERT_TRUE(QFile::copy(file.filePath(), QDir(folder).filePath(file.fileName())));
    }
    const QString target = dir.filePath(QStringLiteral("паспорт 1.chm"));

    PassportBuild build(*project, *catalogue, folder, target, CreationTime);
    build.Prepare();
    ASSERT_TRUE(build.RunCompiler().isEmpty());
    build.Finish();
    ASSERT_TRUE(build.succeeded()) << build.compilerOutput().toStdString();

    const QString extracted = dir.filePath(QStringLiteral("extracted"));
    QProcess extract;
    extract.start(QStringLiteral("extract_chmLib"), {target, extracted});
    // There is no time limit. The wait also returns false when the program could not be started,
    // hence the hint in the message.
    ASSERT_TRUE(extract.waitForFinished(-1)) << "extract_chmLib (libchm-bin) is needed";
    ASSERT_EQ(extract.exitCode(), 0);

    // These pages come straight from the template and must pass through compiling and extracting
    // without a changed byte.
    for (const char *page : {"Passport.htm", "Passport.js", "Passport.css"}) {
        EXPECT_EQ(readFile(QDir(extracted).filePath(QLatin1String(page))),
                  readFile(QDir(folder).filePath(QLatin1String(page))))
            << page;
    }
    QBuffer script;
    script.open(QIODevice::WriteOnly);
    {
        TS_TextStream out(&script);
        // The script is written a second time from the same project, catalogue and time, since any
        // other time could give a different text.
        ReportDataWriter(*project, *catalogue, CreationTime).WriteGeneralJs(out);
        out.Close();
    }
    EXPECT_EQ(readFile(QDir(extracted).filePath(QStringLiteral("General.js"))), script.data());
    QStringList pictures = {QStringLiteral("Scheme.gif")};
    for (int n = 0; n < project->PhaseCount(); ++n) {
        pictures += ReportDataWriter::phasePictureName(n);
    }
    for (const QString &picture : pictures) {
        // Decoding the extracted pictures shows that they are still whole GIFs; the phases are
        // numbered from 0 here as in the build.
        EXPECT_EQ(GifCodec::decode(readFile(QDir(extracted).filePath(picture))).size(), QSize(200, 200))
            << picture.toStdString();
    }
    // The title, in Windows-1251 as help viewers read it.
    EXPECT_TRUE(readFile(QDir(extracted).filePath(QStringLiteral("#SYSTEM")))
                    .contains(toCp1251(project->Name)));
}

} // namespace
} // namespace Rlg
