// The whole handling of one find, from the tap's press frame through the camera, the
// point query and the search service to every handler of the find (the list's flight,
// the save file written, analytics), after a player has finished many levels of 60
// objects. With old levels dropped at load the cost stays flat; the kept variant shows
// the cost of rewriting every finished level on every find.
#include "game/persistence/SaveData.h"
#include "game/persistence/SavingService.h"
#include "game/search/HiddenObject.h"
#include "game/search/HiddenObjectsSearchService.h"
#include "game/shell/App.h"
#include "game/shell/LevelTimeCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/files/AtomicFile.h"
#include "platform/input/Gestures.h"
#include "platform/scene/SceneLoader.h"
#include "platform/sdk/Sdks.h"
#include "platform/settings/StoredSettings.h"
#include "testing/RecordingAnalyticsSdk.h"
#include "testing/TempDirectory.h"
#include "testing/game/SearchLevelFile.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hog {
namespace {

constexpr double FrameSeconds = 1.0 / 60;
constexpr int ObjectsPerLevel = 60;
constexpr int Columns = 10;
constexpr const char* LevelPath = "scenes/Level.json";
// The release frame and the rest of a second, a brisk player's pace: the flight of one
// find has landed before the next tap.
constexpr int FramesAfterPress = 60;

enum class OldLevels { Dropped, Kept };

std::string GuidOf(int object) { return fmt::format("0b1ec700-0000-4000-8000-{:012}", object); }

// A 10 × 6 grid inside the view, above the list along the bottom of the screen.
Vector2 WorldOf(int object) {
    return {-6.75f + 1.5f * static_cast<float>(object % Columns), -2.5f + 1.3f * static_cast<float>(object / Columns)};
}

test::SearchLevelFile GridLevel(bool withSave = true) {
    test::SearchLevelFile file;
    file.WithSave = withSave;
    for (int i = 0; i < ObjectsPerLevel; ++i) {
        Vector2 at = WorldOf(i);
        file.Objects.push_back({fmt::format("Object{}", i), fmt::format("kind{}", i % Columns), at.x, at.y, GuidOf(i)});
    }
    return file;
}

// The save file of a player who finished the levels numbered first to first + count - 1,
// each a play of this level: its 60 finds and its time. Built once per shape, as building
// 10,000 levels takes seconds.
const std::string& FinishedLevelsSave(int first, int count) {
    static std::map<std::pair<int, int>, std::string> built;
    auto [entry, added] = built.try_emplace({first, count});
    if (!added) return entry->second;
    HiddenObject::HiddenObjectData found;
    found.IsFound = true;
    LevelTimeCounter::LevelTimeData time;
    time.LevelTime = 95.5f;
    SaveData store;
    for (int level = first; level < first + count; ++level) {
        std::string key = std::to_string(level);
        for (int i = 0; i < ObjectsPerLevel; ++i) store.SetSaveData(key, GuidOf(i), found);
        store.SetSaveData(key, test::SearchLevelFile::TimeCounterGuid, time);
    }
    entry->second = store.Serialize();
    return entry->second;
}

// A run of the level on a save file written before it loads; nothing is found yet.
std::unique_ptr<Engine> StartLevel(const test::TempDirectory& content, const test::TempDirectory& data,
                                   const std::string& save, int currentLevel, const char* levelPath = LevelPath) {
    // Written as the game writes it, so no find pays for flushing it.
    AtomicReplace(data.Path() / SavingService::FileName, save);
    EngineOptions options;
    options.DataDirectory = data.Path();
    options.ContentDirectory = content.Path();
    auto engine = std::make_unique<Engine>(std::move(options));
    Sdks::Install(std::make_unique<RecordingAnalyticsSdk>());
    Sdks::Install(std::make_unique<RecordingSecondAnalyticsSdk>());
    StoredSettings::SetInt(App::LEVEL_PREFS, currentLevel);
    SceneLoader::Current().LoadSceneNow(levelPath);
    // The level root starts in the first frame, the save is restored in the second.
    engine->StepFrames(2, FrameSeconds);
    return engine;
}

void BM_Find(benchmark::State& state, OldLevels old) {
    Log::SetConsoleEnabled(false);
    const int levelsPlayed = static_cast<int>(state.range(0));
    // Kept: the records sit under level numbers the store never drops from level 0.
    const int currentLevel = old == OldLevels::Dropped ? levelsPlayed : 0;
    const std::string& save = FinishedLevelsSave(old == OldLevels::Dropped ? 0 : 1, levelsPlayed);
    test::TempDirectory content;
    test::TempDirectory data;
    GridLevel().Write(content, LevelPath);

    std::unique_ptr<Engine> engine;
    HiddenObjectsSearchService* search = nullptr;
    int next = ObjectsPerLevel;
    // The first find after a load replaces the large file read at the load, which costs
    // far more than a later find; shown on its own so the mean can be read.
    std::chrono::steady_clock::duration slowest{};
    for (auto _ : state) {
        if (next == ObjectsPerLevel) {
            state.PauseTiming();
            // The old run's closing save goes first, so the new run reads the prepared file.
            engine.reset();
            engine = StartLevel(content, data, save, currentLevel);
            search = engine->FindObjectOfType<HiddenObjectsSearchService>();
            if (!search || search->AllObjectsCount() != ObjectsPerLevel || search->FoundObjectsCount != 0) {
                state.SkipWithError("the level did not start with 60 objects to find");
                break;
            }
            next = 0;
            state.ResumeTiming();
        }
        auto [x, y] = test::SearchLevelFile::ScreenOf(WorldOf(next).x, WorldOf(next).y);
        auto tap = Gestures::Tap({x, y});
        engine->QueueInput(tap[0]);
        const auto pressed = std::chrono::steady_clock::now();
        engine->StepFrames(1, FrameSeconds);
        slowest = std::max(slowest, std::chrono::steady_clock::now() - pressed);

        state.PauseTiming();
        if (search->FoundObjectsCount != next + 1) {
            state.SkipWithError("a tap found nothing");
            break;
        }
        engine->QueueInput(tap[1]);
        engine->StepFrames(FramesAfterPress, FrameSeconds);
        ++next;
        state.ResumeTiming();
    }
    if (!engine) return;
    // What the last find wrote: the levels the store holds and the file's size.
    const auto& stored = engine->FindObjectOfType<SavingService>()->LoadedData();
    state.counters["levels_in_store"] = static_cast<double>(stored ? stored->FirstKeys().size() : 0);
    state.counters["slowest_find_ms"] = std::chrono::duration<double, std::milli>(slowest).count();
    state.counters["save_bytes"] =
        static_cast<double>(std::filesystem::file_size(data.Path() / SavingService::FileName));
}

// The wall time of each find's frame (the press) over one level's 60 finds, the release
// and a second of play after each, as the player feels them. `writeInFrame`, when given,
// is written whole into the data directory inside the frame, as a save in the frame would.
std::vector<double> FindFrameMilliseconds(const test::TempDirectory& content, const char* levelPath,
                                          const std::string& save, int currentLevel,
                                          const std::string* writeInFrame = nullptr) {
    test::TempDirectory data;
    auto engine = StartLevel(content, data, save, currentLevel, levelPath);
    std::vector<double> frames;
    for (int i = 0; i < ObjectsPerLevel; ++i) {
        auto [x, y] = test::SearchLevelFile::ScreenOf(WorldOf(i).x, WorldOf(i).y);
        auto tap = Gestures::Tap({x, y});
        engine->QueueInput(tap[0]);
        const auto pressed = std::chrono::steady_clock::now();
        engine->StepFrames(1, FrameSeconds);
        if (writeInFrame) AtomicReplace(data.Path() / SavingService::FileName, *writeInFrame);
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - pressed).count());
        engine->QueueInput(tap[1]);
        engine->StepFrames(FramesAfterPress, FrameSeconds);
    }
    return frames;
}

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    size_t index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

// The 99th percentile of the find's frame against its floor, the same frame in the same
// level without a saving service; the peer column is that frame with the level's save
// written inside it, as it was before the writes left the frame. The three alternate, so
// load on the machine falls on all of them.
void BM_FindFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    const int levelsPlayed = static_cast<int>(state.range(0));
    const std::string& save = FinishedLevelsSave(0, levelsPlayed);
    test::TempDirectory content;
    GridLevel(true).Write(content, LevelPath);
    constexpr const char* UnsavedPath = "scenes/Unsaved.json";
    GridLevel(false).Write(content, UnsavedPath);
    // What a find in this level writes: the current level's records.
    const std::string& levelStore = FinishedLevelsSave(levelsPlayed, 1);
    std::vector<double> saved, unsaved, inFrame;
    auto add = [](std::vector<double>& to, const std::vector<double>& from) {
        to.insert(to.end(), from.begin(), from.end());
    };
    for (auto _ : state) {
        add(saved, FindFrameMilliseconds(content, LevelPath, save, levelsPlayed));
        add(unsaved, FindFrameMilliseconds(content, UnsavedPath, save, levelsPlayed));
        add(inFrame, FindFrameMilliseconds(content, UnsavedPath, save, levelsPlayed, &levelStore));
    }
    const double p99 = Percentile(saved, 0.99), floor = Percentile(unsaved, 0.99);
    state.counters["p99_ms"] = p99;
    state.counters["p50_ms"] = Percentile(saved, 0.5);
    state.counters["max_ms"] = *std::max_element(saved.begin(), saved.end());
    state.counters["floor_p99_ms"] = floor;
    state.counters["x_floor"] = p99 / floor;
    state.counters["peer_write_in_frame_p99_ms"] = Percentile(inFrame, 0.99);
    state.SetLabel("floor: the same find's frame with no save");
}
BENCHMARK(BM_FindFrame)->Arg(1)->Arg(1000)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// One level's 60 finds; the kept variant takes a few, as each rewrites every level. The
// setup at 10,000 levels (building the file, the game reading it) takes seconds of its own.
BENCHMARK_CAPTURE(BM_Find, old_levels_dropped, OldLevels::Dropped)
    ->Arg(1)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(ObjectsPerLevel)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Find, old_levels_kept, OldLevels::Kept)
    ->Arg(1)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(3)
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace hog

BENCHMARK_MAIN();
