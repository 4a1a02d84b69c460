// One logic frame of the build's largest level, headless and without drawing, against the
// budget of a frame at 60 frames a second.
#include "bench/LargestLevel.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneLoader.h"
#include "testing/TempDirectory.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace hog {
namespace {

constexpr double FrameSeconds = 1.0 / 60;
constexpr int SettleFrames = 120;

void BM_LargestLevelFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    test::TempDirectory data;
    EngineOptions options;
    options.DataDirectory = data.Path();
    options.ContentDirectory = HOG_CONTENT_DIR;
    Engine engine(std::move(options));
    LargestLevel level = LargestLevel::Of(engine);
    SceneLoader::Current().LoadSceneNow(level.Path);
    // Past the start steps, the save restore and the opening tweens.
    engine.StepFrames(SettleFrames, FrameSeconds);

    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) engine.StepFrames(1, FrameSeconds);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                     static_cast<double>(state.iterations());

    state.SetLabel(level.Path);
    state.counters["hidden_objects"] = static_cast<double>(level.HiddenObjects);
    // A plain number in percent: an inverted rate would print in seconds, and a plain
    // fraction with a milli prefix, either read as a time.
    state.counters["percent_of_16.7ms"] = 100 * seconds / FrameSeconds;
}
BENCHMARK(BM_LargestLevelFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace hog

BENCHMARK_MAIN();
