// A whole short run of the game, `hog --headless --frames 1`, as a process started and
// waited for, over its floor: the same program started to print its help and end, which
// loads the same libraries and no game (x_floor is the run over that). The peer column is
// starting and waiting for `true`. The three alternate, so load on the machine falls on
// all of them.
#include "testing/TempDirectory.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace hog {
namespace {

using Clock = std::chrono::steady_clock;

// Runs the program to its end with its output discarded; throws if it fails.
double SecondsToRun(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    auto start = Clock::now();
    pid_t child = 0;
    int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) throw std::runtime_error("cannot start " + arguments[0]);
    int status = 0;
    waitpid(child, &status, 0);
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(arguments[0] + " failed");
    return seconds;
}

void BM_OneFrameRun(benchmark::State& state) {
    test::TempDirectory data;
    std::vector<std::string> run{HOG_EXECUTABLE, "--headless", "--frames", "1", "--data-dir", data.Path().string()};
    // The first run writes the data directory's files; the timed ones find them there.
    SecondsToRun(run);
    double seconds = 0, floor = 0, peer = 0;
    for (auto _ : state) {
        seconds += SecondsToRun(run);
        state.PauseTiming();
        floor += SecondsToRun({HOG_EXECUTABLE, "--help"});
        peer += SecondsToRun({"/bin/true"});
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ms"] = seconds / n * 1000;
    state.counters["floor_ms"] = floor / n * 1000;
    state.counters["x_floor"] = seconds / floor;
    state.counters["true_ms"] = peer / n * 1000;
    state.SetLabel("floor: hog --help, the program's start and end without a game");
}
BENCHMARK(BM_OneFrameRun)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace hog

BENCHMARK_MAIN();
