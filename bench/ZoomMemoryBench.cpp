// The process's resident memory (VmRSS) while the build's largest level is zoomed to its
// closest and panned across, every frame drawn as the window draws it (pictures
// rasterised in the background), then zoomed back out:
// - peak_mib: the most resident during the zoom and the pan; x_150MiB: that over the
//   150 MiB a phone can spare the game;
// - after_over_before: resident once the zoom is out and unused pictures have gone,
//   over resident before the zoom.
#include "bench/LoadedLevel.h"
#include "game/search/CameraService.h"
#include "platform/core/Transform.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace hog {
namespace {

using namespace bench;

constexpr double MiB = 1024.0 * 1024.0;
constexpr double PhoneBudgetMiB = 150;
// One step of a pinch towards the closest zoom.
constexpr float ZoomStep = 0.8f;
// Frames drawn at each zoom step and each stop of the pan.
constexpr int FramesPerStop = 10;

// A field of /proc/self/status in MiB; 0 when the system has none.
double StatusMiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024;
    return 0;
}

struct Resident {
    double Peak = 0;
    void Sample() { Peak = std::max(Peak, StatusMiB("VmRSS")); }
};

void Frames(LoadedLevel& level, OffscreenRenderer& renderer, Resident& resident) {
    for (int i = 0; i < FramesPerStop; ++i) {
        level.Running->StepFrames(1, FrameSeconds);
        renderer.Draw();
        resident.Sample();
    }
    renderer.Scene()->DrawComplete();
    resident.Sample();
}

void BM_ZoomMemory(benchmark::State& state) {
    LoadedLevel level(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // The bench moves the view itself.
    level.Running->FindObjectOfType<CameraService>()->SetEnabled(false);
    VirtualCamera& view = level.View();
    float wide = view.OrthographicSize();
    float closest = view.ClosestOrthographicSize();
    Vector3 start = view.GetTransform().Position();
    float across = wide * static_cast<float>(state.range(0)) / static_cast<float>(state.range(1));
    double peak = 0, before = 0, after = 0;
    for (auto _ : state) {
        OffscreenRenderer renderer(*level.Running, RasterTiming::Background);
        Resident settled;
        Frames(level, renderer, settled);
        double rssBefore = StatusMiB("VmRSS");
        Resident zoomed;
        for (float size = wide * ZoomStep; size > closest; size *= ZoomStep) {
            view.SetOrthographicSize(std::max(size, closest));
            Frames(level, renderer, zoomed);
        }
        view.SetOrthographicSize(closest);
        // Over what the wide view showed, one stop at a time.
        for (float dy : {-0.8f, 0.0f, 0.8f})
            for (float dx : {-0.8f, -0.4f, 0.0f, 0.4f, 0.8f}) {
                view.GetTransform().SetPosition(start + Vector3(dx * across, dy * wide, 0));
                Frames(level, renderer, zoomed);
            }
        view.GetTransform().SetPosition(start);
        view.SetOrthographicSize(wide);
        for (int i = 0; i <= TextureCache::EvictAfterFrames; i += FramesPerStop) Frames(level, renderer, settled);
        peak += zoomed.Peak;
        before += rssBefore;
        after += StatusMiB("VmRSS");
    }
    auto n = static_cast<double>(state.iterations());
    state.SetLabel(level.Path);
    state.counters["before_mib"] = before / n;
    state.counters["peak_mib"] = peak / n;
    state.counters["x_150MiB"] = peak / n / PhoneBudgetMiB;
    state.counters["after_mib"] = after / n;
    state.counters["after_over_before"] = after / before;
}
BENCHMARK(BM_ZoomMemory)->Args({1920, 1080})->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
} // namespace hog

BENCHMARK_MAIN();
