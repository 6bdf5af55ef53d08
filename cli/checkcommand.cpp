/*
 * Runs the signal program check over project files and turns each report into text and an exit
 * code. For a list of files, the catalogue and norm profile are read once, the files are checked
 * in parallel, and the results are then printed in one thread and folded into the worst exit code.
 * A second entry point checks a project already in memory and answers whether its images may be
 * written. Both turn an RlgError into a message and a failing answer.
 */
#include "checkcommand.h"

#include "rlgtoolcommands.h"

#include "core/check/normprofile.h"
#include "core/check/signalprogramcheck.h"
#include "core/io/profile/cataloguereader.h"
#include "core/io/projectfile/projectfilereader.h"
#include "core/model/catalogue.h"
#include "core/model/project.h"
#include "core/rlgerror.h"

#include <QTextStream>
#include <QtConcurrent/QtConcurrentMap>

namespace Rlg::Tool {

namespace {

// The profile in normFile, or none when normFile is empty. Throws RlgError.
NormProfile normProfile(const QString &normFile)
{
    return normFile.isEmpty() ? NormProfile() : NormProfile::readFile(normFile);
}

// One project file checked.
struct FileCheck
{
    QString file;
    int exitCode = Success;
    QStringList findings;
    // The report's summary, or the error's message when the file could not be checked; findings is
    // then empty.
    QString result;
};

int exitCodeOf(CheckReport::Outcome outcome)
{
    switch (outcome) {
    case CheckReport::Outcome::Clean:
        return Success;
    case CheckReport::Outcome::Warnings:
        return Warnings;
    case CheckReport::Outcome::Errors:
        break;
    }
    return Failure;
}

// Failure outranks Warnings, which outranks Success.
int worse(int a, int b)
{
    // Ranks the codes explicitly, so their numeric values do not matter: Success against Warnings
    // compares 0 with 1 and gives Warnings. Any other code ranks as a failure.
    const auto rank = [](int code) {
        return code == Success ? 0 : code == Warnings ? 1 : 2;
    };
    return rank(a) >= rank(b) ? a : b;
}

// Runs on worker threads. Catching RlgError here makes an unreadable file one failed result, where
// an escaping exception would end the whole run.
FileCheck checkFile(const QString &file, const Catalogue &catalogue, const NormProfile &profile)
{
    FileCheck result{file, Success, {}, {}};
    try {
        const std::unique_ptr<Project> project = ReadProjectFile(file, catalogue);
        // Must precede the check, which is given only the project and the profile, not the
        // catalogue.
        project->YBTime = catalogue.Settings.YBTime;
        const CheckReport report = SignalProgramCheck::check(*project, profile);
        result.exitCode = exitCodeOf(report.outcome());
        result.findings = report.lines();
        result.result = report.summary();
    } catch (const RlgError &error) {
        result.exitCode = Failure;
        result.result = error.message();
    }
    return result;
}

} // namespace

// Warnings are printed but do not refuse the images; errors do, and so does a norm profile that
// cannot be read. With the check disabled the profile is not even opened.
bool approveImages(const Project &project, const CheckOptions &options, QTextStream &err)
{
    if (!options.enabled) {
        return true;
    }
    try {
        const CheckReport report = SignalProgramCheck::check(project, normProfile(options.normFile));
        for (const QString &line : report.lines()) {
            err << line << Qt::endl;
        }
        if (report.hasErrors()) {
            err << QStringLiteral("Образы не записаны: %1").arg(report.result()) << Qt::endl;
            return false;
        }
    } catch (const RlgError &error) {
        err << QStringLiteral("Образы не записаны: %1").arg(error.message()) << Qt::endl;
        return false;
    }
    return true;
}

int check(const QStringList &projects,
          const QString &normFile,
          const QString &catalogueFile,
          QTextStream &out,
          QTextStream &err)
{
    std::unique_ptr<Catalogue> catalogue;
    NormProfile profile;
    try {
        catalogue = CatalogueReader::readFile(catalogueFile);
        profile = normProfile(normFile);
    } catch (const RlgError &error) {
        err << error.message() << Qt::endl;
        return Failure;
    }

    // Each file reads its own project; the catalogue and the profile are
    // only read, so the threads share them.
    const QList<FileCheck> results = QtConcurrent::blockingMapped(projects, [&](const QString &file) {
        // blockingMapped returns results in the order of projects, whichever thread finishes
        // first, and waits for all of them, so the captured references stay valid.
        return checkFile(file, *catalogue, profile);
    });

    int exitCode = Success;
    int clean = 0;
    int warned = 0;
    for (const FileCheck &result : results) {
        if (projects.size() == 1) {
            for (const QString &line : result.findings) {
                out << line << Qt::endl;
            }
        }
        out << QStringLiteral("%1: %2").arg(result.file, result.result) << Qt::endl;
        exitCode = worse(exitCode, result.exitCode);
        clean += result.exitCode == Success;
        warned += result.exitCode == Warnings;
    }
    // Files with errors are the remainder: 5 results with 3 clean and 1 warned leave 1. An empty
    // list prints nothing and returns Success.
    if (projects.size() > 1) {
        out << QStringLiteral("Проверено файлов: %1; без замечаний: %2, с предупреждениями: %3, "
                              "с ошибками: %4")
                   .arg(results.size())
                   .arg(clean)
                   .arg(warned)
                   .arg(results.size() - clean - warned)
            << Qt::endl;
    }
    return exitCode;
}

} // namespace Rlg::Tool
