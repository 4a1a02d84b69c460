/*
 * Runs the shell that carries the player from level to level: which scene a stored level number
 * plays, what is saved and reported on the way, and how the curtain covers a load. A test usually
 * prepares stored settings or scene files, boots the bootstrap scene, steps frames until the load
 * is over, and then publishes a message on the level's own bus to move on. Results are read from
 * the settings, the recorded analytics calls and the log. Settings and scene files that a test
 * wants in force from the start have to be written before Boot.
 */
#include "game/level/GameLevel.h"
#include "game/level/GameMessages.h"
#include "game/shell/App.h"
#include "game/shell/Fader.h"
#include "game/shell/LevelTimeCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneLoader.h"
#include "platform/sdk/Sdks.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "testing/EngineFixture.h"
#include "testing/RecordingAdMediationSdk.h"
#include "testing/RecordingAnalyticsSdk.h"
#include "testing/game/GameContent.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <functional>
#include <limits>

namespace hog {
namespace {

class Shell : public test::EngineFixture {
protected:
    void SetUp() override {
        test::GameContent::WriteCurtainAndProject(content);
        // The numbers are places in the build list written below, where the bootstrap scene is 0,
        // so level 0 plays L0 and level 1 plays L1.
        test::GameContent::WriteBootstrap(content, "[1, 2]");
        test::GameContent::WriteEmptyLevel(content, "scenes/L0.json");
        test::GameContent::WriteEmptyLevel(content, "scenes/L1.json");
        test::GameContent::WriteBuild(content, R"(["scenes/Bootstrap.json", "scenes/L0.json", "scenes/L1.json"])");
        StartEngine("prefabs/ProjectContext.json");
        InstallRecorders();
    }

    void InstallRecorders() {
        // Sdks takes ownership, so the raw pointer is kept before the move. The test that starts
        // further engines calls this again to have a fresh recorder for each.
        auto first = std::make_unique<RecordingAnalyticsSdk>();
        analytics = first.get();
        Sdks::Install(std::move(first));
        Sdks::Install(std::make_unique<RecordingSecondAnalyticsSdk>());
    }

    void Boot() { SceneLoader::Current().LoadSceneNow("scenes/Bootstrap.json"); }

    App& TheApp() { return *engine->FindObjectOfType<App>(); }
    GameLevel* Level() { return engine->FindObjectOfType<GameLevel>(); }
    std::string LevelScenePath() { return Level() ? Level()->GetGameObject().GetScene().Path() : ""; }

    // Steps until the condition holds; the number of frames it took, or -1.
    int StepUntil(const std::function<bool()>& condition, int limit = 600) {
        // The frame is stepped before the condition is looked at, so a success is at least 1 and
        // callers can assert on a result above 0.
        for (int frame = 1; frame <= limit; ++frame) {
            Step();
            if (condition()) return frame;
        }
        return -1;
    }
    int StepUntilIdle() {
        // A load that begins in the first frame stepped is seen as running and waited for. One
        // that begins later would be missed, so wait for IsLoading first when there is a delay.
        return StepUntil([&] { return !TheApp().IsLoading(); });
    }

    std::vector<std::string> ProgressionEvents(ProgressionStatus status) {
        std::vector<std::string> levels;
        for (auto& call : analytics->Calls)
            if (call.Kind == "progression" && call.Status == status) levels.push_back(call.Parts.at(0));
        return levels;
    }

    RecordingAnalyticsSdk* analytics = nullptr;
};

TEST_F(Shell, FirstRunLoadsLevelZeroAndReportsItsStart) {
    Boot();
    ASSERT_GT(StepUntilIdle(), 0);
    EXPECT_EQ(LevelScenePath(), "scenes/L0.json");
    EXPECT_EQ(ProgressionEvents(ProgressionStatus::Start), (std::vector<std::string>{"0"}));
    EXPECT_EQ(StoredSettings::GetInt("STARTED_LEVEL", -1), 0);
    EXPECT_EQ(Time::TargetFrameRate(), 60) << "the level root sets 60 frames a second";
}

TEST_F(Shell, RestartOnTheSameLevelReportsNothing) {
    // STARTED_LEVEL already equals the current level, as after a relaunch in the middle of a
    // level, so the start must not be reported twice.
    StoredSettings::SetInt("CURRENT_LEVEL", 0);
    StoredSettings::SetInt("STARTED_LEVEL", 0);
    Boot();
    StepUntilIdle();
    EXPECT_TRUE(ProgressionEvents(ProgressionStatus::Start).empty());
}

TEST_F(Shell, CompletingALevelMovesOnAndScenesRepeatWhileTheNumberCountsOn) {
    Boot();
    StepUntilIdle();
    std::vector<std::string> scenes{LevelScenePath()};
    // Three completions go past the end of the two scenes: level 2 plays scene 2 % 2 = 0 and level
    // 3 scene 1, while the stored number rises to 3.
    for (int completed = 0; completed < 3; ++completed) {
        Level()->MessageBus().Publish(GameMessages::LevelCompleted{0});
        // A delay of 0 still puts the load off to the next frame, so one step is needed before
        // IsLoading is true.
        Step();
        ASSERT_TRUE(TheApp().IsLoading());
        ASSERT_GT(StepUntilIdle(), 0);
        scenes.push_back(LevelScenePath());
    }
    EXPECT_EQ(scenes,
              (std::vector<std::string>{"scenes/L0.json", "scenes/L1.json", "scenes/L0.json", "scenes/L1.json"}));
    EXPECT_EQ(StoredSettings::GetInt("CURRENT_LEVEL"), 3);
    EXPECT_EQ(ProgressionEvents(ProgressionStatus::Complete), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(ProgressionEvents(ProgressionStatus::Start), (std::vector<std::string>{"0", "1", "2", "3"}));
}

// What a relaunch after a crash would read: the committed settings file.
int CommittedInt(const std::filesystem::path& data, const char* key, int defaultValue) {
    // Reads through a store of its own instead of StoredSettings, so the answer comes from the
    // file and not from the running game's store.
    SettingsStore committed(data / "settings.db");
    return committed.GetInt(key, defaultValue);
}

TEST_F(Shell, ALevelThatCannotBeLoadedKeepsTheCurtainDownWithAMessageAndTheLevelReached) {
    // Replaces the second level before it is loaded. The first stays whole, so the game can start
    // and the failure comes only on moving on.
    content.Write("scenes/L1.json",
                  R"({"objects": [ { "name": "Broken", "components": [ { "type": "NoSuchComponent" } ] } ]})");
    Boot();
    ASSERT_GT(StepUntilIdle(), 0);
    auto* curtain = engine->FindObjectOfType<Fader>();
    ASSERT_NE(curtain, nullptr);
    auto* message = curtain->GetGameObject().GetComponentInChildren<Text>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetText(), "");
    EXPECT_FALSE(SceneLoader::Current().HasFailedSceneLoad());

    LogCapture log;
    Level()->MessageBus().Publish(GameMessages::LevelCompleted{0});
    Step();
    // A failed load ends too: IsLoading goes back to false, and the failure shows in
    // HasFailedSceneLoad, the log and the curtain's text.
    ASSERT_GT(StepUntilIdle(), 0);
    EXPECT_TRUE(SceneLoader::Current().HasFailedSceneLoad());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "scenes/L1.json"));
    EXPECT_EQ(message->GetText(), "This level could not be loaded.\nPlease reinstall the game.");
    // Two seconds are far more than the quarter of a second a fade-out takes, so a curtain about
    // to lift would have done so by then.
    Step(120);
    EXPECT_EQ(curtain->Group()->Alpha(), 1.0f);
    EXPECT_TRUE(curtain->Group()->BlocksRaycasts());
    EXPECT_EQ(CommittedInt(data.Path(), "CURRENT_LEVEL", -1), 1) << "the level reached is kept for a fixed game";
}

TEST_F(Shell, TheRaisedLevelAndItsStartAreCommittedBeforeTheNextSceneLoads) {
    // With 0 started before, moving to level 1 raises STARTED_LEVEL to 1. With 5 it stays at 5,
    // because playing a lower level must not pull the mark down.
    for (int startedBefore : {0, 5}) {
        SCOPED_TRACE(fmt::format("level {} started before", startedBefore));
        StartEngine("prefabs/ProjectContext.json");
        InstallRecorders();
        StoredSettings::DeleteAll();
        StoredSettings::SetInt("STARTED_LEVEL", startedBefore);
        StoredSettings::Save();
        Boot();
        ASSERT_GT(StepUntilIdle(), 0);
        Level()->MessageBus().Publish(GameMessages::LevelCompleted{0});
        // Stops in the first frame of the load, while the old scene is still there. Waiting until
        // idle would let the next scene load and prove nothing about the order.
        ASSERT_GT(StepUntil([&] { return TheApp().IsLoading(); }), 0);
        EXPECT_EQ(CommittedInt(data.Path(), "CURRENT_LEVEL", 0), 1);
        EXPECT_EQ(CommittedInt(data.Path(), "STARTED_LEVEL", -1), std::max(startedBefore, 1));
        EXPECT_EQ(LevelScenePath(), "scenes/L0.json") << "the next scene is not loaded yet";
    }
}

TEST_F(Shell, LevelTimeIsReportedWhenALevelCompletes) {
    Boot();
    StepUntilIdle();
    // Set by hand so that the reported value is exact. No frame passes between the completion and
    // the look at the calls, so the report has to be made inside Publish.
    engine->FindObjectOfType<LevelTimeCounter>()->LevelTime = 41.5f;
    Level()->MessageBus().Publish(GameMessages::LevelCompleted{0});
    auto design = std::find_if(analytics->Calls.begin(), analytics->Calls.end(),
                               [](auto& call) { return call.Kind == "design"; });
    ASSERT_NE(design, analytics->Calls.end());
    EXPECT_EQ(design->Id, "LEVEL_TIME_0");
    EXPECT_EQ(design->Value, 41.5f);
}

struct NextLevelDelayCase {
    const char* Name;
    float Delay;
    float TimeScale;
    // Frames of 1/60 s after the completion until the next load begins.
    int Frames;
};

class NextLevelDelay : public Shell, public ::testing::WithParamInterface<NextLevelDelayCase> {};

// The delay runs on the unscaled clock and never inside the completion's handler.
TEST_P(NextLevelDelay, TheNextLoadBeginsWhenTheDelayHasRunOut) {
    const NextLevelDelayCase& c = GetParam();
    Boot();
    StepUntilIdle();
    // At scale 0 the game's clock stands still, yet 0.5 s must take 0.5 * 60 = 30 frames. On the
    // scaled clock the slow-motion case would take 120.
    Time::SetTimeScale(c.TimeScale);
    Level()->MessageBus().Publish(GameMessages::LevelCompleted{c.Delay});
    EXPECT_FALSE(TheApp().IsLoading()) << "not within the handler";
    EXPECT_EQ(StepUntil([&] { return TheApp().IsLoading(); }), c.Frames);
    // The scale belongs to the Time class and not to the fixture, so it is put back for whatever
    // runs next.
    Time::SetTimeScale(1);
}

INSTANTIATE_TEST_SUITE_P(Cases, NextLevelDelay,
                         ::testing::Values(NextLevelDelayCase{"NoDelay", 0, 1, 1},
                                           NextLevelDelayCase{"HalfASecond", 0.5f, 1, 30},
                                           NextLevelDelayCase{"HalfASecondWhileTheGameIsPaused", 0.5f, 0, 30},
                                           NextLevelDelayCase{"HalfASecondInSlowMotion", 0.5f, 0.25f, 30}),
                         [](const auto& testCase) { return testCase.param.Name; });

TEST_F(Shell, LoadNextLevelDuringALoadIsRefused) {
    Boot();
    StepUntilIdle();
    MessageBus& bus = Level()->MessageBus();
    // Unlike LevelCompleted, this message starts the load inside Publish, so IsLoading is true
    // without a step. A refusal likewise reaches the caller as an exception out of Publish.
    bus.Publish(GameMessages::LoadNextLevel{});
    ASSERT_TRUE(TheApp().IsLoading());
    try {
        bus.Publish(GameMessages::LoadNextLevel{});
        FAIL() << "a second request during a load must be refused";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Can't loading next level. Scene loading already in process.");
    }
    // Had the refused request been half carried out, the level would be 2 or a second completion
    // would be recorded.
    EXPECT_EQ(StoredSettings::GetInt("CURRENT_LEVEL"), 1);
    EXPECT_EQ(ProgressionEvents(ProgressionStatus::Complete).size(), 1u);
}

TEST_F(Shell, AnAnalyticsFailureNeverStopsTheLevelFromRising) {
    Boot();
    StepUntilIdle();
    analytics->RefusesEvents = true;
    LogCapture log;
    for (int level = 1; level <= 2; ++level) {
        ASSERT_NE(Level(), nullptr);
        EXPECT_NO_THROW(Level()->MessageBus().Publish(GameMessages::LoadNextLevel{}));
        EXPECT_EQ(StoredSettings::GetInt("CURRENT_LEVEL"), level);
        // The stored mark moves on even though the start's event was refused, so progress does not
        // depend on analytics.
        EXPECT_EQ(StoredSettings::GetInt("STARTED_LEVEL"), level);
        ASSERT_GT(StepUntilIdle(), 0);
        EXPECT_EQ(LevelScenePath(), level % 2 ? "scenes/L1.json" : "scenes/L0.json");
    }
    EXPECT_EQ(ProgressionEvents(ProgressionStatus::Complete), (std::vector<std::string>{"0", "1"})) << "each was tried";
    EXPECT_EQ(ProgressionEvents(ProgressionStatus::Start), (std::vector<std::string>{"0", "1", "2"}));
    // Each of the two moves tries a completion and a start, 2 * 2 = 4. The start of level 0 was
    // recorded before the refusals began.
    EXPECT_EQ(log.Count(LogLevel::Error), 4u) << "one line for each event lost";
}

TEST_F(Shell, CurtainBlocksInputUntilItHasFadedAndTheShellSubscribesAFrameLater) {
    Boot();
    Step();
    EXPECT_TRUE(EventSystem::IsPointerOverUIObject()) << "blocked from the first moment of the load";
    int loaded = StepUntil([&] { return Level() != nullptr; });
    ASSERT_GT(loaded, 0);
    EXPECT_LT(loaded, 5) << "the curtain is opaque from the start: there is nothing to fade first";
    EXPECT_TRUE(EventSystem::IsPointerOverUIObject()) << "still blocked while the curtain lifts";
    int unblocked = StepUntil([&] { return !EventSystem::IsPointerOverUIObject(); });
    // Fading out takes a quarter of a second at 60 frames a second.
    EXPECT_NEAR(unblocked, 16, 2);
    EXPECT_TRUE(TheApp().IsLoading()) << "the subscription comes one frame after the curtain stops blocking";
    Step();
    EXPECT_FALSE(TheApp().IsLoading());
}

TEST_F(Shell, ALevelCompletedBehindTheCurtainMovesOnOnceTheShellListens) {
    Boot();
    ASSERT_GT(StepUntil([&] { return Level() != nullptr; }), 0);
    // The level is there but IsLoading still holds, so the shell is not yet listening to the
    // level's messages. The completion published now must take effect later and not be lost.
    Step();
    ASSERT_TRUE(TheApp().IsLoading());
    Level()->MessageBus().Publish(GameMessages::LevelCompleted{0});
    ASSERT_GT(StepUntil([&] { return LevelScenePath() == "scenes/L1.json" && !TheApp().IsLoading(); }), 0);
    EXPECT_EQ(StoredSettings::GetInt("CURRENT_LEVEL"), 1);
    EXPECT_EQ(ProgressionEvents(ProgressionStatus::Complete), (std::vector<std::string>{"0"}));
}

TEST_F(Shell, ALaterLoadFadesTheCurtainInForASecondBeforeTheSceneIsReplaced) {
    Boot();
    StepUntilIdle();
    // After the load begins this is only compared as an address. Once the scene is replaced it
    // must not be followed.
    GameLevel* first = Level();
    CanvasGroup& curtain = *engine->FindObjectOfType<Fader>()->Group();
    ASSERT_EQ(curtain.Alpha(), 0.0f);
    first->MessageBus().Publish(GameMessages::LoadNextLevel{});
    int replaced = StepUntil([&] { return Level() != first; });
    EXPECT_NEAR(replaced, 60, 2) << "the level being left fades out of sight first";
    EXPECT_EQ(curtain.Alpha(), 1.0f);
}

TEST_F(Shell, PlaytimeIsStoredAtOnceAndThenTrailsByAtMostASecond) {
    StoredSettings::SetFloat("PLAYTIME", 100);
    LogCapture log;
    Boot();
    Step();
    EXPECT_TRUE(log.Contains("Loaded playtime: 100"));
    EXPECT_FLOAT_EQ(StoredSettings::GetFloat("PLAYTIME"), 100 + 1.0f / 60) << "the first frame stores it at once";
    Step(150);
    float live = App::Playtime();
    // One frame and then 150 make 151 / 60, about 2.52 s, so the live value is near 102.52 and the
    // stored one may be no lower than about 101.52.
    EXPECT_NEAR(live, 100 + 151.0f / 60, 0.05f);
    float stored = StoredSettings::GetFloat("PLAYTIME");
    EXPECT_LE(live - stored, 1.0f + 1e-4f);
    EXPECT_GT(stored, 100.0f);
}

TEST_F(Shell, ANegativeStoredLevelIsReadAsZeroWithOneError) {
    StoredSettings::SetInt("CURRENT_LEVEL", -1);
    LogCapture log;
    Boot();
    ASSERT_GT(StepUntilIdle(), 0);
    EXPECT_EQ(LevelScenePath(), "scenes/L0.json");
    EXPECT_EQ(App::CurrentLevel(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"CURRENT_LEVEL\" is -1"));
    Step(120);
    EXPECT_EQ(engine->FindObjectsOfType<App>().size(), 1u) << "the bootstrap scene is not loaded again";
    EXPECT_EQ(ProgressionEvents(ProgressionStatus::Start), (std::vector<std::string>{"0"}));

    Level()->MessageBus().Publish(GameMessages::LevelCompleted{0});
    ASSERT_GT(StepUntil([&] { return TheApp().IsLoading(); }), 0);
    // Raised from the 0 it was read as. Counting on from the stored -1 would give 0.
    EXPECT_EQ(StoredSettings::GetInt("CURRENT_LEVEL"), 1);
}

struct DamagedLevelCase {
    const char* Name;
    // Kept as a function because the cases are built before a fixture has started an engine. The
    // test body calls it after SetUp and before Boot.
    std::function<void()> Store;
    const char* Shown;
};

class DamagedStoredLevel : public Shell, public ::testing::WithParamInterface<DamagedLevelCase> {};

TEST_P(DamagedStoredLevel, IsPlayedAsLevelZeroWithOneErrorNamingTheKeyAndTheValue) {
    GetParam().Store();
    LogCapture log;
    Boot();
    ASSERT_GT(StepUntilIdle(), 0);
    EXPECT_EQ(LevelScenePath(), "scenes/L0.json");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             fmt::format("stored \"CURRENT_LEVEL\" is {}, not a whole number", GetParam().Shown)))
        << (log.Entries().empty() ? "" : log.Entries().back().Text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedStoredLevel,
    ::testing::Values(
        DamagedLevelCase{"Text", [] { StoredSettings::SetString("CURRENT_LEVEL", "5"); }, "the text \"5\""},
        DamagedLevelCase{"LongText", [] { StoredSettings::SetString("CURRENT_LEVEL", std::string(500, 'x')); },
                         "the text \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\""},
        DamagedLevelCase{"Decimal", [] { StoredSettings::SetFloat("CURRENT_LEVEL", 2.5f); }, "the decimal 2.5"},
        DamagedLevelCase{"Null",
                         [] { StoredSettings::SetFloat("CURRENT_LEVEL", std::numeric_limits<float>::quiet_NaN()); },
                         "NULL"}),
    [](const auto& testCase) { return testCase.param.Name; });

TEST_F(Shell, RaisingTheLevelStopsAtTheLargestNumber) {
    // One more would overflow an int, so the level has to stay where it is. The number is odd, so
    // 2147483647 % 2 = 1 picks the second scene.
    const int largest = std::numeric_limits<int>::max();
    StoredSettings::SetInt("CURRENT_LEVEL", largest);
    StoredSettings::SetInt("STARTED_LEVEL", largest);
    Boot();
    ASSERT_GT(StepUntilIdle(), 0);
    // With two scenes the largest level plays the second one.
    EXPECT_EQ(LevelScenePath(), "scenes/L1.json");
    Level()->MessageBus().Publish(GameMessages::LevelCompleted{0});
    ASSERT_GT(StepUntil([&] { return TheApp().IsLoading(); }), 0);
    EXPECT_EQ(StoredSettings::GetInt("CURRENT_LEVEL"), largest);
    // The scene's path is the same before and after, so the load is followed by its beginning and
    // its end instead.
    ASSERT_GT(StepUntilIdle(), 0);
    EXPECT_EQ(LevelScenePath(), "scenes/L1.json");
    EXPECT_EQ(ProgressionEvents(ProgressionStatus::Complete), (std::vector<std::string>{std::to_string(largest)}));
    // STARTED_LEVEL already holds the largest number, so playing that level again is no new start.
    EXPECT_TRUE(ProgressionEvents(ProgressionStatus::Start).empty());
}

TEST_F(Shell, GdprAppliesExactlyWhenTheAdServiceSaysTheConsentRulesApply) {
    auto sdk = std::make_unique<RecordingAdMediationSdk>();
    RecordingAdMediationSdk& ads = *sdk;
    Sdks::Install(std::move(sdk));
    Boot();
    Step();
    EXPECT_FALSE(App::GdprApplied()) << "false until the service has started";
    // Both false states come after a true one, so an answer merely left over from the state before
    // would be caught.
    for (auto [state, applies] : {std::pair{ConsentState::Applies, true}, std::pair{ConsentState::NotApplies, false},
                                  std::pair{ConsentState::Applies, true}, std::pair{ConsentState::Unknown, false}}) {
        ads.RaiseSdkInitialized(AdMediationConfiguration{state});
        EXPECT_EQ(App::GdprApplied(), applies) << static_cast<int>(state);
    }
}

TEST_F(Shell, EmptyGameScenesIsRefusedWithOneClearError) {
    // Overwrites the bootstrap scene written in SetUp, which has to happen before Boot reads it.
    test::GameContent::WriteBootstrap(content, "[]");
    LogCapture log;
    Boot();
    Step(5);
    EXPECT_FALSE(TheApp().IsLoading());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "gameScenes is empty"));
    EXPECT_EQ(Level(), nullptr);
}

} // namespace
} // namespace hog
