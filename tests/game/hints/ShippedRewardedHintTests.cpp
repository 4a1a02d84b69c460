/*
 * Plays the shipped game up to a level and follows an empty hint through the rewarded video: tap,
 * video, reward, label and stored record. Setup fixes the timing of the simulated network, and the
 * tests step past or stop short of those times to see when the reward, the badge and the message
 * line change. Each starts in a level with no hint uses and a video ready.
 */
#include "game/ads/Advertisment.h"
#include "game/hints/HandHint.h"
#include "game/shell/App.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/scene/SceneLoader.h"
#include "platform/sdk/local/LocalAdMediationSdk.h"
#include "platform/settings/KitSettings.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/Text.h"
#include "testing/game/LevelFixture.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

// The shipped game from its bootstrap scene, with the simulated ad network of the desktop
// game: it starts in a second, fills every load in a second and plays a rewarded video
// for five. The player has seen the tutorial and owns no hints.
class ShippedRewardedHint : public test::LevelFixture {
protected:
    void SetUp() override {
        EngineOptions options;
        options.DataDirectory = data.Path();
        options.ContentDirectory = HOG_CONTENT_DIR;
        engine = std::make_unique<Engine>(std::move(options));
        SceneLoader::Current().StartProjectContext("prefabs/ProjectContext.json");
        InstallRecorders();
        // Set before scene 0 loads, so the times the tests count on hold from the start: one
        // second to load a video, five to play it.
        KitSettings::Set(
            {{"ZephtideAdvertisingManager",
              {{"InterstitialAdUnitAndroid", "sim-interstitial"},
               {"RewardedVideoAdUnitAndroid", "sim-rewarded"},
               {"InitializeByDefault", true},
               {"sdkKey", "test-sdk-key"}}},
             {"SimulatedAdNetwork",
              {{"initializeAfterSeconds", 1}, {"fillRate", 1}, {"loadSeconds", 1}, {"rewardedSeconds", 5}}}});
        StoredSettings::SetInt("TUTORIAL", 1);
        SceneLoader::Current().LoadSceneAsync(0);
        // Waits until the app has finished loading, a hand hint exists and a video is ready, for
        // at most 1200 frames, or 20 seconds at 60 frames each. Tapping earlier would test the
        // missing video instead.
        ASSERT_GT(StepUntil(
                      [] {
                          App* shell = Engine::Current().FindObjectOfType<App>();
                          return shell && !shell->IsLoading() && Engine::Current().FindObjectOfType<HandHint>() &&
                                 Advertisment::IsRvAvailable();
                      },
                      1200),
                  0);
        Step();
    }
    GameObject& Find(const std::string& path) { return *engine->ActiveScene().FindByPath(path); }
    std::string HandLabel() { return Find("Level/Canvas/HandButton/LabelBack/Label").GetComponent<Text>()->GetText(); }
    bool HandBadge() { return Find("Level/Canvas/HandButton/RvBadge").ActiveSelf(); }
    void TapOn(GameObject& object) {
        Vector3 at = object.GetTransform().Position();
        Tap(at.x, at.y);
    }
    // The cast is to a reference, so it throws if another ad SDK is installed.
    LocalAdMediationSdk& Network() { return dynamic_cast<LocalAdMediationSdk&>(Sdks::AdMediation()); }
    // Adding 0.5 rounds to the nearest frame instead of cutting: 4.5 seconds are 270 frames.
    void Seconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
    // The line the player is told, empty while none shows.
    std::string Said() {
        GameObject* card = engine->KeptScene().FindByPath("ProjectContext/MessageLine/Card");
        if (!card || !card->ActiveSelf()) return "";
        return card->GetComponentInChildren<Text>()->GetText();
    }
};

TEST_F(ShippedRewardedHint, AnEmptyHintPlaysTheNetworksVideoAndWatchingItToTheEndGivesOneUse) {
    EXPECT_EQ(HandLabel(), "x0");
    EXPECT_TRUE(HandBadge());
    TapOn(Find("Level/Canvas/HandButton"));
    ASSERT_TRUE(Network().IsShowingFullscreenAd());
    EXPECT_FALSE(engine->FindObjectOfType<HandHint>()->IsActive());
    // Half a second before the end of the video nothing may have been given yet. The next second
    // passes the end, at 5.5 in total.
    Seconds(4.5);
    EXPECT_EQ(HandLabel(), "x0");
    EXPECT_FALSE(StoredSettings::HasKey("HINTS"));
    Seconds(1);
    EXPECT_FALSE(Network().IsShowingFullscreenAd());
    EXPECT_EQ(HandLabel(), "x1");
    EXPECT_FALSE(HandBadge());
    EXPECT_EQ(StoredSettings::GetString("HINTS"), R"({"HandCount":1,"MapCount":0,"EyeCount":0})");
    EXPECT_EQ(Said(), "");
}

TEST_F(ShippedRewardedHint, WithNoVideoReadyAnEmptyHintSaysSoForAFewSeconds) {
    TapOn(Find("Level/Canvas/HandButton"));
    // The video ends at 5 seconds, so half a second later its successor is still loading.
    Seconds(5.5);
    ASSERT_FALSE(Network().IsShowingFullscreenAd());
    // The network loads the next video for a second; the eye hint has no use meanwhile.
    ASSERT_FALSE(Advertisment::IsRvAvailable());
    // The hand hint has just earned a use and would run, so the empty eye hint has to do the
    // asking.
    TapOn(Find("Level/Canvas/EyeButton"));
    EXPECT_FALSE(Network().IsShowingFullscreenAd());
    EXPECT_EQ(Said(), "No video right now, try again soon");
    // The message is still there after 2.5 seconds and gone after 3.5.
    Seconds(2.5);
    EXPECT_EQ(Said(), "No video right now, try again soon");
    Seconds(1);
    EXPECT_EQ(Said(), "");
}

TEST_F(ShippedRewardedHint, ClosingTheVideoEarlyGivesNothing) {
    TapOn(Find("Level/Canvas/HandButton"));
    ASSERT_TRUE(Network().IsShowingFullscreenAd());
    Seconds(2);
    GameObject* close = engine->KeptScene().FindByPath("AdNetworkOverlay/Fullscreen/Card/Close");
    ASSERT_NE(close, nullptr);
    TapOn(*close);
    EXPECT_FALSE(Network().IsShowingFullscreenAd());
    EXPECT_EQ(Said(), "The video was closed early, so it gave nothing");
    // Goes well past the moment the video would have ended by itself, so a reward that came late
    // would show up here. It also leaves time for the next video to load.
    Seconds(5);
    EXPECT_EQ(HandLabel(), "x0");
    EXPECT_FALSE(StoredSettings::HasKey("HINTS"));
    EXPECT_FALSE(engine->FindObjectOfType<HandHint>()->IsActive());
    // The next video is there to try again.
    EXPECT_TRUE(HandBadge());
}

} // namespace
} // namespace hog
