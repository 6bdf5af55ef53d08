// Writing and reading the largest project the project file holds (every list
// at its one-byte limit, a 200 by 200 background picture, a trajectory and a
// label on every row; see largestProject), against the yardstick of reading
// the same bytes from the file and checking their CRC.

#include "core/bytes/crc.h"
#include "core/io/projectfile/projectfilereader.h"
#include "core/io/projectfile/projectfilewriter.h"
#include "core/model/catalogue.h"
#include "core/model/project.h"
#include "sampleprojects.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace Rlg;

struct Largest
{
    std::unique_ptr<Catalogue> catalogue = sampleCatalogue();
    std::unique_ptr<Project> project = largestProject(*catalogue);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("largest.RLG"));
    qint64 size = 0;
    // The file's bytes, for the benchmarks that leave the file out.
    QByteArray bytes;

    Largest()
    {
        WriteProjectFile(*project, path);
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        bytes = file.readAll();
        size = bytes.size();
    }
};

Largest &largest()
{
    static Largest instance;
    return instance;
}

void BM_ReadBytesAndCheckCrc(benchmark::State &state)
{
    const Largest &l = largest();
    for (auto _ : state) {
        QFile file(l.path);
        file.open(QIODevice::ReadOnly);
        const QByteArray data = file.readAll();
        benchmark::DoNotOptimize(VerifyCrc(data));
    }
    state.SetBytesProcessed(state.iterations() * l.size);
    state.counters["file_bytes"] = double(l.size);
}
BENCHMARK(BM_ReadBytesAndCheckCrc)->Unit(benchmark::kMicrosecond);

void BM_ReadProjectFile(benchmark::State &state)
{
    const Largest &l = largest();
    for (auto _ : state) {
        auto project = ReadProjectFile(l.path, *l.catalogue);
        benchmark::DoNotOptimize(project.get());
    }
    state.SetBytesProcessed(state.iterations() * l.size);
}
BENCHMARK(BM_ReadProjectFile)->Unit(benchmark::kMicrosecond);

void BM_WriteProjectFile(benchmark::State &state)
{
    Largest &l = largest();
    const QString path = l.dir.filePath(QStringLiteral("written.RLG"));
    for (auto _ : state) {
        WriteProjectFile(*l.project, path);
    }
    state.SetBytesProcessed(state.iterations() * l.size);
}
BENCHMARK(BM_WriteProjectFile)->Unit(benchmark::kMicrosecond);

// The same two without the file: the model's share alone.
void BM_ProjectFileReaderInMemory(benchmark::State &state)
{
    const Largest &l = largest();
    for (auto _ : state) {
        auto project = ProjectFileReader(*l.catalogue, l.path).read(l.bytes);
        benchmark::DoNotOptimize(project.get());
    }
}
BENCHMARK(BM_ProjectFileReaderInMemory)->Unit(benchmark::kMicrosecond);

// Dropping the project read (what undo and redo do with the one they
// replace); the reading is not timed.
void BM_DropProject(benchmark::State &state)
{
    const Largest &l = largest();
    for (auto _ : state) {
        state.PauseTiming();
        auto project = ProjectFileReader(*l.catalogue, l.path).read(l.bytes);
        state.ResumeTiming();
        project.reset();
    }
}
BENCHMARK(BM_DropProject)->Unit(benchmark::kMicrosecond);

void BM_ProjectFileWriterInMemory(benchmark::State &state)
{
    const Largest &l = largest();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ProjectFileWriter(*l.project).toBytes());
    }
}
BENCHMARK(BM_ProjectFileWriterInMemory)->Unit(benchmark::kMicrosecond);

} // namespace
