/*
 * Checks when a level asks for interstitials and a banner: by finds, by playing time, under
 * blockers and around rewarded videos. Play builds a level with the two pacing numbers beside a
 * ready advertising manager; tests then tap objects, publish messages or step time. Interstitial
 * requests are read from the log, banner and rewarded calls from the mediation fake, and counters
 * from the component's JSON state. To study one limit alone, a test puts the other far out of
 * reach, such as 1000 s or 100 finds.
 */
#include "game/ads/Advertisment.h"
#include "game/ads/AdvertismentManager.h"
#include "game/shell/App.h"
#include "kit/ads/ZephtideAdvertisingManager.h"
#include "platform/core/Log.h"
#include "platform/scene/FieldJson.h"
#include "platform/settings/KitSettings.h"
#include "testing/AdFakes.h"
#include "testing/game/LevelFixture.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

using test::SearchLevelFile;

// A search level with its pacing, beside a kept advertising manager whose service is
// ready; the player has played long enough for adverts unless a test says otherwise.
class Pacing : public test::LevelFixture {
protected:
    void Play(float timeBetween, int findsBefore, float playtime = 200) {
        SearchLevelFile file;
        // Cup i stands at x = -6 + 2i, from -6 to 4, and Find taps by the same formula, so its
        // index must stay within 0 to 5.
        for (int i = 0; i < 6; ++i)
            file.Objects.push_back({"Cup" + std::to_string(i), "cup", -6.0f + 2 * i, 2,
                                    "30000000-0000-4000-8000-00000000000" + std::to_string(i)});
        file.RootComponents.push_back(
            {{"type", "AdvertismentManager"},
             {"fields",
              {{"timeBetweenInterstitials", timeBetween}, {"foundObjectsBeforeInterstitials", findsBefore}}}});
        PrepareLevel(file);
        fakes = test::AdFakes::Install();
        // The settings are in place before the manager is made, the manager before the service
        // reports that it is up, and the play time before the level loads.
        KitSettings::Set({{"ZephtideAdvertisingManager",
                           {{"dontDestroyOnLoad", true},
                            {"InterstitialAdUnitAndroid", "inter-1"},
                            {"RewardedVideoAdUnitAndroid", "rv-1"},
                            {"BannerAdUnitAndroid", "banner-1"},
                            {"InitializeByDefault", true},
                            // As the game ships: its banner comes through its own rules.
                            {"ShouldShowBannerAds", false}}}});
        Scene& kit = engine->NewScene("Kit");
        kit.CreateObject("Ads").AddComponent<ZephtideAdvertisingManager>();
        engine->ActivateScene(kit);
        Step();
        fakes.Mediation->RaiseSdkInitialized();
        SetPlaytime(playtime);
        LoadLevel();
        Step(2);
        log.Clear();
    }
    static void SetPlaytime(float seconds) { Engine::Current().Statics<App::Statics>().playtime = seconds; }
    // Interstitials the facade passed to the manager.
    size_t Triggers() const {
        // The manager logs this text even for a request it then refuses, so the count covers
        // requests, not adverts shown; no interstitial is made ready in these tests.
        size_t count = 0;
        for (const LogEntry& entry : log.Entries()) count += entry.Text == "ShowInterstitial";
        return count;
    }
    void Find(int i) { TapWorld(-6.0f + 2 * i, 2); }
    MessageBus& Bus() { return Level().MessageBus(); }
    nlohmann::ordered_json State() { return StateToJson(*engine->FindObjectOfType<AdvertismentManager>()); }
    void Seconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }

    test::AdFakes fakes;
    LogCapture log;
};

TEST_F(Pacing, TheFindAfterTheAllowedNumberTriggersAndResetsTheCount) {
    Play(1000, 3);
    // Three finds only fill the allowance; the fourth triggers and sets the count to 0, so the
    // fifth is the first of a new round.
    for (int i = 0; i < 3; ++i) Find(i);
    EXPECT_EQ(Triggers(), 0u);
    Find(3);
    EXPECT_EQ(Triggers(), 1u);
    EXPECT_EQ(State()["foundObjectsCounter"], 0);
    Find(4);
    EXPECT_EQ(Triggers(), 1u);
}

TEST_F(Pacing, WithNoFindsAllowedEveryFindTriggers) {
    Play(1000, 0);
    Find(0);
    Find(1);
    EXPECT_EQ(Triggers(), 2u);
}

TEST_F(Pacing, PlayingTimeTriggersAndMissedTapsBringItCloser) {
    Play(20, 100);
    // 1194 frames and then 12 more make 20.1 s, so the limit of 20 s falls between the two checks.
    Seconds(19.9);
    EXPECT_EQ(Triggers(), 0u);
    Seconds(0.2);
    EXPECT_EQ(Triggers(), 1u);
    for (int i = 0; i < 10; ++i) Bus().Publish(GameMessages::MissedClick{});
    // The ten misses add 0.5 s each: 14.6 + 5 is still under 20, and the next 0.5 s takes it over.
    Seconds(14.6);
    EXPECT_EQ(Triggers(), 1u);
    Seconds(0.5);
    EXPECT_EQ(Triggers(), 2u) << "ten missed taps are five seconds";
}

TEST_F(Pacing, ABlockerHoldsTheTimerAndTheFindCountBack) {
    Play(5, 2);
    GameObject& hint = engine->ActiveScene().CreateObject("Hint");
    Bus().Publish(GameMessages::RegisterAdvBlocker{&hint, true});
    // The same object registers twice but counts once, so the single release below frees the
    // pacing.
    Bus().Publish(GameMessages::RegisterAdvBlocker{&hint, true});
    Seconds(12);
    for (int i = 0; i < 4; ++i) Find(i);
    EXPECT_EQ(Triggers(), 0u);
    // A blocked timer is held near zero, with at most one frame on it, so the full 5 s must pass
    // after the release.
    EXPECT_LE(State()["timer"].get<float>(), 1.0f / 60 + 1e-4f);
    EXPECT_EQ(State()["blockers"], 1) << "held once";
    Bus().Publish(GameMessages::RegisterAdvBlocker{&hint, false});
    EXPECT_EQ(State()["blockers"], 0);
    Seconds(5.1);
    EXPECT_EQ(Triggers(), 1u);
}

TEST_F(Pacing, WhileBlockedAFindStillTriggersWhenNoneAreAllowed) {
    Play(1000, 0);
    GameObject& hint = engine->ActiveScene().CreateObject("Hint");
    Bus().Publish(GameMessages::RegisterAdvBlocker{&hint, true});
    // With a limit of 0 there is no count to build up, so the blocker does not stop this find from
    // triggering.
    Find(0);
    EXPECT_EQ(Triggers(), 1u);
}

TEST_F(Pacing, AHintsRewardedRequestPassesToTheFacadeAndAClosedVideoResetsTheCounters) {
    Play(1000, 5);
    fakes.Mediation->ReadyRewarded.insert("rv-1");
    int rewarded = 0;
    Find(0);
    Find(1);
    Bus().Publish(GameMessages::RvRequest{[&] { ++rewarded; }});
    EXPECT_EQ(fakes.Mediation->CallsOf("show-rewarded").size(), 1u);
    fakes.Mediation->RewardedAds.Displayed.Raise("rv-1", AdInfo{});
    EXPECT_EQ(State()["foundObjectsCounter"], 0) << "no interstitial straight after a rewarded video";
    // This find raises the count again, so the 0 after Hidden proves a second reset and not the
    // one from Displayed.
    Find(2);
    fakes.Mediation->RewardedAds.ReceivedReward.Raise("rv-1", AdReward{}, AdInfo{});
    EXPECT_EQ(rewarded, 1);
    fakes.Mediation->RewardedAds.Hidden.Raise("rv-1", AdInfo{});
    EXPECT_EQ(State()["foundObjectsCounter"], 0);
    EXPECT_EQ(State()["timer"], 0);
}

TEST_F(Pacing, TheBannerIsAskedForOnceAfterThreeMinutesAndFollowsNoAds) {
    Play(1000, 100, 180);
    Seconds(1);
    EXPECT_EQ(fakes.Mediation->CallsOf("create-banner").size(), 0u) << "exactly 180 s is not yet more than 180 s";
    SetPlaytime(180.5f);
    Step();
    EXPECT_EQ(fakes.Mediation->CallsOf("create-banner").size(), 1u);
    Step(10);
    EXPECT_EQ(fakes.Mediation->CallsOf("create-banner").size(), 1u);
    EXPECT_EQ(fakes.Mediation->CallsOf("show-banner").size(), 1u) << "nothing more before it loads";
    fakes.Mediation->Banners.Loaded.Raise("banner-1", AdInfo{});
    EXPECT_TRUE(Advertisment::IsBannerShown());

    Advertisment::SetNoAdsModeEnabled(true);
    Step();
    EXPECT_FALSE(Advertisment::IsBannerShown());
    EXPECT_EQ(fakes.Mediation->CallsOf("hide-banner").size(), 1u);
    Advertisment::SetNoAdsModeEnabled(false);
    Step();
    EXPECT_TRUE(Advertisment::IsBannerShown());
    EXPECT_EQ(fakes.Mediation->CallsOf("show-banner").size(), 2u);
}

// The two limits differ at the edge: at 180 s an interstitial request already passes, while the
// banner needs more than 180 s.
TEST_F(Pacing, AtExactlyThreeMinutesATriggerReachesTheManager) {
    Play(1000, 0, 180);
    Find(0);
    EXPECT_EQ(Triggers(), 1u);
}

} // namespace
} // namespace hog
