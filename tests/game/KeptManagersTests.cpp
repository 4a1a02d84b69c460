#include "game/audio/GameAudio.h"
#include "game/level/GameLevel.h"
#include "game/level/GameMessages.h"
#include "game/menu/PauseMenu.h"
#include "game/shell/App.h"
#include "kit/ads/ZephtideAdvertisingManager.h"
#include "kit/ads/ZephtidePrivacyManager.h"
#include "kit/ads/ZephtidePrivacyUI.h"
#include "kit/services/ZephtideABTestManager.h"
#include "kit/services/ZephtideAnalyticsManager.h"
#include "kit/services/ZephtideAutoReview.h"
#include "kit/services/ZephtideFeedbackManager.h"
#include "kit/services/ZephtideFeedbackPrompt.h"
#include "kit/services/ZephtideReviewPrompt.h"
#include "kit/services/ZephtideReviewsManager.h"
#include "kit/services/ZephtideSessionManager.h"
#include "kit/services/ZephtideTarnManager.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "testing/RecordingAnalytics.h"
#include "testing/TempDirectory.h"
#include "testing/game/ShippedGame.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hog {
namespace {

// A kit manager the shipped bootstrap scene holds, which must live for the whole run.
struct KeptManager {
    const char* Name;
    std::function<size_t(const Engine&)> Count;
};

template <class T>
KeptManager Manager(const char* name) {
    return {name, [](const Engine& engine) { return engine.FindObjectsOfType<T>(IncludeInactive::Yes).size(); }};
}

// Every kit manager of the bootstrap scene that lives for the whole run: one row each.
const std::vector<KeptManager>& KitManagers() {
    static const std::vector<KeptManager> rows{
        Manager<ZephtideAnalyticsManager>("ZephtideAnalyticsManager"),
        Manager<GameAudio>("GameAudio"),
        Manager<PauseMenu>("PauseMenu"),
        Manager<ZephtidePrivacyManager>("ZephtidePrivacyManager"),
        Manager<ZephtidePrivacyUI>("ZephtidePrivacyUI"),
        Manager<ZephtideAdvertisingManager>("ZephtideAdvertisingManager"),
        Manager<ZephtideSessionManager>("ZephtideSessionManager"),
        Manager<ZephtideTarnManager>("ZephtideTarnManager"),
        Manager<ZephtideABTestManager>("ZephtideABTestManager"),
        Manager<ZephtideReviewsManager>("ZephtideReviewsManager"),
        Manager<ZephtideAutoReview>("ZephtideAutoReview"),
        Manager<ZephtideReviewPrompt>("ZephtideReviewPrompt"),
        Manager<ZephtideFeedbackManager>("ZephtideFeedbackManager"),
        Manager<ZephtideFeedbackPrompt>("ZephtideFeedbackPrompt"),
    };
    return rows;
}

// The shipped game from its own bootstrap scene and project context, with real level
// loads behind the curtain.
class KeptManagers : public ::testing::Test {
protected:
    void SetUp() override {
        engine = test::ShippedGameEngine(data);
        auto [first, second] = test::InstallRecordingAnalytics();
        analytics = first;
        secondAnalytics = second;
        SceneLoader::Current().LoadSceneAsync(0);
    }
    void TearDown() override { engine.reset(); }

    // Steps until a level scene is up and the shell listens to it; false after a minute.
    bool StepUntilALevelIsUp() {
        for (int frame = 0; frame < 3600; ++frame) {
            engine->StepFrames(1, 1.0 / 60);
            App* shell = engine->FindObjectOfType<App>();
            if (shell && !shell->IsLoading() && engine->FindObjectOfType<GameLevel>()) return true;
        }
        return false;
    }

    void ExpectEveryManagerOnce(const std::string& moment) {
        for (const KeptManager& manager : KitManagers())
            EXPECT_EQ(manager.Count(*engine), 1u) << manager.Name << " " << moment;
    }

    test::TempDirectory data;
    std::unique_ptr<Engine> engine;
    RecordingAnalyticsSdk* analytics = nullptr;
    RecordingSecondAnalyticsSdk* secondAnalytics = nullptr;
};

TEST_F(KeptManagers, EveryKitManagerOfTheBootstrapSceneOutlivesTheLevelLoads) {
    ASSERT_TRUE(StepUntilALevelIsUp()) << "the first level loads";
    ExpectEveryManagerOnce("after the first level load");

    engine->FindObjectOfType<GameLevel>()->MessageBus().Publish(GameMessages::LevelCompleted{0});
    engine->StepFrames(1, 1.0 / 60);
    ASSERT_TRUE(engine->FindObjectOfType<App>()->IsLoading()) << "the completed level moves on";
    ASSERT_TRUE(StepUntilALevelIsUp()) << "the next level loads";
    ExpectEveryManagerOnce("after the next level load");
}

// A configuration that comes once a level is up still reaches the game, and quitting from a
// level still sends what the second service holds.
TEST_F(KeptManagers, TheAnalyticsFacadeServesALateConfigurationAndTheQuitFromALevel) {
    int ready = 0, updated = 0;
    ZephtideAnalyticsManager::OnRemoteConfigsReady().Add([&] { ++ready; });
    ZephtideAnalyticsManager::OnRemoteConfigsUpdated().Add([&] { ++updated; });
    ASSERT_TRUE(StepUntilALevelIsUp());
    analytics->RemoteContent = R"({"ads":"off"})";
    analytics->RaiseRemoteConfigsUpdated();
    engine->StepFrames(1, 1.0 / 60);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(updated, 1);

    secondAnalytics->Calls.clear();
    engine->Quit();
    ASSERT_EQ(secondAnalytics->Calls.size(), 1u);
    EXPECT_EQ(secondAnalytics->Calls[0].Kind, "flush");
}

} // namespace
} // namespace hog
