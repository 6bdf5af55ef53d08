#include "rlgtoolcommands.h"

#include "projectprinter.h"

#include "core/bytes/cp1251.h"
#include "core/bytes/crc.h"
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
          QTextStream &out,
          QTextStream &err)
{
    LoadedProject loaded;
    if (!loadProjectForFlash(project, catalogue, loaded, err)) {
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
                const QString &programDir,
                const QString &catalogue,
                QTextStream &err)
{
    LoadedProject loaded;
    const int controller = loadControllerForFlash(project, index, catalogue, loaded, err);
    if (controller < 0) {
        return Failure;
    }
    ExportProcess process{ExportPlugin(programDir)};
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

int compiledPassport(const Project &project,
                     const Catalogue &catalogue,
                     const QString &output,
                     const QString &templateFolder,
                     QTextStream &err)
{
    PassportBuild build(project, catalogue, templateFolder, output, QDateTime::currentDateTime());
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
        if (suffix == QStringLiteral("pdf")) {
            PassportPdfWriter(*loaded.project, QDateTime::currentDateTime()).write(output);
        } else if (compiledPassport(*loaded.project, *loaded.catalogue, output, templateFolder, err)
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
        files = ReportDataWriter(*loaded.project, *loaded.catalogue, QDateTime::currentDateTime())
                    .WriteAll(folder);
    } catch (const RlgError &e) {
        err << e.message() << Qt::endl;
        return Failure;
    }
    for (const QString &file : files) {
        out << file << Qt::endl;
    }
    return Success;
}

} // namespace Rlg::Tool
