/*
 * Turns the template's help project into a working copy, has an external compiler build the target
 * from it and clears the copy away. Prepare must come first, because it creates the folder that
 * projectFile() and compiler() point into; the compiler is then run here or by the caller, and
 * Finish follows once it has ended. The presence of the target, not an exit code, decides success,
 * which works because Prepare removes the old one.
 */
#include "core/io/report/passportbuild.h"

#include "core/bytes/cp1251.h"
#include "core/io/report/programpictures.h"
#include "core/io/report/reportdatawriter.h"
#include "core/io/report/ts_textstream.h"
#include "core/model/project.h"
#include "core/rlgerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUuid>

namespace Rlg {

namespace {

// Compares the whole line, so "Title=" matches, while "Title=Old" does not and is copied
// unchanged.
bool isLine(const QByteArray &line, const char *text)
{
    return line.compare(QByteArrayView(text), Qt::CaseInsensitive) == 0;
}

} // namespace

// Both paths are made absolute here, since the compiler runs in the template folder and would
// resolve relative ones from there.
PassportBuild::PassportBuild(const Project &project,
                             const Catalogue &catalogue,
                             QString templateFolder,
                             QString target,
                             QDateTime creationTime)
    : m_project(project)
    , m_catalogue(catalogue)
    , m_templateFolder(QFileInfo(templateFolder).absoluteFilePath())
    , m_target(QFileInfo(target).absoluteFilePath())
    , m_creationTime(std::move(creationTime))
{}

PassportBuild::~PassportBuild()
{
    Finish();
}

QString PassportBuild::projectFile() const
{
    return QDir(m_workingFolder).filePath(QString::fromUtf16(ProjectFileName));
}

void PassportBuild::Prepare()
{
    Finish();
    // The GUID in its usual text form, braces included.
    const QString folder = QDir(QDir::tempPath())
                               .filePath(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
    if (!QDir().mkpath(folder)) {
        throw RlgError(QStringLiteral("Не удалось создать папку %1").arg(folder));
    }
    // Set before any file is written, so that Finish also clears a folder left half filled by an
    // exception.
    m_workingFolder = folder;

    TS_TextStream in(QDir(m_templateFolder).filePath(QString::fromUtf16(ProjectFileName)),
                     TS_TextStream::Mode::Read);
    TS_TextStream out(projectFile(), TS_TextStream::Mode::Create);
    ReportDataWriter data(m_project, m_catalogue, m_creationTime);
    data.setCheck(m_check);
    // The callback runs in the middle of the copy, while out stands at the end of the file list,
    // so both writers can add their own lines there.
    WriteHelpProject(in, out, m_templateFolder, m_target, m_project.Name, [&] {
        data.WriteAll(m_workingFolder, &out);
        // After the data script, so the files before it stay as they were:
        // the cycles' timing diagrams and the calendar, one picture at a time.
        ProgramPictures(m_project, m_creationTime.date().year()).Write(m_workingFolder, &out);
    });
    out.Close();

    // Done last, so a failure while writing the project leaves the earlier target in place.
    if (QFileInfo::exists(m_target) && !QFile::remove(m_target)) {
        throw RlgError(QStringLiteral("Не удалось заменить файл %1").arg(m_target));
    }
}

void PassportBuild::WriteHelpProject(TS_TextStream &in,
                                     TS_TextStream &out,
                                     const QString &templateFolder,
                                     const QString &target,
                                     const QString &title,
                                     const std::function<void()> &writeDataFiles)
{
    QByteArray line;
    bool files = false;
    // files is tested first, so the line after "[FILES]" is left for the second loop.
    while (!files && in.ReadLn(line)) {
        if (isLine(line, "Compiled File=")) {
            out.WriteLn(line + QFile::encodeName(target));
        } else if (isLine(line, "Title=")) {
            out.WriteLn(line + toCp1251(title));
        } else {
            out.WriteLn(line);
        }
        files = isLine(line, "[FILES]");
    }
    if (!files) {
        // A template without a file list gets one for the data files.
        out.WriteLn("[FILES]");
    }

    const QDir folder(templateFolder);
    bool nextSection = false;
    while (in.ReadLn(line)) {
        if (line.startsWith('[')) {
            // line keeps the section's heading while the data files are added and is written after
            // them.
            nextSection = true;
            break;
        }
        const QString name = QFile::decodeName(line);
        if (!name.isEmpty() && QFileInfo(folder.filePath(name)).isFile()) {
            out.WriteLn(QFile::encodeName(folder.filePath(name)));
        }
    }
    // Reached also when the template ends within or before its file list.
    writeDataFiles();
    if (nextSection) {
        out.WriteLn(line);
        while (in.ReadLn(line)) {
            out.WriteLn(line);
        }
    }
}

PassportBuild::Command PassportBuild::compiler() const
{
    return {QDir(m_templateFolder).filePath(QString::fromUtf16(CompilerName)),
            {projectFile()},
            m_templateFolder};
}

void PassportBuild::setUpProcess(QProcess &process) const
{
    const Command command = compiler();
    process.setProgram(command.program);
    process.setArguments(command.arguments);
    process.setWorkingDirectory(command.workingFolder);
    // A compiler that asks for input gets end of file instead of waiting for an answer.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::MergedChannels);
}

QString PassportBuild::RunCompiler()
{
    QProcess process;
    setUpProcess(process);
    process.start();
    if (!process.waitForStarted(-1)) {
        return process.errorString();
    }
    process.waitForFinished(-1);
    // Standard output and error text arrive here together, as setUpProcess merges them.
    m_compilerOutput = process.readAll();
    return {};
}

// May be called repeatedly: the cleared name makes later calls do nothing.
void PassportBuild::Finish()
{
    if (!m_workingFolder.isEmpty()) {
        QDir(m_workingFolder).removeRecursively();
        m_workingFolder.clear();
    }
}

bool PassportBuild::succeeded() const
{
    return QFileInfo(m_target).isFile();
}

} // namespace Rlg
