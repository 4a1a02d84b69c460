// One logic frame of the build's largest level, headless and without drawing, against the
// budget of a frame at 60 frames a second.
#include "bench/LargestLevel.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "tests/support/TempDirectory.h"

#include <benchmark/benchmark.h>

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
    engine.LoadSceneNow(level.Path);
    // Past the start steps, the save restore and the opening tweens.
    engine.StepFrames(SettleFrames, FrameSeconds);

    for (auto _ : state) engine.StepFrames(1, FrameSeconds);

    state.SetLabel(level.Path);
    state.counters["hidden_objects"] = static_cast<double>(level.HiddenObjects);
    // Seconds per frame over the frame's budget: the inverse of frames per budget.
    state.counters["share_of_16.7ms"] =
        benchmark::Counter(FrameSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LargestLevelFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace hog

BENCHMARK_MAIN();
