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
//   its welcome card; percent_of_16.7ms is its part of a frame's budget at 60 frames a second.
#include "bench/LargestLevel.h"
#include "platform/backend/headless/OffscreenRenderer.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/scene/SceneLoader.h"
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

constexpr double FrameSeconds = 1.0 / 60;
constexpr int SettleFrames = 120;
constexpr int FloorRepeats = 20;
// Ten seconds of frames at most for the rasters to come in.
constexpr int MostFramesToSettle = 600;
// One step of a pinch towards the closest zoom.
constexpr float ZoomStep = 0.8f;
// The build's first level, after the bootstrap scene.
constexpr int FirstLevelIndex = 1;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double SecondsOf(const std::function<void()>& work, int repeats) {
    auto start = Clock::now();
    for (int i = 0; i < repeats; ++i) work();
    return SecondsSince(start) / repeats;
}

struct LoadedLevel {
    test::TempDirectory Data;
    std::unique_ptr<Engine> Running;
    std::string Path;

    // The build's largest level, or the one at the build index given.
    LoadedLevel(int width, int height, std::optional<int> buildIndex = std::nullopt) {
        Log::SetConsoleEnabled(false);
        EngineOptions options;
        options.DataDirectory = Data.Path();
        options.ContentDirectory = HOG_CONTENT_DIR;
        Running = std::make_unique<Engine>(std::move(options));
        Screen::Set(width, height, 96);
        Path = buildIndex ? SceneLoader::Current().ScenePathOfBuildIndex(*buildIndex) : LargestLevel::Of(*Running).Path;
        SceneLoader::Current().LoadSceneNow(Path);
        // Past the start steps, the save restore and the opening tweens.
        Running->StepFrames(SettleFrames, FrameSeconds);
    }

    VirtualCamera& View() { return *Running->FindObjectOfType<VirtualCamera>(); }
    void ZoomTo(float size) {
        View().SetOrthographicSize(size);
        Running->StepFrames(1, FrameSeconds);
    }
};

// Draws until every picture has its own raster, waiting for the workers in between.
void Settle(OffscreenRenderer& renderer) {
    renderer.Draw();
    renderer.Scene()->DrawComplete();
    renderer.Draw();
}

double SettledFrameSeconds(Engine& engine) {
    OffscreenRenderer warm(engine);
    Settle(warm);
    return SecondsOf([&] { warm.Draw(); }, FloorRepeats);
}

// A frame drawn after the game's step, as the window draws them one after another.
double SteppedFrameSeconds(LoadedLevel& level, OffscreenRenderer& renderer) {
    level.Running->StepFrames(1, FrameSeconds);
    auto start = Clock::now();
    renderer.Draw();
    return SecondsSince(start);
}

bool CompleteLastFrame(OffscreenRenderer& renderer) {
    return renderer.Scene()->CompleteSince(Time::FrameCount() - 1);
}

void Report(benchmark::State& state, double seconds, double floorSeconds, const std::string& label) {
    state.SetLabel(label);
    state.counters["ms"] = seconds * 1000;
    state.counters["floor_ms"] = floorSeconds * 1000;
    state.counters["x_floor"] = seconds / floorSeconds;
}

int Width(const benchmark::State& state) { return static_cast<int>(state.range(0)); }
int Height(const benchmark::State& state) { return static_cast<int>(state.range(1)); }

void BM_FirstLevelFrameAfterCurtain(benchmark::State& state) {
    LoadedLevel level(Width(state), Height(state));
    double floor = 0, first = 0, curtain = 0;
    for (auto _ : state) {
        auto fresh = std::make_unique<OffscreenRenderer>(*level.Running, RasterTiming::Background);
        // Behind the curtain: frames go on while the workers rasterise.
        auto start = Clock::now();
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
        auto start = Clock::now();
        fresh->Draw();
        first += SecondsSince(start);
    }
    Report(state, first / static_cast<double>(state.iterations()), floor, level.Path);
}
BENCHMARK(BM_FirstLevelFrameHeadless)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->Iterations(5);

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
BENCHMARK(BM_ZoomStep)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// One opaque screen-sized picture copied onto the screen.
double ScreenCopySeconds(int width, int height) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 90, 120, 40, 255));
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
    auto copy = [&] {
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderFlush(renderer);
    };
    copy();
    double seconds = SecondsOf(copy, FloorRepeats);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(picture);
    SDL_FreeSurface(target);
    return seconds;
}

void LevelFrame(benchmark::State& state, LoadedLevel& level) {
    OffscreenRenderer renderer(*level.Running);
    Settle(renderer);
    double floor = ScreenCopySeconds(Width(state), Height(state));
    auto start = Clock::now();
    for (auto _ : state) {
        renderer.Draw();
        benchmark::DoNotOptimize(renderer.PixelAt(Width(state) / 2, Height(state) / 2));
    }
    double seconds = SecondsSince(start) / static_cast<double>(state.iterations());
    Report(state, seconds, floor, level.Path);
    state.counters["percent_of_16.7ms"] = 100 * seconds / FrameSeconds;
}

void BM_LevelFrame(benchmark::State& state) {
    LoadedLevel level(Width(state), Height(state));
    LevelFrame(state, level);
}
BENCHMARK(BM_LevelFrame)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

// The first level of a first play, its welcome card over the scene.
void BM_FirstLevelFrameWithCard(benchmark::State& state) {
    LoadedLevel level(Width(state), Height(state), FirstLevelIndex);
    LevelFrame(state, level);
}
BENCHMARK(BM_FirstLevelFrameWithCard)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

} // namespace
} // namespace hog

BENCHMARK_MAIN();
