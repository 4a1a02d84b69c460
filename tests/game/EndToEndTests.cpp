/*
 * Plays a small two-level game through its level change and checks what survives a restart.
 * Content is written once per test; the engine can then be started and ended repeatedly on the
 * same data directory, so a relaunch resumes from the saved files. One test quits normally halfway
 * through a level, one kills a child process at successive frames of the level change, and one
 * starts from a hand-made save. Helpers that look up objects need a launched engine, so they must
 * not be called between an exit and the next launch.
 */
#include "game/level/GameLevel.h"
#include "game/persistence/SaveData.h"
#include "game/search/HiddenObject.h"
#include "game/search/HiddenObjectsSearchService.h"
#include "game/shell/App.h"
#include "game/shell/LevelTimeCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Gestures.h"
#include "platform/scene/SceneLoader.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/EventSystem.h"
#include "testing/KilledChild.h"
#include "testing/game/GameContent.h"
#include "testing/game/LevelFixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace hog {
namespace {

using test::SearchLevelFile;

// Level 0 has three objects, level 1 four; the bootstrap scene plays them in that order.
SearchLevelFile LevelZero() {
    SearchLevelFile file;
    // Apple and Apple2 share their second string but differ in name and guid; saved finds are
    // looked up by the guid.
    file.Objects = {{"Apple", "apple", -3, 1, "10000000-0000-4000-8000-000000000001"},
                    {"Bell", "bell", 0, 2, "10000000-0000-4000-8000-000000000002"},
                    {"Apple2", "apple", 3, -1, "10000000-0000-4000-8000-000000000003"}};
    return file;
}

SearchLevelFile LevelOne() {
    SearchLevelFile file;
    file.Objects = {{"Cup", "cup", -4, 2, "20000000-0000-4000-8000-000000000001"},
                    {"Key", "key", -1, 0, "20000000-0000-4000-8000-000000000002"},
                    {"Cup2", "cup", 2, 2, "20000000-0000-4000-8000-000000000003"},
                    {"Lamp", "lamp", 4, -2, "20000000-0000-4000-8000-000000000004"}};
    return file;
}

// The whole game: the shell boots from its scene, the curtain comes from the project
// context, and the levels follow one another.
class Game : public test::LevelFixture {
protected:
    void SetUp() override {
        test::GameContent::WriteCurtainAndProject(content);
        // The 1 and 2 are places in the build list below, where the bootstrap scene is 0.
        test::GameContent::WriteBootstrap(content, "[1, 2]");
        LevelZero().Write(content, "scenes/L0.json");
        LevelOne().Write(content, "scenes/L1.json");
        test::GameContent::WriteBuild(content, R"(["scenes/Bootstrap.json", "scenes/L0.json", "scenes/L1.json"])");
        Launch();
    }

    // A new run of the game on the same data directory, up to the shell going idle.
    void Launch() {
        // Recorders go in after the engine exists and before the first scene loads, so they can
        // see the boot. Each launch installs them again.
        StartEngine("prefabs/ProjectContext.json");
        InstallRecorders();
        SceneLoader::Current().LoadSceneNow("scenes/Bootstrap.json");
        ASSERT_GT(StepUntilIdle(), 0);
    }
    // The player leaves: the quit notifications, then the end of the process.
    void Leave() {
        engine->Quit();
        engine.reset();
    }

    App& TheApp() { return *engine->FindObjectOfType<App>(); }
    // Empty while no level is loaded, which lets callers poll it during a change of levels.
    std::string LevelScene() {
        GameLevel* level = engine->FindObjectOfType<GameLevel>();
        return level ? level->GetGameObject().GetScene().Path() : "";
    }
    LevelTimeCounter& TimeCounter() { return *engine->FindObjectOfType<LevelTimeCounter>(); }
    void TapOn(const SearchLevelFile::Placed& object) { TapWorld(object.X, object.Y); }
    // A press on the object in the next frame and its release in the one after.
    void QueueTap(const SearchLevelFile::Placed& object) {
        auto [x, y] = SearchLevelFile::ScreenOf(object.X, object.Y);
        engine->QueueInput(Gestures::Tap({x, y}));
    }
    int StepUntilIdle() {
        return StepUntil([&] { return !TheApp().IsLoading(); });
    }
};

TEST_F(Game, PlayOneLevelHalfTheNextQuitAndResumeWhereThePlayerLeft) {
    ASSERT_EQ(LevelScene(), "scenes/L0.json");
    for (const auto& object : LevelZero().Objects) TapOn(object);
    EXPECT_EQ(Search().FoundObjectsCount, 3);
    Step();
    ASSERT_TRUE(TheApp().IsLoading()) << "the last find moves the game on";
    EXPECT_EQ(StoredSettings::GetInt("CURRENT_LEVEL"), 1);

    // Level 1 appears behind the curtain, which still takes every tap.
    ASSERT_GT(StepUntil([&] { return LevelScene() == "scenes/L1.json"; }), 0);
    ASSERT_TRUE(EventSystem::IsPointerOverUIObject());
    const std::vector<SearchLevelFile::Placed> objects = LevelOne().Objects;
    Step(2);
    TapOn(objects[0]);
    EXPECT_EQ(Search().FoundObjectsCount, 0) << "a tap through the curtain finds nothing";
    ASSERT_GT(StepUntilIdle(), 0);

    TapOn(objects[0]);
    TapOn(objects[1]);
    Step(90);
    ASSERT_EQ(Search().FoundObjectsCount, 2);
    float leftAt = TimeCounter().LevelTime;
    Leave();

    // Must exist before the launch, which is when the restore logs its time.
    LogCapture log;
    Launch();
    EXPECT_EQ(LevelScene(), "scenes/L1.json");
    EXPECT_FALSE(Object("Cup").GetGameObject().ActiveSelf());
    EXPECT_FALSE(Object("Key").GetGameObject().ActiveSelf());
    EXPECT_TRUE(Object("Cup2").GetGameObject().ActiveSelf());
    EXPECT_TRUE(Object("Lamp").GetGameObject().ActiveSelf());
    EXPECT_EQ(Search().FoundObjectsCount, 2);
    EXPECT_TRUE(log.Contains(fmt::format("Load level time {0}", leftAt)));
    float shown = TimeCounter().LevelTime;
    EXPECT_GT(shown, leftAt);
    EXPECT_LT(shown - leftAt, 0.5f) << "only the frames since the restore, under the lifting curtain, are added";

    TapOn(objects[2]);
    TapOn(objects[3]);
    Step();
    EXPECT_TRUE(TheApp().IsLoading()) << "the resumed level completes with its last two finds";
    // Cup and Key were restored, so the next finds are numbered 3 and 4. Events from before the
    // restart are absent.
    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"OBJECT_FOUND_1_3", "OBJECT_FOUND_1_4", "LEVEL_TIME_1"}))
        << "the restored finds count";
    // Counts on past the last level: only 0 and 1 exist here.
    EXPECT_EQ(StoredSettings::GetInt("CURRENT_LEVEL"), 2);
}

TEST_F(Game, KilledAtAnyFrameBetweenTwoLevelsTheRelaunchNeverGoesBackOrLosesAFind) {
    // Ends the engine that SetUp started, so that each child launches its own.
    Leave();
    const std::vector<SearchLevelFile::Placed> zero = LevelZero().Objects;
    const std::vector<SearchLevelFile::Placed> one = LevelOne().Objects;
    test::TempDirectory probe;
    bool pastTheLastPoint = false;
    for (int killAt = 0; !pastTheLastPoint && killAt < 400; ++killAt) {
        SCOPED_TRACE(fmt::format("killed at frame {} after the last find of level 0", killAt));
        // Clears the progress of the previous round, or the child would not begin on a fresh level
        // 0.
        for (auto& entry : std::filesystem::directory_iterator(data.Path())) std::filesystem::remove_all(entry.path());
        bool killed = RunChildAndKill(
            [&](const std::function<void()>& ready) {
                Log::SetConsoleEnabled(false);
                Launch();
                TapOn(zero[0]);
                TapOn(zero[1]);
                int frame = 0;
                // One frame at a time from the last find of level 0 to the first of level 1.
                auto stepAndMaybeDie = [&] {
                    Step();
                    // With killAt 0 the child stops after its first step; with 3 it passes frames
                    // 0, 1 and 2 and stops after the fourth step.
                    if (frame++ < killAt) return;
                    // Goes through a file because the child's variables are lost with it, and is
                    // written before ready() so that it is there when the kill comes.
                    probe.Write("reached", std::to_string(App::CurrentLevel()));
                    ready();
                    // pause returns after a handled signal, hence the loop. The child must stay
                    // here until killed, so that no quit or destructor gets to save.
                    for (;;) ::pause();
                };
                QueueTap(zero[2]);
                while (LevelScene() != "scenes/L1.json" || TheApp().IsLoading()) stepAndMaybeDie();
                // The press and the release take a frame each, hence the two steps that follow.
                QueueTap(one[0]);
                stepAndMaybeDie();
                stepAndMaybeDie();
                probe.Write("reached", "past");
                ready();
                for (;;) ::pause();
            },
            1, [] {});
        ASSERT_TRUE(killed);
        // Tested before stoi, which throws on a word. The child outlived killAt, so every earlier
        // frame has had its round.
        if (probe.Read("reached") == "past") {
            pastTheLastPoint = true;
            continue;
        }
        const int reached = std::stoi(probe.Read("reached"));
        // Read before the launch, which may write the file anew.
        const SaveData saved = SaveData::Deserialize(data.Read("save.txt"));

        Launch();
        const int relaunched = App::CurrentLevel();
        // A kill on level 0 may come back on 0 or 1; a kill on level 1 must not come back on 0.
        EXPECT_TRUE(relaunched == reached || relaunched == reached + 1)
            << "reached " << reached << ", relaunched on " << relaunched;
        for (const auto& object : relaunched == 0 ? zero : one) {
            // No record, or one not marked found, is passed over: only a find that reached the
            // save has to come back.
            auto record = saved.GetSaveData<HiddenObject::HiddenObjectData>(std::to_string(relaunched), object.Guid);
            if (record && record->IsFound) {
                EXPECT_TRUE(Object(object.Name).IsFound) << object.Name << " was saved as found";
            }
        }
        Leave();
    }
    // Fails if 400 rounds ran out before the first find of level 1, which would leave later frames
    // untried.
    EXPECT_TRUE(pastTheLastPoint);
}

TEST_F(Game, ALevelSavedWithEverythingFoundMovesOnWhenResumed) {
    // A run that ended between the last find and the next level's start.
    Leave();
    SaveData save;
    for (const auto& object : LevelZero().Objects) {
        HiddenObject::HiddenObjectData found;
        found.IsFound = true;
        save.SetSaveData("0", object.Guid, found);
    }
    // Written after the engine has ended, so its own quit cannot overwrite this save.
    data.Write("save.txt", save.Serialize());
    Launch();
    // Launch already waited for idle, but that idle may still be on level 0, so both conditions
    // are needed.
    ASSERT_GT(StepUntil([&] { return LevelScene() == "scenes/L1.json" && !TheApp().IsLoading(); }), 0)
        << "the game moves on to level 1";
    EXPECT_EQ(StoredSettings::GetInt("CURRENT_LEVEL"), 1);
    EXPECT_EQ(Search().FoundObjectsCount, 0);
    std::vector<std::string> finished;
    for (auto& call : analytics->Calls)
        if (call.Kind == "progression" && call.Status == ProgressionStatus::Complete)
            finished.push_back(call.Parts.at(0));
    EXPECT_EQ(finished, (std::vector<std::string>{"0"})) << "level 0 is finished once";
}

} // namespace
} // namespace hog
