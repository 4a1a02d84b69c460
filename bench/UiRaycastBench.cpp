// The UI hit test as a level asks for it several times a frame: a screen-space canvas
// with a 40-entry scrolling list (picture and label each), a counter and three buttons,
// beside a world of N plain scene objects that the canvas search walks past; x_floor is
// the hit test over the same test among the graphics already in draw order (what is left
// when nothing is searched or ordered).
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasDrawOrder.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "testing/RectElement.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <unistd.h>

namespace hog {
namespace {

constexpr int ListEntries = 40;
constexpr int FloorRepeats = 20000;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

std::filesystem::path MakeDataDirectory() {
    auto path = std::filesystem::temp_directory_path() / ("hog-bench-ui-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
}

GameObject& Element(Scene& scene, GameObject& parent, Rect area) {
    return test::MakeRectElement(scene, "Element", parent, area);
}

void BuildLevelUi(Scene& scene, int worldObjects) {
    for (int i = 0; i < worldObjects; ++i) scene.CreateObject("Decoration");
    GameObject& root = scene.CreateObject("Canvas", nullptr, TransformKind::Rect);
    root.AddComponent<Canvas>();
    GameObject& viewport = Element(scene, root, {0, 0, 1280, 120});
    viewport.AddComponent<Image>();
    viewport.AddComponent<RectMask>();
    GameObject& content = Element(scene, viewport, {0, 0, ListEntries * 110.0f, 120});
    for (int i = 0; i < ListEntries; ++i) {
        GameObject& entry = Element(scene, content, {i * 110.0f, 10, 100, 100});
        entry.AddComponent<Image>();
        Element(scene, entry, {0, 0, 100, 30}).AddComponent<Text>().SetText("0/3");
    }
    Element(scene, root, {20, 640, 200, 60}).AddComponent<Image>();
    for (int i = 0; i < 3; ++i) {
        GameObject& button = Element(scene, root, {1180, 200 + i * 110.0f, 100, 100});
        button.AddComponent<Image>();
        button.AddComponent<Button>();
    }
}

void BM_RaycastAll(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    auto data = MakeDataDirectory();
    {
        EngineOptions options;
        options.DataDirectory = data;
        Engine engine(std::move(options));
        Screen::Set(1280, 720, 96);
        Scene& scene = engine.NewScene("Bench");
        BuildLevelUi(scene, static_cast<int>(state.range(0)));
        engine.ActivateScene(scene);
        engine.StepFrames(1, 1.0 / 60);
        EventSystem& events = EventSystem::Current();
        // Alternately over a list entry and over the open scene.
        Vector2 points[2] = {{330, 60}, {640, 400}};
        int i = 0;
        auto start = Clock::now();
        for (auto _ : state) benchmark::DoNotOptimize(events.RaycastAll(points[i++ & 1]));
        double seconds = SecondsSince(start) / static_cast<double>(state.iterations());
        // The floor: the same test among the graphics already in draw order.
        std::vector<DrawnGraphic> drawn = ScreenGraphicsInDrawOrder();
        start = Clock::now();
        for (int repeat = 0; repeat < FloorRepeats; ++repeat)
            benchmark::DoNotOptimize(EventSystem::HitsAmong(drawn, points[repeat & 1]));
        double floor = SecondsSince(start) / FloorRepeats;
        state.counters["us"] = seconds * 1e6;
        state.counters["floor_us"] = floor * 1e6;
        state.counters["x_floor"] = seconds / floor;
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_RaycastAll)->Arg(0)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace hog

BENCHMARK_MAIN();
