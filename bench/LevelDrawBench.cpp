// Software drawing of the build's largest level, each figure beside its floor measured
// in the same run (x_floor is the figure over its floor):
// - the first frame the player sees after the level's load, its art rasterised in the
//   background behind the curtain as the window does (curtain_ms: how long the art took),
//   over the frames that follow it; and the headless host's first frame, which
//   rasterises everything at once;
// - the first frame after a zoom step towards the closest zoom, as the window draws it,
//   and the slowest frame until every picture has its new raster (slowest_x_floor), over
//   a settled frame at that zoom; memory_after_zoom_out: the texture memory after
//   zooming to the closest zoom and back, over that before;
// - a settled frame at 1280 x 720 and 1920 x 1080, over one opaque screen-sized copy, the
//   least a frame that covers the screen can cost, and the same for the first level with
//   its welcome card; percent_of_16.7ms is its part of a frame's budget at 60 frames a second;
// - a frame of a pan, the camera a little aside of where it was the frame before, so that
//   every picture is drawn again, over the same copy.
#include "bench/LoadedLevel.h"
#include "platform/backend/headless/OffscreenRenderer.h"
#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/time/Time.h"
#include "testing/TempDirectory.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace hog {
namespace {

using namespace bench;

// Ten seconds of frames at most for the rasters to come in.
constexpr int MostFramesToSettle = 600;
// One step of a pinch towards the closest zoom.
constexpr float ZoomStep = 0.8f;
// The build's first level, after the bootstrap scene.
constexpr int FirstLevelIndex = 1;

double SettledFrameSeconds(Engine& engine) {
    OffscreenRenderer warm(engine);
    Settle(warm);
    return SecondsOf([&] { warm.Draw(); }, FloorRepeats);
}

// A frame drawn after the game's step, as the window draws them one after another.
double SteppedFrameSeconds(LoadedLevel& level, OffscreenRenderer& renderer) {
    level.Running->StepFrames(1, FrameSeconds);
    auto start = WallClock::now();
    renderer.Draw();
    return SecondsSince(start);
}

bool CompleteLastFrame(OffscreenRenderer& renderer) { return renderer.Scene()->CompleteSince(Time::FrameCount() - 1); }

void BM_FirstLevelFrameAfterCurtain(benchmark::State& state) {
    LoadedLevel level(Width(state), Height(state));
    double floor = 0, first = 0, curtain = 0;
    for (auto _ : state) {
        auto fresh = std::make_unique<OffscreenRenderer>(*level.Running, RasterTiming::Background);
        // Behind the curtain: frames go on while the workers rasterise.
        auto start = WallClock::now();
        for (int i = 0; i < MostFramesToSettle && (i == 0 || !CompleteLastFrame(*fresh)); ++i) {
            level.Running->StepFrames(1, FrameSeconds);
            fresh->Draw();
        }
        curtain += SecondsSince(start);
        first += SteppedFrameSeconds(level, *fresh);
        for (int i = 0; i < FloorRepeats; ++i) floor += SteppedFrameSeconds(level, *fresh) / FloorRepeats;
    }
    auto n = static_cast<double>(state.iterations());
    Report(state, first / n, floor / n, level.Path);
    state.counters["curtain_ms"] = curtain / n * 1000;
}
BENCHMARK(BM_FirstLevelFrameAfterCurtain)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

void BM_FirstLevelFrameHeadless(benchmark::State& state) {
    LoadedLevel level(Width(state), Height(state));
    double floor = SettledFrameSeconds(*level.Running);
    double first = 0;
    for (auto _ : state) {
        auto fresh = std::make_unique<OffscreenRenderer>(*level.Running);
        auto start = WallClock::now();
        fresh->Draw();
        first += SecondsSince(start);
    }
    Report(state, first / static_cast<double>(state.iterations()), floor, level.Path);
}
BENCHMARK(BM_FirstLevelFrameHeadless)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_ZoomStep(benchmark::State& state) {
    LoadedLevel level(Width(state), Height(state));
    float wide = level.View().OrthographicSize();
    float closest = level.View().ClosestOrthographicSize();
    double step = 0, slowest = 0, floor = 0, memory = 0;
    for (auto _ : state) {
        level.ZoomTo(wide);
        OffscreenRenderer renderer(*level.Running, RasterTiming::Background);
        Settle(renderer);
        auto before = static_cast<double>(renderer.Scene()->Textures().TextureBytes());
        level.View().SetOrthographicSize(wide * ZoomStep);
        double first = SteppedFrameSeconds(level, renderer), worst = first;
        // The frames go on while the finer rasters are made and taken in.
        for (int i = 0; i < MostFramesToSettle && !CompleteLastFrame(renderer); ++i)
            worst = std::max(worst, SteppedFrameSeconds(level, renderer));
        step += first;
        slowest += worst;
        for (int i = 0; i < FloorRepeats; ++i) floor += SteppedFrameSeconds(level, renderer) / FloorRepeats;
        // All the way in and back out, then as long as unused sizes are kept.
        for (float size = wide * ZoomStep; size > closest; size *= ZoomStep) {
            level.ZoomTo(std::max(size, closest));
            Settle(renderer);
        }
        level.ZoomTo(wide);
        for (int i = 0; i <= TextureCache::EvictAfterFrames; ++i) renderer.Scene()->DrawComplete();
        memory += static_cast<double>(renderer.Scene()->Textures().TextureBytes()) / before;
    }
    auto n = static_cast<double>(state.iterations());
    Report(state, step / n, floor / n, level.Path);
    state.counters["slowest_x_floor"] = slowest / floor;
    state.counters["memory_after_zoom_out"] = memory / n;
}
BENCHMARK(BM_ZoomStep)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

void BM_LevelFrame(benchmark::State& state) {
    LoadedLevel level(Width(state), Height(state));
    LevelFrame(state, level);
}
BENCHMARK(BM_LevelFrame)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

void BM_PanFrame(benchmark::State& state) {
    LoadedLevel level(Width(state), Height(state));
    Transform& eye = Camera::Main()->GetTransform();
    Vector3 at = eye.Position();
    // A hundredth of a unit either way, so that the same rasters serve every frame.
    constexpr float Aside = 0.01f;
    bool right = false;
    LevelFrame(state, level, [&] {
        right = !right;
        eye.SetPosition({at.x + (right ? Aside : -Aside), at.y, at.z});
    });
}
BENCHMARK(BM_PanFrame)->Args({1920, 1080})->Unit(benchmark::kMillisecond);

// The first level of a first play, its welcome card over the scene.
void BM_FirstLevelFrameWithCard(benchmark::State& state) {
    LoadedLevel level(Width(state), Height(state), FirstLevelIndex);
    LevelFrame(state, level);
}
BENCHMARK(BM_FirstLevelFrameWithCard)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

} // namespace
} // namespace hog

BENCHMARK_MAIN();
