/*
 * Checks how an empty hint is refilled by a rewarded video, from the button's badge through the
 * fake ad service to the stored counts. The fixture starts an advertising manager in a scene of
 * its own, then loads the level with the hints. Tests press a hint, raise the video's reward and
 * closing events by hand, and compare badges, labels and stored uses. Badges and labels are read
 * after a step, since they follow the state frame by frame.
 */
#include "testing/game/HintFixture.h"

#include "kit/ads/ZephtideAdvertisingManager.h"
#include "platform/settings/KitSettings.h"
#include "testing/AdFakes.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

// The default hint level with its interstitial pacing, beside a kept advertising manager
// whose service has started; its rewarded unit is "rv-1".
class HintAdverts : public test::HintFixture {
protected:
    // Without a stored text no hint counts are written, which is how a first start looks.
    void StartWithAds(bool videoReady, std::optional<std::string> stored = std::nullopt) {
        test::HintLevelFile file = DefaultFile();
        file.Search.RootComponents.push_back(
            {{"type", "AdvertismentManager"},
             {"fields", {{"timeBetweenInterstitials", 1000}, {"foundObjectsBeforeInterstitials", 100}}}});
        file.Write(content, "scenes/Level.json");
        StartEngine();
        fakes = test::AdFakes::Install();
        // The settings come before the manager is created below. It is marked to outlive scene
        // changes because the level is loaded after it.
        KitSettings::Set({{"ZephtideAdvertisingManager",
                           {{"dontDestroyOnLoad", true},
                            {"InterstitialAdUnitAndroid", "inter-1"},
                            {"RewardedVideoAdUnitAndroid", "rv-1"},
                            {"InitializeByDefault", true}}}});
        Scene& kit = engine->NewScene("Kit");
        kit.CreateObject("Ads").AddComponent<ZephtideAdvertisingManager>();
        engine->ActivateScene(kit);
        Step();
        fakes.Mediation->RaiseSdkInitialized();
        // The fake reports a video as ready while the unit's id is in this set; tests add and
        // remove it to switch the badges.
        if (videoReady) fakes.Mediation->ReadyRewarded.insert("rv-1");
        if (stored) StoredSettings::SetString("HINTS", *stored);
        LoadHints();
    }
    std::vector<bool> Badges() { return {BadgeShown("Hand"), BadgeShown("Map"), BadgeShown("Eye")}; }
    size_t VideosShown() const { return fakes.Mediation->CallsOf("show-rewarded").size(); }
    // Only the reward is raised here. Closing is a separate event, so a test can close a video
    // without a reward.
    void Watched() {
        fakes.Mediation->RewardedAds.ReceivedReward.Raise("rv-1", AdReward{"reward", 1}, AdInfo{"rv-1", "REWARDED"});
    }
    void Closed() { fakes.Mediation->RewardedAds.Hidden.Raise("rv-1", AdInfo{"rv-1", "REWARDED"}); }

    test::AdFakes fakes;
};

TEST_F(HintAdverts, FirstStartReadsX0AndEveryBadgeShowsExactlyWhileAVideoIsReady) {
    StartWithAds(true);
    Step();
    EXPECT_EQ(Labels(), (std::vector<std::string>{"x0", "x0", "x0"}));
    EXPECT_EQ(Badges(), (std::vector<bool>{true, true, true}));
    fakes.Mediation->ReadyRewarded.clear();
    Step();
    EXPECT_EQ(Badges(), (std::vector<bool>{false, false, false}));
    fakes.Mediation->ReadyRewarded.insert("rv-1");
    Step();
    EXPECT_EQ(Badges(), (std::vector<bool>{true, true, true}));
}

TEST_F(HintAdverts, OnlyAnEmptyHintThatIsNotRunningShowsItsBadge) {
    StartWithAds(true, R"({"HandCount":1,"MapCount":0,"EyeCount":1})");
    Step();
    EXPECT_EQ(Badges(), (std::vector<bool>{false, true, false}));
    // The last eye use runs: empty, but no badge until it has ended.
    Press("Eye");
    Step();
    EXPECT_FALSE(BadgeShown("Eye"));
    // With the step above this makes 301 frames, so the eye's last use is over and its badge may
    // show.
    Step(5 * 60);
    ASSERT_FALSE(Hint<EyeHint>().IsActive());
    EXPECT_TRUE(BadgeShown("Eye"));
    EXPECT_EQ(Label("Eye"), "x0");
}

TEST_F(HintAdverts, AnEmptyHintAsksThePacingForAVideoAndOnlyAVideoWatchedToTheEndAddsAStoredUse) {
    StartWithAds(true);
    Press("Hand");
    // Read without a step: the press itself has to ask for the video.
    EXPECT_EQ(VideosShown(), 1u);
    EXPECT_FALSE(Hint<HandHint>().IsActive());
    EXPECT_TRUE(blocking.empty());
    // Closed before the end: nothing.
    Closed();
    Step();
    EXPECT_EQ(Hint<HandHint>().AvailableCount(), 0);
    // A video closed early must not write anything, not even counts of zero.
    EXPECT_FALSE(StoredSettings::HasKey("HINTS"));
    EXPECT_EQ(Label("Hand"), "x0");

    Press("Hand");
    EXPECT_EQ(VideosShown(), 2u);
    Watched();
    Closed();
    // The use must be stored as soon as the video is over, before another frame has run.
    EXPECT_EQ(Committed(), R"({"HandCount":1,"MapCount":0,"EyeCount":0})");
    Step();
    EXPECT_EQ(Label("Hand"), "x1");
    EXPECT_EQ(Badges(), (std::vector<bool>{false, true, true}));
    // The reward only refills: the hand shows when the player presses again.
    EXPECT_FALSE(Hint<HandHint>().IsActive());
    Press("Hand");
    EXPECT_TRUE(Hint<HandHint>().IsActive());
    // Still two: with a use in stock the press starts the hint and asks for no further video.
    EXPECT_EQ(VideosShown(), 2u);
}

TEST_F(HintAdverts, TheRewardGoesToTheHintWhoseVideoWasWatched) {
    StartWithAds(true);
    Press("Eye");
    // Closed without a reward, so the eye must stop waiting; otherwise the reward of the map's
    // video could be credited to it.
    Closed();
    Press("Map");
    Watched();
    Step();
    EXPECT_EQ(Labels(), (std::vector<std::string>{"x0", "x1", "x0"}));
    EXPECT_EQ(Stored(), R"({"HandCount":0,"MapCount":1,"EyeCount":0})");
}

} // namespace
} // namespace hog
