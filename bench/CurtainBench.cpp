// How long the curtain between two levels is down in the desktop window, level by level of
// the play order: from the shell starting to load the next level (the curtain begins to
// fall) to that level taking taps (the curtain has lifted), in wall time, with the
// window's frames: the steady clock, frames paced at the game's rate, pictures rasterised
// in the background and the load held until they are in. The floor is the same curtain in
// game time, frames of 1/60 s whatever they take, as the headless game plays it: what the
// fades and the caption's reading time ask for when loading costs nothing. The page's
// curtain beside these is bench/web/page-figures.mjs's.
#include "bench/RegisteredAtStart.h"
#include "game/level/GameLevel.h"
#include "game/search/HiddenObjectsSearchService.h"
#include "game/shell/App.h"
#include "game/shell/Tutorial.h"
#include "game/tools/DebugOptions.h"
#include "platform/backend/headless/OffscreenRenderer.h"
#include "platform/backend/sdl/FramePacer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/scene/SceneLoader.h"
#include "platform/settings/StoredSettings.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"
#include "testing/TempDirectory.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace hog {
namespace {

constexpr double FrameSeconds = 1.0 / 60;
// Ten seconds of frames at most for any one wait (a load, the level's end).
constexpr int MostFrames = 600;

enum class Frames { Window, GameTime };

// The shipped game's engine with its data in `data`; nothing loaded yet.
std::unique_ptr<Engine> GameEngine(const test::TempDirectory& data, Frames frames) {
    Log::SetConsoleEnabled(false);
    EngineOptions options;
    options.DataDirectory = data.Path();
    options.ContentDirectory = HOG_CONTENT_DIR;
    if (frames == Frames::Window) options.RealClock = std::make_unique<SteadyClock>();
    auto engine = std::make_unique<Engine>(std::move(options));
    SceneLoader::Current().StartProjectContext("prefabs/ProjectContext.json");
    Screen::Set(1280, 720, 96);
    return engine;
}

// Seconds the curtain after this level (0-based in the play order) is down, or nothing
// when the level has nothing to finish (a bonus level) or a wait runs out.
std::optional<double> CurtainSeconds(int level, Frames frames) {
    test::TempDirectory data;
    std::unique_ptr<Engine> running = GameEngine(data, frames);
    Engine& engine = *running;
    StoredSettings::SetInt(App::LEVEL_PREFS, level);
    StoredSettings::SetInt(Tutorial::TUTORIAL, 1);

    std::optional<OffscreenRenderer> drawing;
    SteadyClock paceClock;
    FramePacer pacer(paceClock);
    int gate = -1;
    if (frames == Frames::Window) {
        drawing.emplace(engine, RasterTiming::Background);
        gate = SceneLoader::Current().AddLoadGate([&drawing](uint64_t builtInFrame) {
            return drawing->Scene() && drawing->Scene()->CompleteSince(builtInFrame);
        });
    }
    auto frame = [&] {
        if (frames == Frames::GameTime) return engine.StepFrames(1, FrameSeconds);
        engine.RunFrame();
        drawing->Draw();
        std::this_thread::sleep_for(std::chrono::duration<double>(pacer.Delay(Time::TargetFrameRate())));
    };
    auto until = [&](const std::function<bool()>& done) {
        for (int i = 0; i < MostFrames; ++i) {
            if (done()) return true;
            frame();
        }
        return false;
    };
    auto shell = [&engine] { return engine.FindObjectOfType<App>(); };
    auto loading = [&] { return shell() && shell()->IsLoading(); };
    auto playing = [&] { return shell() && !shell()->IsLoading() && engine.FindObjectOfType<GameLevel>(); };

    std::optional<double> seconds;
    SceneLoader::Current().LoadSceneAsync(0);
    if (until(playing) && engine.FindObjectOfType<HiddenObjectsSearchService>()) {
        DebugOptions::Instance().FinishLevel();
        if (until(loading)) {
            double fell = frames == Frames::Window ? paceClock.Now() : Time::UnscaledTimeSinceStart();
            if (until(playing))
                seconds = (frames == Frames::Window ? paceClock.Now() : Time::UnscaledTimeSinceStart()) - fell;
        }
    }
    if (gate >= 0) SceneLoader::Current().RemoveLoadGate(gate);
    engine.Quit();
    return seconds;
}

void BM_LaterLevelCurtain(benchmark::State& state) {
    int level = static_cast<int>(state.range(0));
    std::optional<double> floor = CurtainSeconds(level, Frames::GameTime);
    if (!floor) return state.SkipWithError("no curtain after this level (nothing to finish, or it did not end)");
    double total = 0;
    for (auto _ : state) {
        std::optional<double> seconds = CurtainSeconds(level, Frames::Window);
        if (!seconds) return state.SkipWithError("the next level did not come up");
        total += *seconds;
        state.SetIterationTime(*seconds);
    }
    double seconds = total / static_cast<double>(state.iterations());
    state.SetLabel("after level " + std::to_string(level + 1));
    state.counters["ms"] = seconds * 1000;
    state.counters["floor_ms"] = *floor * 1000;
    state.counters["x_floor"] = seconds / *floor;
}

// Every curtain of the play order, after its first level to after its last but one.
void RegisterEveryCurtain() {
    test::TempDirectory data;
    std::unique_ptr<Engine> engine = GameEngine(data, Frames::GameTime);
    SceneLoader::Current().LoadSceneNow(SceneLoader::Current().ScenePathOfBuildIndex(0));
    engine->StepFrames(1, FrameSeconds);
    int levels = App::PlayOrderLength();
    for (int level = 0; level + 1 < levels; ++level)
        benchmark::RegisterBenchmark("BM_LaterLevelCurtain", BM_LaterLevelCurtain)
            ->Arg(level)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
}

} // namespace
} // namespace hog

int main(int argc, char** argv) { return hog::bench::RunRegisteredAtStart(argc, argv, hog::RegisterEveryCurtain); }
