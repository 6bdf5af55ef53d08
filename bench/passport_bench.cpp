// Building the passport of the largest project the project file holds
// (every list at its one-byte limit: 510 rows, 12 phases, 255 cycles, 255
// day plans of 255 entries, a trajectory and a label on every row; see
// largestProject), everything but the help compiler's own run: the working
// folder with the help project, the pictures and General.js, then its
// removal. Its parts are measured apart, and the PDF passport beside it.

#include "core/io/report/passportbuild.h"
#include "core/io/report/passportpdfwriter.h"
#include "core/io/report/reportdatawriter.h"
#include "core/io/report/ts_textstream.h"
#include "core/model/catalogue.h"
#include "core/model/project.h"
#include "core/scheme/schemepictures.h"
#include "sampleprojects.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace Rlg;

const QDateTime CreationTime(QDate(2024, 3, 7), QTime(9, 5, 3));

struct Largest
{
    std::unique_ptr<Catalogue> catalogue = sampleCatalogue();
    std::unique_ptr<Project> project = largestProject(*catalogue);
    QTemporaryDir dir;
};

Largest &largest()
{
    static Largest instance;
    return instance;
}

void BM_PassportWithoutCompiler(benchmark::State &state)
{
    const Largest &l = largest();
    const QString target = l.dir.filePath(QStringLiteral("passport.chm"));
    for (auto _ : state) {
        PassportBuild build(*l.project,
                            *l.catalogue,
                            QStringLiteral(PASSPORT_TEMPLATE_DIR),
                            target,
                            CreationTime);
        build.Prepare();
        build.Finish();
    }
}
BENCHMARK(BM_PassportWithoutCompiler)->Unit(benchmark::kMillisecond);

void BM_GeneralJs(benchmark::State &state)
{
    const Largest &l = largest();
    qint64 size = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        TS_TextStream out(&buffer);
        ReportDataWriter(*l.project, *l.catalogue, CreationTime).WriteGeneralJs(out);
        out.Close();
        size = buffer.size();
    }
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["script_bytes"] = double(size);
}
BENCHMARK(BM_GeneralJs)->Unit(benchmark::kMillisecond);

void BM_Pictures(benchmark::State &state)
{
    const Largest &l = largest();
    for (auto _ : state) {
        SchemePictures pictures(*l.project);
        for (int n = 0; n < l.project->PhaseCount(); ++n) {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            pictures.RenderPhasePicture(n, buffer);
        }
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        pictures.RenderSchemePicture(buffer);
    }
    state.counters["pictures"] = double(l.project->PhaseCount() + 1);
}
BENCHMARK(BM_Pictures)->Unit(benchmark::kMillisecond);

void BM_PassportPdf(benchmark::State &state)
{
    const Largest &l = largest();
    const QString path = l.dir.filePath(QStringLiteral("passport.pdf"));
    int pages = 0;
    for (auto _ : state) {
        pages = PassportPdfWriter(*l.project, CreationTime).write(path);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PassportPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
