#pragma once

// PassportBuild: one build of the passport as a compiled help file. The
// template folder "HtmlHelp.template" beside the program holds the help
// project "Temp.Hhp", the fixed pages and the compiler "HHC". A build makes a
// working folder in the temporary folder (named by a new GUID), writes the
// help project there from the template (the target and the title filled in,
// the template's files that exist named by absolute path, then the data files
// of ReportDataWriter and the pictures of ProgramPictures), runs the compiler on it and removes the folder. The
// compiler writes the target; it exists afterwards exactly when the build
// succeeded.
//
// The steps are apart so that the window can run the compiler without
// blocking (Prepare, compiler(), Finish) and the tool can wait for it (Run).
// The working folder is removed by Finish and at the latest when the build
// object goes, also after a failure. The project and the catalogue must
// outlive the build.

#include "core/check/passportcheck.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class QProcess;

namespace Rlg {

class Catalogue;
class Project;
class TS_TextStream;

class PassportBuild
{
public:
    static constexpr auto TemplateFolderName = u"HtmlHelp.template";
    static constexpr auto ProjectFileName = u"Temp.Hhp";
    static constexpr auto CompilerName = u"HHC";

    // How the compiler is started: the program, its one argument (the help
    // project) and the folder it runs in (the template folder).
    struct Command
    {
        QString program;
        QStringList arguments;
        QString workingFolder;
    };

    // templateFolder: the template's folder; target: the .chm file to make.
    PassportBuild(const Project &project,
                  const Catalogue &catalogue,
                  QString templateFolder,
                  QString target,
                  QDateTime creationTime);
    ~PassportBuild();
    Q_DISABLE_COPY_MOVE(PassportBuild)

    // The image figures and check rows General.js carries; none by default.
    void setCheck(PassportCheck check) { m_check = std::move(check); }

    // Makes the working folder and writes the help project with the data
    // files into it; removes an earlier file of the target's name (its
    // replacement was confirmed), so that only the compiler can make it.
    // Throws RlgError naming the file at fault.
    void Prepare();

    const QString &workingFolder() const { return m_workingFolder; }
    QString projectFile() const;
    Command compiler() const;
    // Sets a process up to run the compiler: program, argument, folder,
    // nothing on its standard input.
    void setUpProcess(QProcess &process) const;

    // Runs the compiler and waits for it without time limit. Returns the
    // system's error text when it could not be started, else empty; what
    // the compiler wrote goes to compilerOutput().
    QString RunCompiler();
    const QByteArray &compilerOutput() const { return m_compilerOutput; }

    // Deletes the working folder with everything in it.
    void Finish();

    // The target exists.
    bool succeeded() const;

    // Copies the template's help project from in to out: the line
    // "Compiled File=" (any letter case) gets target's path, "Title=" the
    // title, up to "[FILES]"; then every file line naming a file of
    // templateFolder becomes its absolute path (others are dropped) up to
    // the next section's line, before which writeDataFiles adds its lines;
    // then that line and the rest as they are.
    static void WriteHelpProject(TS_TextStream &in,
                                 TS_TextStream &out,
                                 const QString &templateFolder,
                                 const QString &target,
                                 const QString &title,
                                 const std::function<void()> &writeDataFiles);

private:
    const Project &m_project;
    const Catalogue &m_catalogue;
    QString m_templateFolder;
    QString m_target;
    QDateTime m_creationTime;
    PassportCheck m_check;
    QString m_workingFolder;
    QByteArray m_compilerOutput;
};

} // namespace Rlg
