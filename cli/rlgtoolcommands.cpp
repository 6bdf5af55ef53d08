/*
 * Carries out commands that main() dispatches, each returning an exit code. A body runs as a
 * callback inside nested wrappers: reporting() turns an RlgError into a message and Failure,
 * withProject() supplies the loaded catalogue and project, withProjectForFlash() sets YBTime
 * before the body runs, and withControllerForFlash() resolves a controller index. The wrapper owns
 * what it loads, so nothing is kept between calls. The flash and export commands ask
 * approveImages() before they write, and the two picture commands share writeProjectPicture().
 * Listings and file names go to out, problems to err.
 */
#include "rlgtoolcommands.h"

#include "projectprinter.h"

#include "core/bytes/cp1251.h"
#include "core/bytes/crc.h"
#include "core/check/normprofile.h"
#include "core/check/passportcheck.h"
#include "core/diagram/calendarpainter.h"
#include "core/diagram/picturefile.h"
#include "core/diagram/timingdiagrampainter.h"
#include "core/diagram/yearcalendar.h"
#include "core/io/filesetwriter.h"
#include "core/io/flash/exportprocess.h"
#include "core/io/flash/flashexport.h"
#include "core/io/flash/flashimagebuilder.h"
#include "core/io/flash/flashimagedecoder.h"
#include "core/io/flash/flashimagelisting.h"
#include "core/io/json/projectjsonreader.h"
#include "core/io/json/projectjsonwriter.h"
#include "core/io/profile/cataloguereader.h"
#include "core/io/projectfile/projectfilereader.h"
#include "core/io/projectfile/projectfilewriter.h"
#include "core/io/report/passportbuild.h"
#include "core/io/report/passportpdfwriter.h"
#include "core/io/report/reportdatawriter.h"
#include "core/io/wholefile.h"
#include "core/model/catalogue.h"
#include "core/model/project.h"
#include "core/rlgerror.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <functional>

namespace Rlg::Tool {

namespace {

// Runs a command's body; an RlgError it throws is reported on err in the
// program's own words and fails the command.
int reporting(QTextStream &err, const std::function<int()> &body)
{
    // Only RlgError is caught. Any other exception passes through to the handlers in main(), which
    // are the last resort for all commands.
    try {
        return body();
    } catch (const RlgError &e) {
        err << e.message() << Qt::endl;
        return Failure;
    }
}

// The catalogue and the project read with it.
struct LoadedProject
{
    // The order of the members matters: they are destroyed in reverse, so the project goes before
    // the catalogue whose models it was read with.
    std::unique_ptr<Catalogue> catalogue;
    std::unique_ptr<Project> project;
};

// Reads the catalogue and the project with its models and runs body on
// them; a file that cannot be read, like an RlgError body throws, is
// reported on err and fails the command. Returns body's exit code.
int withProject(const QString &path,
                const QString &catalogueFile,
                QTextStream &err,
                const std::function<int(const LoadedProject &)> &body)
{
    return reporting(err, [&] {
        // The catalogue is read first because the project reader needs it. Both objects live until
        // body returns, so body must not leave references to them behind.
        LoadedProject loaded;
        loaded.catalogue = CatalogueReader::readFile(catalogueFile);
        loaded.project = ReadProjectFile(path, *loaded.catalogue);
        return body(loaded);
    });
}

// withProject for a project whose flash images are to be built: it takes
// the catalogue's YBTime, as the program does at start-up.
int withProjectForFlash(const QString &path,
                        const QString &catalogueFile,
                        QTextStream &err,
                        const std::function<int(const LoadedProject &)> &body)
{
    return withProject(path, catalogueFile, err, [&](const LoadedProject &loaded) {
        // The constness of loaded covers the pointers and not the project they point to, which is
        // why this assignment is allowed. It comes before body so that the check and the building
        // of the images see the same value.
        loaded.project->YBTime = loaded.catalogue->Settings.YBTime;
        return body(loaded);
    });
}

// withProjectForFlash with the controller named by index (from 0); a
// number the project has no controller for is reported on err and fails
// the command.
int withControllerForFlash(const QString &path,
                           const QString &index,
                           const QString &catalogueFile,
                           QTextStream &err,
                           const std::function<int(const Project &, int controller)> &body)
{
    return withProjectForFlash(path, catalogueFile, err, [&](const LoadedProject &loaded) {
        const Project &project = *loaded.project;
        bool ok = false;
        // The index counts from 0, unlike the numbers that "show" prints: the controller shown
        // there as 2 is 1 here. With three controllers 0 to 2 are accepted, while "3", "-1" and
        // "x" are refused. ok has to be tested as well, because toInt() returns 0 for text that is
        // not a number, which would otherwise select the first controller.
        const int controller = index.toInt(&ok);
        if (!ok || controller < 0 || controller >= project.ControllerCount()) {
            err << QStringLiteral("Нет контроллера с номером %1: контроллеров %2, номера с 0")
                       .arg(index)
                       .arg(project.ControllerCount())
                << Qt::endl;
            return int(Failure);
        }
        return body(project, controller);
    });
}

} // namespace

int seal(const QString &input, const QString &output, bool cp1251, QTextStream &err)
{
    return reporting(err, [&] {
        QByteArray data = ReadWholeFile(input);
        // The conversion has to come before the sealing, because the checksum must cover the bytes
        // that are written. Sealing UTF-8 first and converting afterwards would leave a sum that
        // does not match the file.
        if (cp1251) {
            data = toCp1251(QString::fromUtf8(data));
        }
        WriteWholeFile(output, SealWithCrc(data));
        return int(Success);
    });
}

int verify(const QString &file, QTextStream &out, QTextStream &err)
{
    return reporting(err, [&] {
        // A mismatch gets its own message and Failure here, whereas a file that cannot be read at
        // all is reported by reporting() with the reader's message.
        if (!VerifyCrc(ReadWholeFile(file))) {
            err << QStringLiteral("Файл %1 поврежден: контрольная сумма не совпадает").arg(file)
                << Qt::endl;
            return int(Failure);
        }
        out << QStringLiteral("%1: OK").arg(file) << Qt::endl;
        return int(Success);
    });
}

int models(const QString &catalogueFile, QTextStream &out, QTextStream &err)
{
    return reporting(err, [&] {
        const std::unique_ptr<Catalogue> catalogue = CatalogueReader::readFile(catalogueFile);
        const AppSettings &s = catalogue->Settings;
        // The switches are turned into 1 or 0 explicitly, so they print as numbers.
        out << QStringLiteral("MultiCascade %1, UseYearPlan %2, UseCollisions %3, AllRedTime %4, "
                              "YBTime %5")
                   .arg(s.MultiCascade ? 1 : 0)
                   .arg(s.UseYearPlan ? 1 : 0)
                   .arg(s.UseCollisions ? 1 : 0)
                   .arg(s.AllRedTime)
                   .arg(s.YBTime)
            << Qt::endl;
        for (const TModel *model : catalogue->Models) {
            // Masks and codes are printed as hexadecimal with at least eight digits, so a value of
            // 31 appears as 0000001f and the bits of different lines can be compared by column.
            out << QStringLiteral("ID %1 \"%2\": ControllerID %3, PowerMask %4, %5 outputs")
                       .arg(model->ID)
                       .arg(model->Caption)
                       .arg(model->ControllerID)
                       .arg(model->PowerMask, 8, 16, QLatin1Char('0'))
                       .arg(model->OutputCount())
                << Qt::endl;
            for (const TModelOutput *output : model->Outputs) {
                out << QStringLiteral("  %1 %2%3")
                           .arg(ModelOutputLabel(output), -4)
                           .arg(output->Code, 8, 16, QLatin1Char('0'))
                           .arg(output->isPower() ? QStringLiteral(" power") : QString())
                    << Qt::endl;
            }
        }
        return int(Success);
    });
}

int decode(const QString &file, QTextStream &out, QTextStream &err)
{
    return reporting(err, [&] {
        const FlashImageDecoder::Image image = FlashImageDecoder::decode(ReadWholeFile(file));
        // The listing is printed even for an image with problems, which follow on err. Flushing
        // first keeps that order when both streams go to the same terminal.
        out << FlashImageListing::text(image);
        out.flush();
        for (const QString &problem : image.problems) {
            err << QStringLiteral("%1: %2").arg(file, problem) << Qt::endl;
        }
        // The exit code follows isClean(), so a script can tell a damaged image although the
        // listing was printed.
        return int(image.isClean() ? Success : Failure);
    });
}

int resave(const QString &input, const QString &output, const QString &catalogue, QTextStream &err)
{
    return withProject(input, catalogue, err, [&](const LoadedProject &loaded) {
        // The file is written anew from the model and not copied, so the output holds what the
        // reader took into the project. The images are not checked here.
        WriteProjectFile(*loaded.project, output);
        return int(Success);
    });
}

int show(
    const QString &project, const QString &catalogue, bool json, QTextStream &out, QTextStream &err)
{
    return withProject(project, catalogue, err, [&](const LoadedProject &loaded) {
        if (json) {
            // toJson() gives UTF-8 bytes while the stream takes text, so they are decoded first
            // and encoded again by the stream.
            out << QString::fromUtf8(ProjectJsonWriter(*loaded.project).toJson());
            out.flush();
        } else {
            ProjectPrinter(*loaded.project).print(out);
        }
        return int(Success);
    });
}

int build(const QString &input, const QString &output, const QString &catalogue, QTextStream &err)
{
    return reporting(err, [&] {
        // The input is JSON and not a project file, so withProject() cannot be used. The catalogue
        // is still read first, because the JSON reader needs it too.
        const std::unique_ptr<Catalogue> loaded = CatalogueReader::readFile(catalogue);
        const std::unique_ptr<Project> project = ReadProjectJson(input, *loaded);
        WriteProjectFile(*project, output);
        return int(Success);
    });
}

int flash(const QString &project,
          const QString &output,
          const QString &catalogue,
          const CheckOptions &check,
          QTextStream &out,
          QTextStream &err)
{
    return withProjectForFlash(project, catalogue, err, [&](const LoadedProject &loaded) {
        // approveImages() has already explained a refusal on err, so only the exit code is left to
        // give. Standing before saveFlashFiles(), it keeps a refused project from leaving some of
        // its files written.
        if (!approveImages(*loaded.project, check, err)) {
            return int(Failure);
        }
        int exitCode = Success;
        for (const FlashExport::FileResult &result :
             FlashExport::saveFlashFiles(*loaded.project, output)) {
            // One file that fails does not end the loop. If the second of three is too large, two
            // names go to out, one message goes to err and the command returns Failure. Every
            // outcome other than Written is reported as too large, so a further outcome would need
            // its own branch.
            if (result.outcome == FlashExport::Outcome::Written) {
                out << result.fileName << Qt::endl;
            } else {
                err << QStringLiteral("%1: %2").arg(result.fileName, FlashExport::tooLargeMessage())
                    << Qt::endl;
                exitCode = Failure;
            }
        }
        return exitCode;
    });
}

int image(const QString &project,
          const QString &index,
          const QString &output,
          const QString &catalogue,
          QTextStream &err)
{
    return withControllerForFlash(
        project, index, catalogue, err, [&](const Project &loaded, int controller) {
            // This command takes no CheckOptions and does not call approveImages(): the image is
            // built and written without the norm check that flash and export make.
            WriteWholeFile(output, FlashImageBuilder::BuildFlashImage(loaded, controller));
            return int(Success);
        });
}

int exportImage(const QString &project,
                const QString &index,
                const QString &pluginDir,
                const QString &catalogue,
                const CheckOptions &check,
                QTextStream &err)
{
    return withControllerForFlash(project,
                                  index,
                                  catalogue,
                                  err,
                                  [&](const Project &loaded, int controller) {
                                      // approveImages() is given the project and not the
                                      // controller, so an error found in another controller's
                                      // image stops this export too.
                                      if (!approveImages(loaded, check, err)) {
                                          return int(Failure);
                                      }
                                      // The process object stays alive past the export because its
                                      // error message is read from it afterwards. Any result other
                                      // than Exported counts as a failure.
                                      ExportProcess process{ExportPlugin(pluginDir)};
                                      if (FlashExport::exportController(loaded, controller, process)
                                          != ExportProcess::Result::Exported) {
                                          err << process.errorMessage() << Qt::endl;
                                          return int(Failure);
                                      }
                                      return int(Success);
                                  });
}

namespace {

QString reportNotCreated()
{
    return QStringLiteral("Отчет не создан");
}

// The image figures and check rows of the passport, checked against the
// profile in normFile (none when empty). Throws RlgError when the profile
// cannot be read.
PassportCheck passportCheck(const Project &project, const QString &normFile)
{
    // A default NormProfile stands for having no profile, so the check below runs the same way in
    // both cases.
    const NormProfile profile = normFile.isEmpty() ? NormProfile()
                                                   : NormProfile::readFile(normFile);
    return PassportCheck::ofProject(project, profile);
}

int compiledPassport(const Project &project,
                     const Catalogue &catalogue,
                     const QString &output,
                     const QString &templateFolder,
                     PassportCheck check,
                     QTextStream &err)
{
    // The calls depend on their order: the check is handed over before Prepare(), the compiler
    // runs on what was prepared, and succeeded() is asked only after Finish(). Finish() is called
    // even when the compiler could not be started.
    PassportBuild build(project, catalogue, templateFolder, output, QDateTime::currentDateTime());
    build.setCheck(std::move(check));
    build.Prepare();
    const QString startError = build.RunCompiler();
    build.Finish();
    // There are two kinds of failure. A compiler that did not start is named with the reason; one
    // that ran without success has its own output passed on, decoded from the local encoding. Both
    // then get the closing line that no report was created.
    if (!startError.isEmpty()) {
        err << QStringLiteral("Не удалось запустить компилятор %1: %2")
                   .arg(build.compiler().program, startError)
            << Qt::endl;
    } else if (!build.succeeded()) {
        err << QString::fromLocal8Bit(build.compilerOutput());
    }
    if (!build.succeeded()) {
        err << reportNotCreated() << Qt::endl;
        return Failure;
    }
    return Success;
}

} // namespace

int passport(const QString &project,
             const QString &output,
             const QString &templateFolder,
             const QString &catalogue,
             const QString &normFile,
             QTextStream &out,
             QTextStream &err)
{
    // The suffix chooses the writer, so it is tested before any file is read. It is the part after
    // the last dot in lower case: "Plan.v2.PDF" counts as pdf.
    const QString suffix = QFileInfo(output).suffix().toLower();
    if (suffix != QStringLiteral("chm") && suffix != QStringLiteral("pdf")) {
        err << QStringLiteral("Паспорт сохраняется в файл .chm или .pdf, а не %1").arg(output)
            << Qt::endl;
        return Failure;
    }
    return withProject(project, catalogue, err, [&](const LoadedProject &loaded) {
        // This inner handler exists to add the line that no report was created. An error in
        // reading the catalogue or the project happens before it, and reporting() prints that one
        // without the line.
        try {
            PassportCheck check = passportCheck(*loaded.project, normFile);
            // The PDF is written directly, without the template folder or the compiler that the
            // .chm branch needs. compiledPassport() has already reported its errors, so its
            // failure adds no message here.
            if (suffix == QStringLiteral("pdf")) {
                PassportPdfWriter(*loaded.project, QDateTime::currentDateTime(), std::move(check))
                    .write(output);
            } else if (compiledPassport(*loaded.project,
                                        *loaded.catalogue,
                                        output,
                                        templateFolder,
                                        std::move(check),
                                        err)
                       != Success) {
                return int(Failure);
            }
        } catch (const RlgError &e) {
            err << e.message() << Qt::endl << reportNotCreated() << Qt::endl;
            return int(Failure);
        }
        out << output << Qt::endl;
        return int(Success);
    });
}

int reportData(const QString &project,
               const QString &folder,
               const QString &catalogue,
               const QString &normFile,
               QTextStream &out,
               QTextStream &err)
{
    return withProject(project, catalogue, err, [&](const LoadedProject &loaded) {
        // mkpath() creates missing parent folders as well and succeeds when the folder already
        // exists, so a repeated run into the same folder passes.
        if (!QDir().mkpath(folder)) {
            err << QStringLiteral("Не удалось создать папку %1").arg(folder) << Qt::endl;
            return int(Failure);
        }
        ReportDataWriter writer(*loaded.project, *loaded.catalogue, QDateTime::currentDateTime());
        // The check is handed over before WriteAll() so that the data written can include it. A
        // profile that cannot be read throws here, before any data file is written but after the
        // folder was created.
        writer.setCheck(passportCheck(*loaded.project, normFile));
        for (const QString &file : writer.WriteAll(folder)) {
            out << file << Qt::endl;
        }
        return int(Success);
    });
}

namespace {

// Reads the project and writes the picture draw makes of it to output (an
// ".svg" or ".png" file), listing the file on out; errors go to err.
int writeProjectPicture(const QString &project,
                        const QString &output,
                        const QString &catalogue,
                        QTextStream &out,
                        QTextStream &err,
                        const std::function<void(const Project &)> &draw)
{
    // The file type is tested first, so a wrong name fails without the project being read.
    if (!PictureFile::isSupported(output)) {
        err << QStringLiteral("Рисунок сохраняется в файл .svg или .png, а не %1").arg(output)
            << Qt::endl;
        return Failure;
    }
    return withProject(project, catalogue, err, [&](const LoadedProject &loaded) {
        // draw writes the file itself and has to know the output path from its own capture. It
        // reports failure by throwing, so the name reaches out only after it has returned.
        draw(*loaded.project);
        out << output << Qt::endl;
        return int(Success);
    });
}

} // namespace

int diagram(const QString &project,
            const QString &cycle,
            const QString &output,
            const QString &catalogue,
            QTextStream &out,
            QTextStream &err)
{
    // An index of -1 means that no cycle was given. The user counts from 1 as in the "show"
    // listing, so "2" becomes index 1. The subtraction is made before ok is tested, but its result
    // is not used when the text is not a number.
    int cycleIndex = -1;
    if (!cycle.isEmpty()) {
        bool ok = false;
        cycleIndex = cycle.toInt(&ok) - 1;
        if (!ok) {
            err << QStringLiteral("Номер цикла должен быть числом, а не %1").arg(cycle) << Qt::endl;
            return Failure;
        }
    }
    return writeProjectPicture(project, output, catalogue, out, err, [&](const Project &loaded) {
        const TimingDiagram timing = TimingDiagram::build(loaded, cycleIndex);
        // Text is painted with a font, which needs the GUI application: a new command that paints
        // has to be added to needsGuiApplication() in the main program. The painter is made before
        // the file is written because the picture's size comes from it.
        const TimingDiagramPainter painter(timing, PictureFile::pictureFont());
        PictureFile::write(output, painter.size(), timing.Title, [&](QPainter &p) {
            painter.paint(p);
        });
    });
}

int calendar(const QString &project,
             const QString &year,
             const QString &output,
             const QString &catalogue,
             QTextStream &out,
             QTextStream &err)
{
    // The current year is the default. A given year replaces it only when it is a number from 1 to
    // 9999, both ends included, so "0" and "next" are refused before the project is read.
    int yearNumber = QDate::currentDate().year();
    if (!year.isEmpty()) {
        bool ok = false;
        yearNumber = year.toInt(&ok);
        if (!ok || yearNumber < 1 || yearNumber > 9999) {
            err << QStringLiteral("Год должен быть числом от 1 до 9999, а не %1").arg(year)
                << Qt::endl;
            return Failure;
        }
    }
    return writeProjectPicture(project, output, catalogue, out, err, [&](const Project &loaded) {
        const YearCalendar days = YearCalendar::build(loaded, yearNumber);
        const CalendarPainter painter(days,
                                      YearCalendar::dayPlanNames(loaded),
                                      PictureFile::pictureFont());
        PictureFile::write(output,
                           painter.size(),
                           QStringLiteral("Календарь %1 года").arg(yearNumber),
                           [&](QPainter &p) { painter.paint(p); });
        // Days without a day plan are counted after the picture has been written. They give a note
        // on err, and only when there are some; the command still returns Success, so a script has
        // to read err to notice them.
        const auto uncovered = std::count_if(days.Days.begin(),
                                             days.Days.end(),
                                             [](const CalendarDay &d) { return !d.isCovered(); });
        if (uncovered > 0) {
            err << QStringLiteral("Дней без суточного плана: %1").arg(uncovered) << Qt::endl;
        }
    });
}

} // namespace Rlg::Tool
