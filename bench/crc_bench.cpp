/*
 * Measures CRC-16 throughput on buffers of 1 KiB and 64 KiB.
 */
#include "core/bytes/crc.h"

#include <benchmark/benchmark.h>

namespace {

void BM_Crc16(benchmark::State &state)
{
    QByteArray data(int(state.range(0)), 'x');
    for (auto _ : state) {
        benchmark::DoNotOptimize(Rlg::crc16(data));
    }
    // Bytes over all iterations, from which the rate is reported.
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Crc16)->Arg(1024)->Arg(64 * 1024);

} // namespace
