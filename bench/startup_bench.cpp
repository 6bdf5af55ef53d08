// Start-up time of rlg-configurator against a bare Qt Widgets program
// (minimal_window) and against its first window's widgets in Qt alone
// (widgets_window), each started as a whole process on the offscreen platform
// and timed from exec to the end of the process, which closes its first shown
// window at once (RLG_QUIT_AFTER_MS=0).
//
// The programs start in turns within one benchmark, so a busy machine
// slows them alike; the figures are the medians of the runs (a run that was
// held up says nothing) and their ratios to the bare window, the
// configurator's the number to keep at 1.2 or below.
// Every run shares one processor, the one the benchmark starts on: the
// processors of a virtual machine need not be equally fast, and programs
// started in turns were seen to land on alternate ones, so that one program
// was always measured on the slower (a ratio of 1.15 or 1.36 by chance).
// The processor time of each run (user and system, from wait4) is compared as
// well: it hardly depends on what else the machine does.
//
// Each program also has a benchmark of its own, for its time alone.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sched.h>
#include <spawn.h>
#include <string>
#include <vector>

extern char **environ;

namespace {

struct Run
{
    double wallUs = 0;
    double cpuUs = 0;
};

// Starts the program and waits for its end; aborts the benchmark when it
// cannot start or fails.
Run runOnce(benchmark::State &state, const char *program)
{
    char *argv[] = {const_cast<char *>(program), nullptr};
    const auto start = std::chrono::steady_clock::now();
    // What the program prints (Qt's notes on the offscreen platform) would
    // only clutter the table.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &quiet, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        state.SkipWithError("cannot start the program");
        return {};
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        state.SkipWithError("the program failed");
        return {};
    }
    const auto end = std::chrono::steady_clock::now();
    const auto micros = [](const timeval &t) {
        return t.tv_sec * 1e6 + t.tv_usec;
    };
    return {std::chrono::duration<double, std::micro>(end - start).count(),
            micros(usage.ru_utime) + micros(usage.ru_stime)};
}

double median(std::vector<double> values)
{
    if (values.empty()) {
        return 0;
    }
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

void BM_Startup(benchmark::State &state, const char *program)
{
    std::vector<double> cpu;
    // The first start of all writes the file association; a warm start is
    // what is measured.
    runOnce(state, program);
    for (auto _ : state) {
        const Run run = runOnce(state, program);
        state.SetIterationTime(run.wallUs / 1e6);
        cpu.push_back(run.cpuUs);
    }
    state.counters["cpu_us"] = median(cpu);
}

// The configurator's start against the bare window's, in turns with the
// start of its first window's widgets in Qt alone (widgets_window): the
// ratio of that one to the bare window is the least any window with those
// widgets can reach.
void BM_StartupRatio(benchmark::State &state)
{
    std::vector<double> minimalWall, minimalCpu, widgetsWall, programWall, programCpu;
    // Warm the file caches before anything is counted.
    for (const char *program : {MINIMAL_WINDOW, WIDGETS_WINDOW, CONFIGURATOR}) {
        runOnce(state, program);
    }
    for (auto _ : state) {
        const Run minimal = runOnce(state, MINIMAL_WINDOW);
        const Run widgets = runOnce(state, WIDGETS_WINDOW);
        const Run program = runOnce(state, CONFIGURATOR);
        state.SetIterationTime(program.wallUs / 1e6);
        minimalWall.push_back(minimal.wallUs);
        minimalCpu.push_back(minimal.cpuUs);
        widgetsWall.push_back(widgets.wallUs);
        programWall.push_back(program.wallUs);
        programCpu.push_back(program.cpuUs);
    }
    const double mw = median(minimalWall);
    const double ww = median(widgetsWall);
    const double pw = median(programWall);
    const double mc = median(minimalCpu);
    const double pc = median(programCpu);
    state.counters["minimal_us"] = mw;
    state.counters["widgets_us"] = ww;
    state.counters["program_us"] = pw;
    state.counters["ratio"] = mw > 0 ? pw / mw : 0;
    state.counters["widgets_ratio"] = mw > 0 ? ww / mw : 0;
    state.counters["cpu_ratio"] = mc > 0 ? pc / mc : 0;
}

BENCHMARK_CAPTURE(BM_Startup, minimal_window, MINIMAL_WINDOW)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Startup, widgets_window, WIDGETS_WINDOW)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Startup, rlg_configurator, CONFIGURATOR)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupRatio)->UseManualTime()->Iterations(31)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The programs run offscreen and close their window once shown; the
    // file association and the window's settings they write go to a folder
    // of the benchmark's own, not the user's.
    const std::filesystem::path home = std::filesystem::temp_directory_path()
                                       / ("rlg-startup-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(home);
    cpu_set_t processor;
    CPU_ZERO(&processor);
    const int current = sched_getcpu();
    CPU_SET(current >= 0 ? current : 0, &processor);
    if (sched_setaffinity(0, sizeof processor, &processor) != 0) {
        std::perror("sched_setaffinity");
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("RLG_QUIT_AFTER_MS", "0", 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return 0;
}
