/*
 * Times the parsing of the bundled catalogue from memory; the file is read once, before the timed
 * loop, so disk access stays out of the result.
 */
#include "core/io/profile/cataloguereader.h"
#include "core/model/catalogue.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

void BM_ReadBundledCatalogue(benchmark::State &state)
{
    QFile file(QStringLiteral(BUNDLED_CATALOGUE));
    if (!file.open(QIODevice::ReadOnly)) {
        // Marks the benchmark as failed while the others still run.
        state.SkipWithError("bundled catalogue missing");
        return;
    }
    const QByteArray data = file.readAll();
    for (auto _ : state) {
        auto catalogue = Rlg::CatalogueReader::read(data, QStringLiteral("RLG-3.cfg"));
        benchmark::DoNotOptimize(catalogue.get());
    }
}
BENCHMARK(BM_ReadBundledCatalogue);

} // namespace
