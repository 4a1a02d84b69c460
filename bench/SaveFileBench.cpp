// Reading and writing a long-played save: one level holding many records, the shape in
// which an ordered object that searches its members on every insert turns quadratic.
// Both directions should grow in step with the record count; the per-record counter
// makes the ratio between sizes plain.
#include "game/persistence/SaveData.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>

namespace hog {
namespace {

std::string SaveText(int records) {
    std::string text =
        R"({"$type":"hog.SaveData","Data":{"$type":"hog.SaveData.LevelMap","7":{"$type":"hog.SaveData.RecordMap")";
    for (int i = 0; i < records; ++i)
        text += fmt::format(
            R"(,"{:08x}-0000-4000-8000-{:012x}":{{"$type":"hog.HiddenObject.HiddenObjectData","IsFound":{}}})", i,
            i * 7919, i % 3 == 0 ? "true" : "false");
    text += "}}}";
    return text;
}

void PerRecord(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["time_per_record"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_LoadSave(benchmark::State& state) {
    const std::string text = SaveText(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(SaveData::Deserialize(text));
    PerRecord(state);
    state.counters["file_mb"] = static_cast<double>(text.size()) / 1e6;
}

void BM_WriteSave(benchmark::State& state) {
    const SaveData store = SaveData::Deserialize(SaveText(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(store.Serialize());
    PerRecord(state);
}

BENCHMARK(BM_LoadSave)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteSave)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace hog

BENCHMARK_MAIN();
