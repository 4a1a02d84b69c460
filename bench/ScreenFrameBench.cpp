// A settled frame at 1920 x 1080 of each screen a player stands at, over one opaque
// screen-sized copy (the least a frame that covers the screen can cost; x_floor is the
// frame over it, percent_of_16.7ms its part of a frame's budget at 60 frames a second):
// - every level of the build, by its build index;
// - the open pause menu over the first level of a first play;
// - the build's largest level at its closest zoom.
// The first level's welcome card is BM_FirstLevelFrameWithCard in LevelDrawBench.
#include "bench/LoadedLevel.h"
#include "bench/RegisteredAtStart.h"
#include "game/menu/PauseMenu.h"
#include "game/shell/App.h"
#include "platform/scene/SceneLoader.h"

#include <benchmark/benchmark.h>

#include <string>

namespace hog {
namespace {

using namespace bench;

constexpr int BootstrapIndex = 0;
// Ten seconds of frames at most for the first level to come up.
constexpr int MostFramesToLoad = 600;

void BM_EveryLevelFrame(benchmark::State& state) {
    LoadedLevel level(Width(state), Height(state), static_cast<int>(state.range(2)));
    LevelFrame(state, level);
}

void BM_PauseMenuFrame(benchmark::State& state) {
    // From the start, as a first play comes to its first level.
    LoadedLevel level(Width(state), Height(state), BootstrapIndex);
    for (int i = 0; i < MostFramesToLoad; ++i) {
        const App* app = level.Running->FindObjectOfType<App>();
        if (app && !app->IsLoading()) break;
        level.Running->StepFrames(1, FrameSeconds);
    }
    PauseMenu* menu = level.Running->FindObjectOfType<PauseMenu>();
    if (!menu) return state.SkipWithError("the build has no pause menu");
    menu->Open();
    level.Running->StepFrames(SettleFrames, FrameSeconds);
    if (!menu->IsOpen()) return state.SkipWithError("the pause menu did not stay open");
    LevelFrame(state, level);
}
BENCHMARK(BM_PauseMenuFrame)->Args({1920, 1080})->Unit(benchmark::kMillisecond);

void BM_ClosestZoomFrame(benchmark::State& state) {
    LoadedLevel level(Width(state), Height(state));
    level.ZoomTo(level.View().ClosestOrthographicSize());
    level.Running->StepFrames(SettleFrames, FrameSeconds);
    LevelFrame(state, level);
}
BENCHMARK(BM_ClosestZoomFrame)->Args({1920, 1080})->Unit(benchmark::kMillisecond);

// A bench for each level: the build's scenes after the bootstrap.
void RegisterEveryLevel() {
    int scenes = [] {
        LoadedLevel first(1920, 1080, BootstrapIndex + 1);
        return SceneLoader::Current().SceneCountInBuild();
    }();
    for (int index = BootstrapIndex + 1; index < scenes; ++index)
        benchmark::RegisterBenchmark("BM_EveryLevelFrame", BM_EveryLevelFrame)
            ->Args({1920, 1080, index})
            ->Unit(benchmark::kMillisecond);
}

} // namespace
} // namespace hog

int main(int argc, char** argv) { return hog::bench::RunRegisteredAtStart(argc, argv, hog::RegisterEveryLevel); }
