// Component lookups as the per-frame paths make them, with the engine's type ids: every
// component of a UI element (rect transform, group, mask, picture, button, label, scroll
// view) tested for a rect transform, a graphic, a selectable and the drag handler
// interface, as the draw order, hit test and event routing do. The floor is the same walk
// over the components with no type test, which no lookup can beat (x_floor is the figure
// over it); the peer column is the same lookup by dynamic_cast (x_dynamic_cast), all in
// the same run.
#include "platform/core/ComponentCast.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "testing/TempDirectory.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace hog {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int Repeats = 200000;

struct Element {
    test::TempDirectory Data;
    std::unique_ptr<Engine> Running;
    GameObject* Object = nullptr;

    Element() {
        Log::SetConsoleEnabled(false);
        EngineOptions options;
        options.DataDirectory = Data.Path();
        Running = std::make_unique<Engine>(std::move(options));
        Object = &Running->NewScene("Bench").CreateObject("Element", nullptr, TransformKind::Rect);
        Object->AddComponent<CanvasGroup>();
        Object->AddComponent<RectMask>();
        Object->AddComponent<Image>();
        Object->AddComponent<Button>();
        Object->AddComponent<Text>();
        Object->AddComponent<ScrollRect>();
    }
};

template <class Cast>
size_t CountOf(const GameObject& object, Cast cast) {
    size_t found = 0;
    for (auto& c : object.Components())
        if (cast(c.get())) ++found;
    return found;
}

// The lookup done Repeats times with the engine's ids, with no test and with dynamic_cast.
template <class Wanted>
void BM_Lookup(benchmark::State& state) {
    Element element;
    auto seconds = [&](auto cast) {
        auto start = Clock::now();
        size_t found = 0;
        for (int i = 0; i < Repeats; ++i) {
            benchmark::DoNotOptimize(element.Object);
            found += CountOf(*element.Object, cast);
        }
        benchmark::DoNotOptimize(found);
        return std::chrono::duration<double>(Clock::now() - start).count() / Repeats;
    };
    double engine = 0, floor = 0, dynamic = 0;
    for (auto _ : state) {
        engine += seconds([](Component* c) { return ComponentCast<Wanted>(c); });
        floor += seconds([](Component* c) { return c != nullptr; });
        dynamic += seconds([](Component* c) { return dynamic_cast<Wanted*>(c); });
    }
    auto n = static_cast<double>(state.iterations());
    state.counters["ns"] = engine / n * 1e9;
    state.counters["floor_ns"] = floor / n * 1e9;
    state.counters["x_floor"] = engine / floor;
    state.counters["dynamic_cast_ns"] = dynamic / n * 1e9;
    state.counters["x_dynamic_cast"] = engine / dynamic;
    state.SetLabel("floor: the walk over the components with no type test");
}
BENCHMARK(BM_Lookup<RectTransform>)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lookup<Graphic>)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lookup<DragHandler>)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lookup<Selectable>)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace hog

BENCHMARK_MAIN();
