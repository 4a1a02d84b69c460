/*
 * Loads the shipped game and works its debug options through the registry that feeds the debug
 * panel. The switches are tried in the levels of the build, where they act in a development build
 * and not in a release build. The buttons are tried in a running game: finishing a level, wiping
 * the saves, and turning adverts off and on. Tests that restart call Quit and then Start, so what
 * they check afterwards is what the data directory carried over. Switch and Press look their
 * option up by name, and Search follows whichever level is loaded.
 */
#include "game/ads/Advertisment.h"
#include "game/level/GameLevel.h"
#include "game/persistence/SavingService.h"
#include "game/search/HiddenObject.h"
#include "game/search/HiddenObjectsSearchService.h"
#include "game/shell/App.h"
#include "game/shell/GameLevelInstaller.h"
#include "game/tools/DebugOptions.h"
#include "kit/services/ZephtideFeedbackManager.h"
#include "platform/camera/Camera.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/debug/DebugOptionRegistry.h"
#include "platform/files/AtomicFile.h"
#include "platform/input/Gestures.h"
#include "platform/scene/SceneLoader.h"
#include "platform/sdk/Sdks.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/StoredSettings.h"
#include "testing/RecordingAnalyticsSdk.h"
#include "testing/game/ShippedGameFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace hog {
namespace {

// Stores what it has counted when the game quits, as the kit's session counting does.
class QuitRecorder : public Component {
    HOG_COMPONENT(QuitRecorder)
public:
    // Runs during the quit, so after ResetSaves has already cleared the settings. The value has no
    // meaning; a key that turns up in the next run would show that a late write got through.
    void OnQuit() override { StoredSettings::SetFloat("MSM_LifetimeDuration", 42); }
};

// The shipped game, and the debug options as the debug panel offers them.
class ShippedDebugOptions : public test::ShippedGameFixture {
protected:
    void SetUp() override { Start(); }
    // The development flag sits in Log and not in the engine, so it would carry over into later
    // tests if it were not put back here.
    void TearDown() override {
        test::ShippedGameFixture::TearDown();
        Log::SetDevelopmentBuild(developmentBuild);
    }

    // Searches the registry on each call, so a test that has started a second engine gets the set
    // registered at that moment. It throws when the set is not there, because a reference has no
    // empty value to return.
    static const DebugOptionSet& Panel() {
        for (const DebugOptionSet* set : DebugOptionRegistry::Sets())
            if (set->Name == DebugOptions::PanelName) return *set;
        throw std::runtime_error("the debug options are not in the panel");
    }
    // Calls the setter of the first switch with the name. For an unknown name FAIL records the
    // failure and leaves this helper only; the calling test goes on.
    static void Switch(const std::string& name, bool on) {
        for (const DebugSwitch& option : Panel().Switches)
            if (option.Name == name) return option.Set(on);
        FAIL() << "no switch " << name;
    }
    static void Press(const std::string& name) {
        for (const DebugButton& button : Panel().Buttons)
            if (button.Name == name) return button.Press();
        FAIL() << "no button " << name;
    }

    // Needs a loaded level that has the search service, since the result of the lookup is
    // dereferenced unchecked. Fetching it anew each time matters after a level change, when a kept
    // reference would point into the level before.
    HiddenObjectsSearchService& Search() { return *engine->FindObjectOfType<HiddenObjectsSearchService>(); }

    // Taps an unfound object that shows in the middle of the screen, clear of the list
    // and the hint buttons.
    bool TapSomeObject() {
        for (HiddenObject* object : Search().AllSearchObjects()) {
            if (object->IsFound) continue;
            auto screen = MainCameraWorldToScreen(object->GetTransform().Position());
            // An object is skipped if it gives no screen point or lies outside x 150 to 1050 and y
            // 200 to 650. A point at (100, 400) is too far left, for example, while (600, 400) is
            // tapped. If no object qualifies the function returns false and queues nothing.
            if (!screen || screen->x < 150 || screen->x > 1050 || screen->y < 200 || screen->y > 650) continue;
            engine->QueueInput(Gestures::Tap(*screen));
            // QueueInput only queues the tap; the frames stepped here are what delivers it to the
            // game.
            Step(2);
            return true;
        }
        return false;
    }

    // Read while the fixture is being constructed, before a test body can change the flag, so
    // TearDown has the true starting value.
    bool developmentBuild = Log::IsDevelopmentBuild();
};

TEST_F(ShippedDebugOptions, InEveryLevelTheSwitchesHideAndShowTheUiAndTheBonusButtons) {
    Log::SetDevelopmentBuild(true);
    // Build index 0 is the bootstrap scene, so the levels begin at 1.
    for (int index = 1; index < SceneLoader::Current().SceneCountInBuild(); ++index) {
        std::string path = SceneLoader::Current().ScenePathOfBuildIndex(index);
        SCOPED_TRACE(path);
        Scene& scene = SceneLoader::Current().LoadSceneNow(path);
        Step(2);
        GameObject* canvas = scene.FindByPath("Level/Canvas");
        ASSERT_NE(canvas, nullptr);
        // A minigame level has no hint buttons; its switch of the UI still acts.
        std::vector<GameObject*> bonus;
        if (engine->FindObjectOfType<GameLevelInstaller>()->LevelGameType() == GameLevelInstaller::GameType::GENERAL)
            for (const char* name : {"Level/Canvas/EyeButton", "Level/Canvas/HandButton", "Level/Canvas/MapButton"}) {
                bonus.push_back(scene.FindByPath(name));
                ASSERT_NE(bonus.back(), nullptr) << name;
            }

        // The buttons are switched off first, while the canvas has to stay active, which shows
        // that the two switches act separately. A step lies between a switch and its checks so
        // that the level can react to the new value.
        Switch("IsBonusButtonsEnabled", false);
        Step();
        EXPECT_TRUE(canvas->ActiveSelf());
        for (GameObject* button : bonus) EXPECT_FALSE(button->ActiveSelf()) << button->Name();
        Switch("IsUiEnabled", false);
        Step();
        EXPECT_FALSE(canvas->ActiveSelf());
        Switch("IsUiEnabled", true);
        Switch("IsBonusButtonsEnabled", true);
        Step();
        EXPECT_TRUE(canvas->ActiveSelf());
        for (GameObject* button : bonus) EXPECT_TRUE(button->ActiveSelf()) << button->Name();
    }
}

TEST_F(ShippedDebugOptions, TheSwitchesChangeNothingInAReleaseBuild) {
    Log::SetDevelopmentBuild(false);
    Scene& scene = SceneLoader::Current().LoadSceneNow(SceneLoader::Current().ScenePathOfBuildIndex(2));
    Step(2);
    Switch("IsUiEnabled", false);
    Switch("IsBonusButtonsEnabled", false);
    // In a development build one step is enough for the switches to act, so after three frames an
    // unchanged canvas is not merely a late one.
    Step(3);
    EXPECT_TRUE(scene.FindByPath("Level/Canvas")->ActiveSelf());
    EXPECT_TRUE(scene.FindByPath("Level/Canvas/EyeButton")->ActiveSelf());
}

TEST_F(ShippedDebugOptions, FinishLevelFindsTheRestAndCompletesTheLevelOnce) {
    // Stored before the game starts, because the tutorial looks at the mark when its scene starts.
    StoredSettings::SetInt("TUTORIAL", 1);
    ASSERT_TRUE(StartTheGame());
    ASSERT_TRUE(TapSomeObject());
    ASSERT_EQ(Search().FoundObjectsCount, 1);
    int completions = 0;
    int finds = 0;
    GameLevel& level = *engine->FindObjectOfType<GameLevel>();
    // Subscribed after the tap, so the object found by hand is not counted. In a level of 10
    // objects the button has to raise 9 finds while the service's own count reaches 10.
    level.MessageBus().Subscribe<GameMessages::LevelCompleted>([&](auto) { ++completions; });
    level.MessageBus().Subscribe<GameMessages::HiddenObjectFound>([&](auto) { ++finds; });

    Press("FinishLevel");
    EXPECT_EQ(finds, Search().AllObjectsCount() - 1) << "only the objects still to find";
    EXPECT_EQ(Search().FoundObjectsCount, Search().AllObjectsCount());
    EXPECT_EQ(completions, 1);
    // Pressed again with no frame in between, so the finished level is still the loaded one.
    Press("FinishLevel");
    EXPECT_EQ(completions, 1) << "a finished level is not completed again";
    ASSERT_TRUE(StepUntilTheNextLevel());
    EXPECT_EQ(App::CurrentLevel(), 1) << "the next level follows";
}

TEST_F(ShippedDebugOptions, ResetSavesQuitsAndTheNextStartIsAFirstStart) {
    ASSERT_TRUE(StartTheGame());
    ASSERT_TRUE(TapSomeObject());
    Press("FinishLevel");
    ASSERT_TRUE(StepUntilTheNextLevel());
    ASSERT_TRUE(TapSomeObject());
    Step(120);
    // Adds hint counts and the no-adverts setting to the progress already made, so that the later
    // check for an empty store covers settings of several kinds.
    StoredSettings::SetString("HINTS", R"({"HandCount":0,"MapCount":5,"EyeCount":0})");
    StoredSettings::SetInt("NO_ADS", 1);
    ASSERT_EQ(App::CurrentLevel(), 1);

    GameObject& recorder = engine->ActiveScene().CreateObject("QuitRecorder");
    recorder.AddComponent<QuitRecorder>();
    // The recorder has to be alive when the engine quits, so it must not go away with a scene that
    // is unloaded before then.
    engine->KeepAcrossLoads(recorder);

    const std::filesystem::path keptFeedback = engine->DataDirectory() / ZephtideFeedbackManager::KeptFileName;
    AtomicReplace(keptFeedback, R"({"pages":[{"children":[]}]})");

    Press("ResetSaves");
    // The button only requests the quit, so the engine is still running here and the files are
    // already gone. The steps that could write them again come later, in Quit.
    EXPECT_TRUE(engine->QuitRequested());
    EXPECT_FALSE(std::filesystem::exists(keptFeedback)) << "feedback kept for a later start is gone";
    EXPECT_FALSE(std::filesystem::exists(SavingService::SavePath())) << "the level save is gone";
    // The host then quits in order: the quit steps and the teardown run.
    Step();
    engine->Quit();
    Start();
    // Checked before StartTheGame, since a started game may store settings of its own and hide
    // what the quit left behind.
    EXPECT_FALSE(std::filesystem::exists(SavingService::SavePath())) << "nothing wrote it back";
    EXPECT_TRUE(StoredSettings::Store().All().empty()) << "nothing wrote a setting back";
    ASSERT_TRUE(StartTheGame());
    EXPECT_EQ(App::CurrentLevel(), 0);
    EXPECT_EQ(Search().FoundObjectsCount, 0);
    EXPECT_FALSE(Advertisment::NoAdsModeEnabled()) << "adverts are allowed again";
    EXPECT_TRUE(engine->FindObjectOfType<GameLevel>()
                    ->GetGameObject()
                    .GetScene()
                    .FindByPath("Level/Canvas/TutorialOverlay")
                    ->ActiveSelf())
        << "the first play's tutorial shows again";
}

TEST_F(ShippedDebugOptions, DisableAdvAndEnableAdvSwitchTheStoredNoAdsSettingAcrossRestarts) {
    ASSERT_TRUE(StartTheGame());
    ASSERT_FALSE(Advertisment::NoAdsModeEnabled());
    // Disabling comes first because the game starts with adverts allowed. Enabling then begins
    // from a restarted game that has the setting on, so both presses change a stored value.
    for (bool disabled : {true, false}) {
        Press(disabled ? "DisableAdv" : "EnableAdv");
        EXPECT_EQ(Advertisment::NoAdsModeEnabled(), disabled);
        Step();
        engine->Quit();
        Start();
        ASSERT_TRUE(StartTheGame());
        EXPECT_EQ(Advertisment::NoAdsModeEnabled(), disabled) << "after a restart";
    }
}

} // namespace
} // namespace hog
