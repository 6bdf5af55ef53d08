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

bool readWhole(const QString &path, QByteArray &data, QTextStream &err)
{
    try {
        data = ReadWholeFile(path);
    } catch (const RlgError &e) {
        err << e.message() << Qt::endl;
        return false;
    }
    return true;
}

int writeWhole(const QString &path, const QByteArray &bytes, QTextStream &err)
{
    try {
        WriteWholeFile(path, bytes);
    } catch (const RlgError &e) {
        err << e.message() << Qt::endl;
        return Failure;
    }
    return Success;
}

// The catalogue and the project read with it; errors go to err.
struct LoadedProject
{
    std::unique_ptr<Catalogue> catalogue;
    std::unique_ptr<Project> project;
};

bool loadProject(const QString &path,
                 const QString &catalogueFile,
                 LoadedProject &loaded,
                 QTextStream &err)
{
    try {
        loaded.catalogue = CatalogueReader::readFile(catalogueFile);
        loaded.project = ReadProjectFile(path, *loaded.catalogue);
    } catch (const RlgError &e) {
        err << e.message() << Qt::endl;
        return false;
    }
    return true;
}

// A project whose flash images are to be built: it takes the catalogue's
// YBTime, as the program does at start-up.
bool loadProjectForFlash(const QString &path,
                         const QString &catalogueFile,
                         LoadedProject &loaded,
                         QTextStream &err)
{
    if (!loadProject(path, catalogueFile, loaded, err)) {
        return false;
    }
    loaded.project->YBTime = loaded.catalogue->Settings.YBTime;
    return true;
}

// A controller index of the project, or -1 after a message on err.
int controllerIndex(const Project &project, const QString &text, QTextStream &err)
{
    bool ok = false;
    const int index = text.toInt(&ok);
    if (!ok || index < 0 || index >= project.ControllerCount()) {
        err << QStringLiteral("Нет контроллера с номером %1: контроллеров %2, номера с 0")
                   .arg(text)
                   .arg(project.ControllerCount())
            << Qt::endl;
        return -1;
    }
    return index;
}

// loadProjectForFlash, then the controller named by index; -1 after a
// message on err.
int loadControllerForFlash(const QString &path,
                           const QString &index,
                           const QString &catalogueFile,
                           LoadedProject &loaded,
                           QTextStream &err)
{
    if (!loadProjectForFlash(path, catalogueFile, loaded, err)) {
        return -1;
    }
    return controllerIndex(*loaded.project, index, err);
}

} // namespace

int seal(const QString &input, const QString &output, bool cp1251, QTextStream &err)
{
    QByteArray data;
    if (!readWhole(input, data, err)) {
        return Failure;
    }
    if (cp1251) {
        data = toCp1251(QString::fromUtf8(data));
    }
    return writeWhole(output, SealWithCrc(data), err);
}

int verify(const QString &file, QTextStream &out, QTextStream &err)
{
    QByteArray data;
    if (!readWhole(file, data, err)) {
        return Failure;
    }
    if (!VerifyCrc(data)) {
        err << QStringLiteral("Файл %1 поврежден: контрольная сумма не совпадает").arg(file)
            << Qt::endl;
        return Failure;
    }
    out << QStringLiteral("%1: OK").arg(file) << Qt::endl;
    return Success;
}

int models(const QString &catalogueFile, QTextStream &out, QTextStream &err)
{
    std::unique_ptr<Catalogue> catalogue;
    try {
        catalogue = CatalogueReader::readFile(catalogueFile);
    } catch (const RlgError &e) {
        err << e.message() << Qt::endl;
        return Failure;
    }
    const AppSettings &s = catalogue->Settings;
    out << QStringLiteral("MultiCascade %1, UseYearPlan %2, UseCollisions %3, AllRedTime %4, "
                          "YBTime %5")
               .arg(s.MultiCascade ? 1 : 0)
               .arg(s.UseYearPlan ? 1 : 0)
               .arg(s.UseCollisions ? 1 : 0)
               .arg(s.AllRedTime)
               .arg(s.YBTime)
        << Qt::endl;
    for (const TModel *model : catalogue->Models) {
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
    return Success;
}

int decode(const QString &file, QTextStream &out, QTextStream &err)
{
    QByteArray data;
    if (!readWhole(file, data, err)) {
        return Failure;
    }
    const FlashImageDecoder::Image image = FlashImageDecoder::decode(data);
    out << FlashImageListing::text(image);
    out.flush();
    for (const QString &problem : image.problems) {
        err << QStringLiteral("%1: %2").arg(file, problem) << Qt::endl;
    }
    return image.isClean() ? Success : Failure;
}

int resave(const QString &input, const QString &output, const QString &catalogue, QTextStream &err)
{
    LoadedProject loaded;
    if (!loadProject(input, catalogue, loaded, err)) {
        return Failure;
    }
    try {
        WriteProjectFile(*loaded.project, output);
    } catch (const RlgError &e) {
        err << e.message() << Qt::endl;
        return Failure;
    }
    return Success;
}

int show(
    const QString &project, const QString &catalogue, bool json, QTextStream &out, QTextStream &err)
{
    LoadedProject loaded;
    if (!loadProject(project, catalogue, loaded, err)) {
        return Failure;
    }
    if (json) {
        out << QString::fromUtf8(ProjectJsonWriter(*loaded.project).toJson());
        out.flush();
    } else {
        ProjectPrinter(*loaded.project).print(out);
    }
    return Success;
}

int build(const QString &input, const QString &output, const QString &catalogue, QTextStream &err)
{
    try {
        const std::unique_ptr<Catalogue> loaded = CatalogueReader::readFile(catalogue);
        const std::unique_ptr<Project> project = ReadProjectJson(input, *loaded);
        WriteProjectFile(*project, output);
    } catch (const RlgError &e) {
        err << e.message() << Qt::endl;
        return Failure;
    }
    return Success;
}

int flash(const QString &project,
          const QString &output,
          const QString &catalogue,
          const CheckOptions &check,
          QTextStream &out,
          QTextStream &err)
{
    LoadedProject loaded;
    if (!loadProjectForFlash(project, catalogue, loaded, err)
        || !approveImages(*loaded.project, check, err)) {
        return Failure;
    }
    std::vector<FlashExport::FileResult> results;
    try {
        results = FlashExport::saveFlashFiles(*loaded.project, output);
    } catch (const RlgError &e) {
        err << e.message() << Qt::endl;
        return Failure;
    }
    int exitCode = Success;
    for (const FlashExport::FileResult &result : results) {
        if (result.outcome == FlashExport::Outcome::Written) {
            out << result.fileName << Qt::endl;
        } else {
            err << QStringLiteral("%1: %2").arg(result.fileName, FlashExport::tooLargeMessage())
                << Qt::endl;
            exitCode = Failure;
        }
    }
    return exitCode;
}

int image(const QString &project,
          const QString &index,
          const QString &output,
          const QString &catalogue,
          QTextStream &err)
{
    LoadedProject loaded;
    const int controller = loadControllerForFlash(project, index, catalogue, loaded, err);
    if (controller < 0) {
        return Failure;
    }
    QByteArray bytes;
    try {
        bytes = FlashImageBuilder::BuildFlashImage(*loaded.project, controller);
    } catch (const RlgError &e) {
        err << e.message() << Qt::endl;
        return Failure;
    }
    return writeWhole(output, bytes, err);
}

int exportImage(const QString &project,
                const QString &index,
                const QString &pluginDir,
                const QString &catalogue,
                const CheckOptions &check,
                QTextStream &err)
{
    LoadedProject loaded;
    const int controller = loadControllerForFlash(project, index, catalogue, loaded, err);
    if (controller < 0 || !approveImages(*loaded.project, check, err)) {
        return Failure;
    }
    ExportProcess process{ExportPlugin(pluginDir)};
    try {
        if (FlashExport::exportController(*loaded.project, controller, process)
            != ExportProcess::Result::Exported) {
            err << process.errorMessage() << Qt::endl;
            return Failure;
        }
    } catch (const RlgError &e) {
        err << e.message() << Qt::endl;
        return Failure;
    }
    return Success;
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
    PassportBuild build(project, catalogue, templateFolder, output, QDateTime::currentDateTime());
    build.setCheck(std::move(check));
    build.Prepare();
    const QString startError = build.RunCompiler();
    build.Finish();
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
    const QString suffix = QFileInfo(output).suffix().toLower();
    if (suffix != QStringLiteral("chm") && suffix != QStringLiteral("pdf")) {
        err << QStringLiteral("Паспорт сохраняется в файл .chm или .pdf, а не %1").arg(output)
            << Qt::endl;
        return Failure;
    }
    LoadedProject loaded;
    if (!loadProject(project, catalogue, loaded, err)) {
        return Failure;
    }
    try {
        PassportCheck check = passportCheck(*loaded.project, normFile);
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
            return Failure;
        }
    } catch (const RlgError &e) {
        err << e.message() << Qt::endl << reportNotCreated() << Qt::endl;
        return Failure;
    }
    out << output << Qt::endl;
    return Success;
}

int reportData(const QString &project,
               const QString &folder,
               const QString &catalogue,
               const QString &normFile,
               QTextStream &out,
               QTextStream &err)
{
    LoadedProject loaded;
    if (!loadProject(project, catalogue, loaded, err)) {
        return Failure;
    }
    if (!QDir().mkpath(folder)) {
        err << QStringLiteral("Не удалось создать папку %1").arg(folder) << Qt::endl;
        return Failure;
    }
    QStringList files;
    try {
        ReportDataWriter writer(*loaded.project, *loaded.catalogue, QDateTime::currentDateTime());
        writer.setCheck(passportCheck(*loaded.project, normFile));
        files = writer.WriteAll(folder);
    } catch (const RlgError &e) {
        err << e.message() << Qt::endl;
        return Failure;
    }
    for (const QString &file : files) {
        out << file << Qt::endl;
    }
    return Success;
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
    if (!PictureFile::isSupported(output)) {
        err << QStringLiteral("Рисунок сохраняется в файл .svg или .png, а не %1").arg(output)
            << Qt::endl;
        return Failure;
    }
    LoadedProject loaded;
    if (!loadProject(project, catalogue, loaded, err)) {
        return Failure;
    }
    try {
        draw(*loaded.project);
    } catch (const RlgError &e) {
        err << e.message() << Qt::endl;
        return Failure;
    }
    out << output << Qt::endl;
    return Success;
}

} // namespace

int diagram(const QString &project,
            const QString &cycle,
            const QString &output,
            const QString &catalogue,
            QTextStream &out,
            QTextStream &err)
{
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
        const auto uncovered = std::count_if(days.Days.begin(),
                                             days.Days.end(),
                                             [](const CalendarDay &d) { return !d.isCovered(); });
        if (uncovered > 0) {
            err << QStringLiteral("Дней без суточного плана: %1").arg(uncovered) << Qt::endl;
        }
    });
}

} // namespace Rlg::Tool
