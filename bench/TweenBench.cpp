// One frame of a busy tween manager: 64,000 float tweens and 2,000 colour tweens, each on
// its own target, against a plain loop that eases and writes the same values.

#include "platform/core/Object.h"
#include "platform/math/Vector.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenManager.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace hog {
namespace {

constexpr int FloatTweens = 64000;
constexpr int ColorTweens = 2000;
constexpr int AllTweens = FloatTweens + ColorTweens;
constexpr float FrameSeconds = 1.0f / 60;
constexpr Ease BenchEase = DefaultEase();

class BenchTarget final : public Object {
public:
    std::string DescribeForLog() const override { return "bench target"; }
    float Value = 0;
    Color Tint;
};

// Targets side by side, as components of a scene would not be; both sides share them.
struct Targets {
    std::unique_ptr<BenchTarget[]> Floats = std::make_unique<BenchTarget[]>(FloatTweens);
    std::unique_ptr<BenchTarget[]> Colors = std::make_unique<BenchTarget[]>(ColorTweens);
};

// Loops of a few lengths, so that the tweens do not all wrap in the same frame.
float DurationOf(int i) { return 0.5f + 0.25f * static_cast<float>(i % 7); }
float EndOf(int i) { return static_cast<float>(i % 100); }
constexpr Color EndTint{0.2f, 0.4f, 0.6f, 0.8f};

void CountTweenUpdates(benchmark::State& state) {
    state.counters["per_tween"] =
        benchmark::Counter(AllTweens, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void TweenManagerFrame(benchmark::State& state) {
    Targets targets;
    TweenManager manager;
    const TweenSettings endless{.Easing = BenchEase, .Loops = -1};
    for (int i = 0; i < FloatTweens; ++i) {
        BenchTarget* target = &targets.Floats[i];
        manager.To<float>(
            *target, [target] { return target->Value; }, [target](float value) { target->Value = value; }, EndOf(i),
            DurationOf(i), endless);
    }
    for (int i = 0; i < ColorTweens; ++i) {
        BenchTarget* target = &targets.Colors[i];
        manager.To<Color>(
            *target, [target] { return target->Tint; }, [target](Color value) { target->Tint = value; }, EndTint,
            DurationOf(i), endless);
    }
    // Reads every start value, which only the first update does.
    manager.Update(FrameSeconds, FrameSeconds);
    for (auto _ : state) {
        manager.Update(FrameSeconds, FrameSeconds);
        benchmark::ClobberMemory();
    }
    CountTweenUpdates(state);
}
BENCHMARK(TweenManagerFrame)->Unit(benchmark::kMicrosecond);

// The floor: the same easing, loop wrap and writes, without liveness checks, callbacks,
// delays or setters.
template <class Write>
void PlainLoopFrame(benchmark::State& state, Write write) {
    std::vector<float> elapsed(AllTweens, 0), duration(AllTweens);
    std::vector<float> start(FloatTweens, 0), end(FloatTweens);
    std::vector<Color> startTint(ColorTweens, Color::White());
    for (int i = 0; i < AllTweens; ++i) duration[i] = DurationOf(i < FloatTweens ? i : i - FloatTweens);
    for (int i = 0; i < FloatTweens; ++i) end[i] = EndOf(i);
    auto progress = [&](int i) {
        elapsed[i] += FrameSeconds;
        if (elapsed[i] >= duration[i]) elapsed[i] -= duration[i];
        return Evaluate(BenchEase, elapsed[i] / duration[i]);
    };
    for (auto _ : state) {
        for (int i = 0; i < FloatTweens; ++i) {
            const float p = progress(i);
            write(i, start[i] + (end[i] - start[i]) * p);
        }
        for (int i = 0; i < ColorTweens; ++i) {
            const float p = progress(FloatTweens + i);
            write(i, Color::Lerp(startTint[i], EndTint, p));
        }
        benchmark::ClobberMemory();
    }
    CountTweenUpdates(state);
}

void PlainLoopWritingDirectly(benchmark::State& state) {
    Targets targets;
    auto write = [&targets](int i, auto value) {
        if constexpr (std::is_same_v<decltype(value), float>)
            targets.Floats[i].Value = value;
        else
            targets.Colors[i].Tint = value;
    };
    PlainLoopFrame(state, write);
}
BENCHMARK(PlainLoopWritingDirectly)->Unit(benchmark::kMicrosecond);

// The floor again, but writing through one std::function per value as the manager does,
// to show what the setters cost on their own.
void PlainLoopWritingThroughSetters(benchmark::State& state) {
    Targets targets;
    std::vector<std::function<void(float)>> floatSetters(FloatTweens);
    std::vector<std::function<void(Color)>> colorSetters(ColorTweens);
    for (int i = 0; i < FloatTweens; ++i)
        floatSetters[i] = [target = &targets.Floats[i]](float value) { target->Value = value; };
    for (int i = 0; i < ColorTweens; ++i)
        colorSetters[i] = [target = &targets.Colors[i]](Color value) { target->Tint = value; };
    auto write = [&](int i, auto value) {
        if constexpr (std::is_same_v<decltype(value), float>)
            floatSetters[i](value);
        else
            colorSetters[i](value);
    };
    PlainLoopFrame(state, write);
}
BENCHMARK(PlainLoopWritingThroughSetters)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace hog

BENCHMARK_MAIN();
