/*
 * Runs whole search levels against a real save file to check when saves are read, restored and
 * written. Loading reads the store, found states and time are restored in the second frame, and a
 * find, a loss of focus or an unload writes the current level's records back. Tests that need an
 * earlier save therefore prepare the level, put the file in place and load last. Damaged files are
 * moved aside, one that cannot be opened is left alone, and the last test kills a child process
 * around its saves to see that the file stays whole.
 */
#include "game/persistence/SaveData.h"
#include "game/persistence/SavingService.h"
#include "game/search/HiddenObject.h"
#include "game/shell/LevelTimeCounter.h"
#include "platform/core/Log.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/MoveAside.h"
#include "platform/scene/SceneLoader.h"
#include "platform/settings/StoredSettings.h"
#include "testing/KilledChild.h"
#include "testing/game/LevelFixture.h"
#include "testing/game/SaveRecords.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>

namespace hog {
namespace {

using test::Found;
using test::SearchLevelFile;
using HiddenObjectData = HiddenObject::HiddenObjectData;
using LevelTimeData = LevelTimeCounter::LevelTimeData;

constexpr const char* C1 = "00000000-0000-4000-8000-0000000000c1";
constexpr const char* C2 = "00000000-0000-4000-8000-0000000000c2";
constexpr const char* C3 = "00000000-0000-4000-8000-0000000000c3";
constexpr const char* Spare = "00000000-0000-4000-8000-0000000000c4";
// The level file gives its time counter this guid, so the tests find the time record under it.
constexpr const char* TimeGuid = SearchLevelFile::TimeCounterGuid;

// Many tests tap these objects by literal position: (-3, 1), (0, 2) and (3, 1). Moving one here
// makes those taps miss.
SearchLevelFile ThreeCandles() {
    SearchLevelFile file;
    file.Objects = {{"C1", "candle", -3, 1, C1}, {"C2", "candle", 0, 2, C2}, {"C3", "candle", 3, 1, C3}};
    return file;
}

LevelTimeData Time(float seconds) {
    LevelTimeData record;
    record.LevelTime = seconds;
    return record;
}

class LevelSave : public test::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // The flag belongs to Log, not to the fixture, so a test that changes it would otherwise
        // affect the tests that run after it.
        developmentBuild = Log::IsDevelopmentBuild();
    }
    void TearDown() override {
        Log::SetDevelopmentBuild(developmentBuild);
        LevelFixture::TearDown();
    }

    std::filesystem::path SavePath() const { return data.Path() / "save.txt"; }
    bool SaveExists() const { return std::filesystem::exists(SavePath()); }
    // Must be called before LoadLevel to have an effect, since the store is read while the level
    // loads.
    void WriteSave(const SaveData& store) const { data.Write("save.txt", store.Serialize()); }
    // ordered_json keeps the keys in file order; plain json would sort them.
    nlohmann::ordered_json SaveFile() const { return nlohmann::ordered_json::parse(data.Read("save.txt")); }
    SaveData ReadSave() const { return SaveData::Deserialize(data.Read("save.txt")); }

    LevelTimeCounter& TimeCounter() { return *engine->FindObjectOfType<LevelTimeCounter>(); }

    bool developmentBuild = true;
};

TEST_F(LevelSave, FirstFindOfLevelFiveKeepsOnlyLevelFiveWithARecordForEverySavable) {
    SearchLevelFile withSpare = ThreeCandles();
    // Not part of the level, but below the save handler all the same.
    withSpare.Objects.push_back({"Spare", "candle", 5, 1, Spare, 1, false});
    PrepareLevel(withSpare);
    StoredSettings::SetInt("CURRENT_LEVEL", 5);
    // Levels 0 to 4 each mark C1 as found. None of that may show in level 5, though the guid is
    // the same.
    SaveData earlier;
    for (int level = 0; level < 5; ++level) {
        earlier.SetSaveData(std::to_string(level), C1, Found(true));
        earlier.SetSaveData(std::to_string(level), TimeGuid, Time(10));
    }
    WriteSave(earlier);
    LoadLevel();
    Step(2);
    EXPECT_EQ(Search().FoundObjectsCount, 0) << "records of other levels are not restored";
    // Spare is saved but not searched for: three objects in this count, four in the file.
    EXPECT_EQ(Search().AllObjectsCount(), 3);
    EXPECT_TRUE(Object("C1").GetGameObject().ActiveSelf());

    TapWorld(-3, 1);
    nlohmann::ordered_json file = SaveFile();
    EXPECT_EQ(file["$type"], "hog.SaveData");
    const auto& levels = file["Data"];
    std::vector<std::string> keys;
    for (auto& [key, value] : levels.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"$type", "5"}));
    const auto& records = levels["5"];
    EXPECT_EQ(records["$type"], "hog.SaveData.RecordMap");
    EXPECT_EQ(records.size(), 6u) << "the tag, four hidden objects and the time";
    for (auto [guid, found] :
         {std::pair{C1, true}, std::pair{C2, false}, std::pair{C3, false}, std::pair{Spare, false}}) {
        SCOPED_TRACE(guid);
        ASSERT_TRUE(records.contains(guid));
        EXPECT_EQ(records[guid]["$type"], "hog.HiddenObject.HiddenObjectData");
        EXPECT_EQ(records[guid]["IsFound"], found);
    }
    EXPECT_EQ(records[TimeGuid]["$type"], "hog.LevelTimeCounter.LevelTimeData");
    // The find saves in the frame of the press and the counter runs on through the release, so the
    // saved time may lie behind the current one.
    float savedTime = records[TimeGuid]["LevelTime"].get<float>();
    EXPECT_GT(savedTime, 0);
    EXPECT_LE(savedTime, TimeCounter().LevelTime) << "the time of the find";
}

TEST_F(LevelSave, ResumingRestoresFoundStatesInTheSecondFrameAndTheTimeGoesOn) {
    PrepareLevel(ThreeCandles());
    StoredSettings::SetInt("CURRENT_LEVEL", 5);
    SaveData saved;
    saved.SetSaveData("5", C1, Found(true));
    saved.SetSaveData("5", C2, Found(false));
    saved.SetSaveData("5", C3, Found(true));
    saved.SetSaveData("5", TimeGuid, Time(41.5f));
    // If records of the wrong level were read, C2 would come back as found.
    saved.SetSaveData("4", C2, Found(true));
    WriteSave(saved);
    LogCapture log;
    LoadLevel();
    // If found objects were switched off in this first frame, the search table would be built
    // without them and its total would be 1 instead of 3.
    Step();
    for (const char* name : {"C1", "C2", "C3"}) EXPECT_TRUE(Object(name).GetGameObject().ActiveSelf()) << name;
    EXPECT_EQ(Search().AllObjectsCount(), 3) << "the table is built with every instance active";

    Step();
    EXPECT_FALSE(Object("C1").GetGameObject().ActiveSelf());
    EXPECT_TRUE(Object("C2").GetGameObject().ActiveSelf());
    EXPECT_FALSE(Object("C3").GetGameObject().ActiveSelf());
    EXPECT_TRUE(log.Contains("Deserialized found state for object C1"));
    EXPECT_TRUE(log.Contains("Deserialized found state for object C3"));
    // C2 has a record too, but one that says not found, so it changes nothing and logs nothing.
    EXPECT_FALSE(log.Contains("Deserialized found state for object C2"));
    EXPECT_EQ(Search().FoundObjectsCount, 2);
    EXPECT_TRUE(log.Contains("Load level time 41.5"));
    EXPECT_FLOAT_EQ(TimeCounter().LevelTime, 41.5f);
    EXPECT_EQ(messages, (std::vector<std::string>{"force-ui"}));

    Step(30);
    // 30 steps of 1/60 second add half a second to the restored 41.5, giving 42.
    EXPECT_NEAR(TimeCounter().LevelTime, 41.5f + 30.0f / 60, 1e-3f);
}

TEST_F(LevelSave, FocusLossWritesTheFileAtOnceAndFocusGainWritesNothing) {
    StartLevel(ThreeCandles());
    TapWorld(0, 2);
    Step(30);
    // The find has already written the file; with that copy gone, a file seen later must come from
    // the loss of focus.
    std::filesystem::remove(SavePath());
    engine->SetFocus(false);
    ASSERT_TRUE(SaveExists());
    SaveData store = ReadSave();
    EXPECT_TRUE(store.GetSaveData<HiddenObjectData>("0", C2)->IsFound);
    EXPECT_FALSE(store.GetSaveData<HiddenObjectData>("0", C1)->IsFound);
    EXPECT_FLOAT_EQ(store.GetSaveData<LevelTimeData>("0", TimeGuid)->LevelTime, TimeCounter().LevelTime);

    std::filesystem::remove(SavePath());
    engine->SetFocus(true);
    EXPECT_FALSE(SaveExists());
}

// The write goes on off the find's frame; a large store keeps it under way past that frame.
TEST_F(LevelSave, AFindIsOnDiskByTheEndOfTheFrameAfterIt) {
    PrepareLevel(ThreeCandles());
    SaveData large;
    // The filler sits under the level being played, so it stays in the store and makes both writes
    // long.
    for (int i = 0; i < 2000; ++i) large.SetSaveData("0", fmt::format("filler-{}", i), Found(false));
    WriteSave(large);
    LoadLevel();
    Step(2);
    for (auto [x, y, guid] : {std::tuple{-3.0f, 1.0f, C1}, std::tuple{0.0f, 2.0f, C2}}) {
        SCOPED_TRACE(guid);
        // The press finds in one frame, the release is the next.
        TapWorld(x, y);
        // Read without a further step: if the write were still under way, the older file would be
        // seen here and the check would fail.
        auto record = ReadSave().GetSaveData<HiddenObjectData>("0", guid);
        ASSERT_TRUE(record);
        EXPECT_TRUE(record->IsFound);
    }
}

TEST_F(LevelSave, UnloadingTheLevelWritesTheFile) {
    StartLevel(ThreeCandles());
    TapWorld(3, 1);
    Step(20);
    // Taken before the unload, which removes the counter together with its level.
    float time = TimeCounter().LevelTime;
    std::filesystem::remove(SavePath());
    content.Write("scenes/Other.json", R"({ "objects": [] })");
    SceneLoader::Current().LoadSceneNow("scenes/Other.json");
    ASSERT_TRUE(SaveExists());
    SaveData store = ReadSave();
    EXPECT_TRUE(store.GetSaveData<HiddenObjectData>("0", C3)->IsFound);
    EXPECT_FALSE(store.GetSaveData<HiddenObjectData>("0", C2)->IsFound);
    EXPECT_FLOAT_EQ(store.GetSaveData<LevelTimeData>("0", TimeGuid)->LevelTime, time);
}

TEST_F(LevelSave, WithoutASaveFileTheLevelStartsNewAndLogsNothingAboutIt) {
    PrepareLevel(ThreeCandles());
    LogCapture log;
    LoadLevel();
    Step(2);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    EXPECT_FALSE(log.Contains("save"));
    EXPECT_FALSE(SaveExists()) << "nothing is written before the first saving moment";
    EXPECT_EQ(Search().FoundObjectsCount, 0);
}

struct UnreadableCase {
    const char* Name;
    const char* Text;
    bool DevelopmentBuild;
    // Puts an earlier damaged copy beside the file, to show that a new copy does not take its
    // place.
    bool OlderCopyAside = false;
};

class UnreadableSaveFile : public LevelSave, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableSaveFile, IsMovedAsideAndReplacedAtTheNextSaveByTheCurrentLevelOnly) {
    const UnreadableCase& c = GetParam();
    PrepareLevel(ThreeCandles());
    StoredSettings::SetInt("CURRENT_LEVEL", 3);
    data.Write("save.txt", c.Text);
    if (c.OlderCopyAside) {
        // The older text goes through the same move as the case's own, which takes save.txt away,
        // so the case's text is written a second time.
        data.Write("save.txt", "an older unreadable save");
        MoveAside(SavePath());
        data.Write("save.txt", c.Text);
    }
    Log::SetDevelopmentBuild(c.DevelopmentBuild);
    LogCapture log;
    LoadLevel();
    // No frame has run yet: the move belongs to loading, not to the next save.
    EXPECT_FALSE(SaveExists()) << "moved away when the level's store is read";
    const auto copies = DamagedCopiesOf(SavePath());
    // Copies are listed oldest first, so back() is the one just made.
    ASSERT_EQ(copies.size(), c.OlderCopyAside ? 2u : 1u);
    EXPECT_EQ(ReadFileText(copies.back()), c.Text);
    if (c.OlderCopyAside) {
        EXPECT_EQ(ReadFileText(copies.front()), "an older unreadable save") << "the older copy stays";
    }
    // Development builds log two errors and release builds none. The warning with the copy's path
    // comes in both.
    if (c.DevelopmentBuild) {
        ASSERT_EQ(log.Count(LogLevel::Error), 2u) << "the fixed text, then the error itself";
        EXPECT_EQ(
            log.Entries()[0].Text,
            "Exception thrown while trying to deserialize save data. New save data created. Old save file removed.");
        EXPECT_EQ(log.Entries()[1].Level, LogLevel::Error);
    } else {
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, copies.back().string()));
    Step(2);
    EXPECT_EQ(Search().FoundObjectsCount, 0);

    TapWorld(-3, 1);
    ASSERT_TRUE(SaveExists());
    SaveData store = ReadSave();
    // Nothing of the damaged file is carried over; the new store starts with the level being
    // played.
    EXPECT_EQ(store.FirstKeys(), (std::vector<std::string>{"3"}));
    EXPECT_TRUE(store.GetSaveData<HiddenObjectData>("3", C1)->IsFound);
    EXPECT_FALSE(store.GetSaveData<HiddenObjectData>("3", C2)->IsFound);
    EXPECT_TRUE(store.GetSaveData<LevelTimeData>("3", TimeGuid));
    EXPECT_EQ(DamagedCopiesOf(SavePath()), copies) << "the next save leaves the copies alone";
    EXPECT_EQ(ReadFileText(copies.back()), c.Text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableSaveFile,
    ::testing::Values(
        UnreadableCase{"NotJsonDevelopment", "{ \"$type\": \"hog.SaveData\", ", true},
        UnreadableCase{"NotJsonRelease", "{ \"$type\": \"hog.SaveData\", ", false},
        UnreadableCase{"NotJsonOverAnOlderCopy", "{ \"$type\": \"hog.SaveData\", ", true, true},
        UnreadableCase{"EmptyDevelopment", "", true}, UnreadableCase{"EmptyRelease", "", false},
        UnreadableCase{
            "UnknownRecordTypeDevelopment",
            R"({"$type":"hog.SaveData","Data":{"$type":"hog.SaveData.LevelMap","3":{"$type":"hog.SaveData.RecordMap","g":{"$type":"Nope"}}}})",
            true}),
    [](const auto& testCase) { return testCase.param.Name; });

TEST_F(LevelSave, ASaveFileThatCannotBeOpenedIsLeftAsItIsAndThisRunWritesNothingOverIt) {
    PrepareLevel(ThreeCandles());
    // A directory in the file's place fails the read itself, as an I/O error would.
    data.Write("save.txt/kept.txt", "what support recovers");
    LogCapture log;
    LoadLevel();
    // Unlike damaged text, a failed read says nothing about the content, so the file is neither
    // moved nor replaced.
    EXPECT_EQ(data.Read("save.txt/kept.txt"), "what support recovers");
    EXPECT_TRUE(DamagedCopiesOf(SavePath()).empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "left as it is"));
    Step(2);
    // A find is a saving moment. After the failed read it must not write, which the unchanged
    // error count below shows.
    TapWorld(-3, 1);
    EXPECT_EQ(Search().FoundObjectsCount, 1) << "the game goes on";
    EXPECT_EQ(data.Read("save.txt/kept.txt"), "what support recovers");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "no failed write is tried";
}

TEST_F(LevelSave, ASaveFileLargerThanAnyTheGameWritesIsMovedAsideAsDamaged) {
    PrepareLevel(ThreeCandles());
    // One byte over the limit. Spaces alone would not parse either; the words "larger than" in the
    // warning show that size was the reason.
    data.Write("save.txt", std::string(MaximumStoredFileBytes + 1, ' '));
    LogCapture log;
    LoadLevel();
    EXPECT_FALSE(SaveExists());
    ASSERT_EQ(DamagedCopiesOf(SavePath()).size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "larger than"));
    Step(2);
    TapWorld(-3, 1);
    ASSERT_TRUE(SaveExists()) << "the level saves as new";
    EXPECT_TRUE(ReadSave().GetSaveData<HiddenObjectData>("0", C1)->IsFound);
}

TEST_F(LevelSave, AFailedWriteIsLoggedAndTheNextSavingMomentWritesAgain) {
    // The level loads while no save file exists, so saving is on and the obstacle appears
    // afterwards. That separates this case from a failed read, after which nothing is written for
    // the run.
    StartLevel(ThreeCandles());
    // A directory where the file should go cannot be replaced by a file.
    std::filesystem::create_directories(SavePath() / "blocker");
    LogCapture log;
    TapWorld(-3, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "save.txt"));
    EXPECT_EQ(Search().FoundObjectsCount, 1) << "the find goes on";

    std::filesystem::remove_all(SavePath());
    // One write brings both finds: the first stayed in the store in memory although its own write
    // failed.
    TapWorld(3, 1);
    ASSERT_TRUE(std::filesystem::is_regular_file(SavePath()));
    SaveData store = ReadSave();
    EXPECT_TRUE(store.GetSaveData<HiddenObjectData>("0", C1)->IsFound) << "the store kept the earlier find";
    EXPECT_TRUE(store.GetSaveData<HiddenObjectData>("0", C3)->IsFound);
}

TEST_F(LevelSave, TwoInstancesSharingAGuidShareOneRecordAndTheLastSavedDecides) {
    SearchLevelFile file = ThreeCandles();
    // C2 now carries C1's guid. C2 is saved after C1, so its state overwrites C1's in the shared
    // record.
    file.Objects[1].Guid = C1;
    StartLevel(file);
    TapWorld(-3, 1);
    nlohmann::ordered_json records = SaveFile()["Data"]["0"];
    EXPECT_EQ(records.size(), 4u) << "the tag, the shared record, C3 and the time";
    EXPECT_EQ(records[C1]["IsFound"], false) << "C2 is saved after C1 and is not found";

    Restart();
    LoadLevel();
    Step(2);
    EXPECT_TRUE(Object("C1").GetGameObject().ActiveSelf()) << "the find of C1 was overwritten";
    // Now C1 is saved as not found and then C2 as found, and the later one wins.
    TapWorld(0, 2);
    EXPECT_EQ(SaveFile()["Data"]["0"][C1]["IsFound"], true);

    Restart();
    LoadLevel();
    Step(2);
    EXPECT_FALSE(Object("C1").GetGameObject().ActiveSelf()) << "restored from C2's record";
    EXPECT_FALSE(Object("C2").GetGameObject().ActiveSelf());
    EXPECT_EQ(Search().FoundObjectsCount, 2);
}

TEST_F(LevelSave, RestoreWithEveryObjectFoundCompletesTheLevelOnceAfterTheRecount) {
    PrepareLevel(ThreeCandles());
    SaveData saved;
    for (const char* guid : {C1, C2, C3}) saved.SetSaveData("0", guid, Found(true));
    WriteSave(saved);
    LoadLevel();
    Step(2);
    EXPECT_EQ(Search().FoundObjectsCount, 3);
    // The recount message must come before the completion. The steps that follow add no message,
    // so a restored level completes once.
    EXPECT_EQ(messages, (std::vector<std::string>{"force-ui", "completed:0.000000"}));
    Step(60);
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"LEVEL_TIME_0"})) << "no find is reported again";
}

TEST_F(LevelSave, RestoreOfALevelWithoutObjectsDoesNotCompleteIt) {
    StartLevel(SearchLevelFile{});
    // Zero found equals zero to find, but a level without objects must not count as complete.
    Step(10);
    EXPECT_EQ(messages, (std::vector<std::string>{"force-ui"}));
}

TEST_F(LevelSave, KilledWhileSavingAgainAndAgainTheFileIsAlwaysAWholeStore) {
    // Many objects make a long file. The rounds kill after one to three saves and count
    // longer and longer before the kill, which moves it across the next save.
    SearchLevelFile file;
    file.WithList = false;
    std::vector<std::string> guids;
    for (int i = 0; i < 80; ++i) {
        guids.push_back(fmt::format("00000000-0000-4000-8000-{:012}", i));
        // A grid of 20 columns and 4 rows, one unit apart: object 25 stands at x = -4.5, y = -4.5.
        float x = -9.5f + static_cast<float>(i % 20), y = -5.5f + static_cast<float>(i / 20);
        file.Objects.push_back({fmt::format("O{}", i), "candle", x, y, guids.back()});
    }
    StartLevel(file);
    std::vector<HiddenObject*> objects = Search().AllSearchObjects();
    ASSERT_EQ(objects.size(), guids.size());

    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(fmt::format("round {}", round));
        const unsigned spins = static_cast<unsigned>(round) * 100'000u;
        bool killed = RunChildAndKill(
            [&](const std::function<void()>& saved) {
                Log::SetConsoleEnabled(false);
                // Runs without end; the kill is what stops it. Going round the objects and
                // flipping one at a time makes successive stores differ.
                for (size_t next = 0;; ++next) {
                    HiddenObject& object = *objects[next % objects.size()];
                    object.SetFoundState(!object.IsFound);
                    // No tap is made here, so the test itself sends the message that leads to a
                    // save.
                    Level().MessageBus().Publish(GameMessages::HiddenObjectFound{&object});
                    // The frame by whose end a find is on disk.
                    Step();
                    // Reported after the frame, when the save is on disk, so a whole file exists
                    // by the earliest kill.
                    saved();
                }
            },
            1 + round % 3,
            [spins] {
                // Counting, not sleeping: it only moves the kill across the save under way.
                volatile unsigned counted = 0;
                while (counted < spins) counted = counted + 1;
            });
        ASSERT_TRUE(killed);
        SaveData store;
        // A half-written file would make Deserialize throw here.
        ASSERT_NO_THROW(store = ReadSave());
        // Found states are not compared: the kill may fall before or after a replacement, and the
        // store from either side is accepted as long as it holds all 80 records.
        for (const std::string& guid : guids) ASSERT_TRUE(store.GetSaveData<HiddenObjectData>("0", guid)) << guid;
        EXPECT_TRUE(store.GetSaveData<LevelTimeData>("0", TimeGuid));
    }
}

} // namespace
} // namespace hog
