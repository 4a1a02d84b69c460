/*
 * Plays the shipped levels from the bootstrap scene to check how both bonus games are wired up:
 * their place in the level order, music, tap sounds, tutorial, result screen and the step to the
 * next level. Tests first load the scenes of the first twelve levels to learn their kinds, then
 * call Start again and store the level number they want before starting the game. Input goes
 * through screen taps, and much of the outcome is read from the live scene by object path.
 */
#include "game/ads/AdvertismentManager.h"
#include "game/level/GameLevel.h"
#include "game/minigames/Balloon.h"
#include "game/minigames/BalloonGameService.h"
#include "game/minigames/OneItemGameService.h"
#include "game/search/HiddenObject.h"
#include "game/shell/App.h"
#include "game/shell/GameLevelInstaller.h"
#include "platform/audio/Audio.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/Gestures.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneLoader.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "testing/game/ShippedGameFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace hog {
namespace {

using GameType = GameLevelInstaller::GameType;

// The shipped game from its bootstrap scene, played as a player meets its bonus levels.
class ShippedMinigames : public test::ShippedGameFixture {
protected:
    void SetUp() override {
        Start();
        StoredSettings::SetInt("TUTORIAL", 1);
    }

    // The play positions of the first dozen levels, by their kind.
    std::vector<GameType> KindsOfTheFirstDozen() {
        // Build indices are gathered first, so the App found here is not used again once scene
        // loading begins. Afterwards the stored level is 11 and the last scene loaded is still
        // current, so callers that go on to play must call Start and store their own level.
        std::vector<int> scenes;
        App* shell = engine->FindObjectOfType<App>();
        for (int level = 0; level < 12; ++level) {
            StoredSettings::SetInt(App::LEVEL_PREFS, level);
            scenes.push_back(shell->CurrentLevelScene());
        }
        std::vector<GameType> kinds;
        for (int scene : scenes) {
            SceneLoader::Current().LoadSceneNow(SceneLoader::Current().ScenePathOfBuildIndex(scene));
            kinds.push_back(engine->FindObjectOfType<GameLevelInstaller>()->LevelGameType());
        }
        return kinds;
    }

    Scene& Level() { return engine->FindObjectOfType<GameLevel>()->GetGameObject().GetScene(); }
    template <class T>
    T* At(const std::string& path) {
        // Null means that either the path or the component is missing.
        GameObject* object = Level().FindByPath(path);
        return object ? object->GetComponent<T>() : nullptr;
    }

    // Presses the button where the player sees it, at the centre of its rectangle.
    void Press(const std::string& path) {
        auto* rect = At<RectTransform>(path);
        ASSERT_NE(rect, nullptr) << path;
        // Corners 0 and 2 lie on a diagonal, so their mean is the centre. They go to the tap
        // unconverted, as canvas rectangles are already in screen coordinates, unlike world
        // points, which pass through the camera.
        Vector3 corners[4];
        rect->GetWorldCorners(corners);
        TapScreen((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
    }
    // Taps the scene where the player sees the world point.
    void TapWorld(Vector3 world) {
        Vector3 at = Camera::Main()->WorldToScreenPoint(world);
        TapScreen(at.x, at.y);
    }
    void TapScreen(float x, float y) {
        engine->QueueInput(Gestures::Tap({x, y}));
        // One step for the press and one for the release.
        Step(2);
    }
    // Starts the game on the first bonus level of that kind.
    int StartOn(GameType kind) {
        // The first run just surveys the levels, which changes the stored level number and the
        // loaded scene; the second run is the one played. The result is -1 when the game does not
        // start or the level is of another kind. A kind absent from the dozen gives index 12, one
        // past those surveyed, and is left to the same check.
        if (!StartTheGame()) return -1;
        std::vector<GameType> kinds = KindsOfTheFirstDozen();
        int level = static_cast<int>(std::find(kinds.begin(), kinds.end(), kind) - kinds.begin());
        Start();
        StoredSettings::SetInt(App::LEVEL_PREFS, level);
        if (!StartTheGame() || engine->FindObjectOfType<GameLevelInstaller>()->LevelGameType() != kind) return -1;
        return level;
    }
    static std::vector<std::string> Effects() {
        std::vector<std::string> clips;
        for (const SoundRequest& r : Audio::Requests())
            if (r.Channel == SoundChannel::Effect) clips.push_back(r.Clip);
        return clips;
    }
};

// Each bonus level plays its place's music; a popped balloon and a found copy are heard.
TEST_F(ShippedMinigames, BonusLevelsPlayTheirMusicAndTheSoundsOfTheirTaps) {
    struct Case {
        GameType Kind;
        const char* Music;
        const char* Tapped;
    };
    for (const Case& c : {Case{GameType::BALLOON, "sounds/music/fair.ogg", "sounds/balloon_pop.ogg"},
                          Case{GameType::ONEITEM, "sounds/music/clearing.ogg", "sounds/find.ogg"}}) {
        SCOPED_TRACE(c.Music);
        ASSERT_GE(StartOn(c.Kind), 0);
        EXPECT_EQ(Audio::CurrentMusic(), c.Music);
        Press("Level/Canvas/Tutorial/Card/Start");
        std::optional<Vector3> target;
        // Balloons may need time to drift into the band between -2 and 3, where the test taps
        // them; copies are taken at the first step that finds them.
        for (int step = 0; step < 300 && !target; ++step) {
            Step();
            if (c.Kind == GameType::BALLOON) {
                for (Balloon* balloon : engine->FindObjectsOfType<Balloon>())
                    if (auto* collider = balloon->GetGameObject().GetComponentInChildren<Collider2D>()) {
                        Vector3 at = collider->Bounds().center;
                        if (at.y > -2 && at.y < 3) target = at;
                    }
            } else if (auto copies = engine->FindObjectsOfType<HiddenObject>(); !copies.empty()) {
                target = copies.front()->GetTransform().Position();
            }
        }
        ASSERT_TRUE(target) << "something to tap came into view";
        // Effects requested before the tap are skipped by their position in the list, so the
        // expected clip must come after it.
        size_t before = Effects().size();
        TapWorld(*target);
        std::vector<std::string> after = Effects();
        EXPECT_NE(std::find(after.begin() + static_cast<long>(before), after.end(), c.Tapped), after.end());
        // StartOn begins with StartTheGame, so each round must leave a fresh start behind, as
        // SetUp does for the first.
        Start();
    }
}

TEST_F(ShippedMinigames, BothBonusLevelsComeAmongTheSearchLevelsWithinTheFirstDozen) {
    ASSERT_TRUE(StartTheGame());
    std::vector<GameType> kinds = KindsOfTheFirstDozen();
    // A kind that is not found gives 12, the size of the list, so the checks below 12 fail.
    auto position = [&](GameType kind) { return std::find(kinds.begin(), kinds.end(), kind) - kinds.begin(); };
    EXPECT_LT(position(GameType::BALLOON), 12);
    EXPECT_LT(position(GameType::ONEITEM), 12);
    EXPECT_EQ(kinds.front(), GameType::GENERAL) << "the game opens on a search level";
    EXPECT_GE(std::count(kinds.begin(), kinds.end(), GameType::GENERAL), 6);
}

TEST_F(ShippedMinigames, EachIsPlayedFromItsTutorialToItsResultAndCompletedByContinue) {
    for (GameType kind : {GameType::BALLOON, GameType::ONEITEM}) {
        SCOPED_TRACE(static_cast<int>(kind));
        ASSERT_TRUE(StartTheGame());
        std::vector<GameType> kinds = KindsOfTheFirstDozen();
        int level = static_cast<int>(std::find(kinds.begin(), kinds.end(), kind) - kinds.begin());
        ASSERT_LT(level, 12);
        Start();
        StoredSettings::SetInt(App::LEVEL_PREFS, level);
        ASSERT_TRUE(StartTheGame());
        ASSERT_EQ(engine->FindObjectOfType<GameLevelInstaller>()->LevelGameType(), kind);
        // The subscription holds a reference to this counter, so it must outlast the level that is
        // played in this round.
        int completions = 0;
        engine->FindObjectOfType<GameLevel>()->MessageBus().Subscribe<GameMessages::LevelCompleted>(
            [&](auto) { ++completions; });

        // The screen was listening when the game announced its tutorial.
        auto* tutorial = At<CanvasGroup>("Level/Canvas/Tutorial");
        ASSERT_NE(tutorial, nullptr);
        EXPECT_EQ(tutorial->Alpha(), 1.0f);
        EXPECT_TRUE(tutorial->BlocksRaycasts());
        for (const char* label : {"MapBonus", "EyeBonus", "HandBonus"})
            EXPECT_EQ(At<Text>(std::string("Level/Canvas/Result/Card/") + label)->GetText(), "0") << label;
        EXPECT_NE(Level().FindByPath("Level")->GetComponent<AdvertismentManager>(), nullptr);
        if (kind == GameType::ONEITEM) {
            auto* game = engine->FindObjectOfType<OneItemGameService>();
            EXPECT_GT(game->MaxObjectsCount(), 0);
            EXPECT_EQ(At<Text>("Level/Canvas/Hud/Count/Label")->GetText(),
                      "0/" + std::to_string(game->MaxObjectsCount()));
            EXPECT_NE(At<Image>("Level/Canvas/Hud/Target/Item")->GetSprite(), nullptr)
                << "the item to look for is shown";
            auto copies = engine->FindObjectsOfType<HiddenObject>();
            EXPECT_EQ(static_cast<int>(copies.size()), game->MaxObjectsCount());
            for (HiddenObject* copy : copies) {
                EXPECT_NE(copy->GetGameObject().GetComponent<Collider2D>(), nullptr);
                EXPECT_NE(copy->GetGameObject().GetComponentInChildren<SpriteRenderer>()->GetSprite(), nullptr);
            }
        } else {
            EXPECT_GT(engine->FindObjectOfType<BalloonGameService>()->CountBalloonSources(), 0);
        }

        Press("Level/Canvas/Tutorial/Card/Start");
        EXPECT_FALSE(Level().FindByPath("Level/Canvas/Tutorial")->ActiveSelf()) << "the panel closes on its button";
        GameObject* result = Level().FindByPath("Level/Canvas/Result");
        auto* continueGroup = At<CanvasGroup>("Level/Canvas/Result/Card/Continue");
        ASSERT_NE(continueGroup, nullptr);
        // Nothing is tapped, so the clock alone must bring the result. 700 steps of 0.1 seconds
        // allow 70 seconds of game time.
        for (int step = 0; step < 700 && !result->ActiveSelf(); ++step) Step(1, 0.1);
        ASSERT_TRUE(result->ActiveSelf());
        // Pressed too early on purpose; the press after the wait is the one that counts, which
        // leaves completions at 1 and not 2.
        Press("Level/Canvas/Result/Card/Continue");
        EXPECT_EQ(completions, 0) << "the continue button works only once it is shown";
        EXPECT_EQ(App::CurrentLevel(), level);
        // Gives the button time to reach full opacity before the second press.
        Step(5 * 60);
        EXPECT_EQ(continueGroup->Alpha(), 1.0f);
        Press("Level/Canvas/Result/Card/Continue");
        EXPECT_EQ(completions, 1);
        ASSERT_TRUE(StepUntilIdleInALevel());
        // Completion moves the stored level on by one, so the check of the kind below looks at the
        // next level, not at the one just played.
        EXPECT_EQ(App::CurrentLevel(), level + 1);
        EXPECT_NE(engine->FindObjectOfType<GameLevelInstaller>()->LevelGameType(), kind);
        Start();
    }
}

} // namespace
} // namespace hog
