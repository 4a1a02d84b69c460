#pragma once

// What the drawing benches share: a level loaded and settled at a screen size, timing,
// and the floor of a frame that covers the screen.
#include "bench/LargestLevel.h"
#include "platform/backend/headless/OffscreenRenderer.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/scene/SceneLoader.h"
#include "testing/TempDirectory.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hog::bench {

inline constexpr double FrameSeconds = 1.0 / 60;
inline constexpr int SettleFrames = 120;
inline constexpr int FloorRepeats = 20;

using WallClock = std::chrono::steady_clock;

inline double SecondsSince(WallClock::time_point start) {
    return std::chrono::duration<double>(WallClock::now() - start).count();
}

inline double SecondsOf(const std::function<void()>& work, int repeats) {
    auto start = WallClock::now();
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
inline void Settle(OffscreenRenderer& renderer) {
    renderer.Draw();
    renderer.Scene()->DrawComplete();
    renderer.Draw();
}

// One opaque screen-sized picture copied onto the screen.
inline double ScreenCopySeconds(int width, int height) {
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

// Figures beside their floor: ms, floor_ms and x_floor, the one over the other.
inline void Report(benchmark::State& state, double seconds, double floorSeconds, const std::string& label) {
    state.SetLabel(label);
    state.counters["ms"] = seconds * 1000;
    state.counters["floor_ms"] = floorSeconds * 1000;
    state.counters["x_floor"] = seconds / floorSeconds;
}

inline int Width(const benchmark::State& state) { return static_cast<int>(state.range(0)); }
inline int Height(const benchmark::State& state) { return static_cast<int>(state.range(1)); }

// A settled frame of the level as it stands, over one opaque screen-sized copy;
// percent_of_16.7ms is its part of a frame's budget at 60 frames a second. beforeEach,
// when given, changes the scene before each frame is drawn.
inline void LevelFrame(benchmark::State& state, LoadedLevel& level, const std::function<void()>& beforeEach = {}) {
    OffscreenRenderer renderer(*level.Running);
    Settle(renderer);
    double floor = ScreenCopySeconds(Width(state), Height(state));
    auto start = WallClock::now();
    for (auto _ : state) {
        if (beforeEach) beforeEach();
        renderer.Draw();
        benchmark::DoNotOptimize(renderer.PixelAt(Width(state) / 2, Height(state) / 2));
    }
    double seconds = SecondsSince(start) / static_cast<double>(state.iterations());
    Report(state, seconds, floor, level.Path);
    state.counters["percent_of_16.7ms"] = 100 * seconds / FrameSeconds;
}

} // namespace hog::bench
