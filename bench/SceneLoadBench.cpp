// Loading the build's largest level (read, build and activate) against the floor of
// parsing the same file as plain JSON.
#include "bench/LargestLevel.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/files/AtomicFile.h"
#include "platform/scene/SceneLoader.h"
#include "platform/settings/StoredSettings.h"
#include "testing/TempDirectory.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>

namespace hog {
namespace {

std::unique_ptr<Engine> StartEngine(const test::TempDirectory& data) {
    EngineOptions options;
    options.DataDirectory = data.Path();
    options.ContentDirectory = HOG_CONTENT_DIR;
    return std::make_unique<Engine>(std::move(options));
}

void BM_LoadLargestLevel(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    test::TempDirectory data;
    auto engine = StartEngine(data);
    LargestLevel level = LargestLevel::Of(*engine);
    size_t bytes = ReadFileText(engine->ContentDirectory() / level.Path)->size();
    for (auto _ : state) {
        // Each load goes into a fresh engine, so no teardown of the previous level is timed.
        state.PauseTiming();
        engine.reset();
        engine = StartEngine(data);
        // The game reads its stored settings (the level to play) before it loads a level,
        // so opening their store is start-up, not loading.
        StoredSettings::Store();
        state.ResumeTiming();
        benchmark::DoNotOptimize(&SceneLoader::Current().LoadSceneNow(level.Path));
    }
    state.SetLabel(level.Path);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}

void BM_ParseLargestLevelJson(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    test::TempDirectory data;
    auto engine = StartEngine(data);
    LargestLevel level = LargestLevel::Of(*engine);
    std::string text = *ReadFileText(engine->ContentDirectory() / level.Path);
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
    state.SetLabel(level.Path);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

BENCHMARK(BM_LoadLargestLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseLargestLevelJson)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace hog

BENCHMARK_MAIN();
