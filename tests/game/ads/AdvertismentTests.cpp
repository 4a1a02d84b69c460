/*
 * Checks the static advert facade on its own, against a mediation fake that records calls. Manager
 * sets up a ready advertising manager and initializes the facade; tests then make requests and
 * raise the service's events by hand to see what the facade passes on, keeps or refuses. Play time
 * is written straight into the engine's statics, while the no-ads switch lives in stored settings.
 * Empty logs and call lists matter as much as full ones, because they show where a request
 * stopped.
 */
#include "game/ads/Advertisment.h"
#include "game/shell/App.h"
#include "kit/ads/ZephtideAdvertisingManager.h"
#include "platform/core/Log.h"
#include "platform/settings/KitSettings.h"
#include "platform/settings/StoredSettings.h"
#include "testing/AdFakes.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

using nlohmann::ordered_json;
using Call = RecordingAdMediationSdk::Call;

// Each test starts with a running engine and installed fakes but no manager; one that needs a
// manager calls Manager, and its absence is itself a case.
class AdsFacade : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        fakes = test::AdFakes::Install();
    }
    // A ready manager with all three ids (or the banner id given) whose rewarded advert waits.
    ZephtideAdvertisingManager& Manager(ordered_json bannerId = "banner-1") {
        KitSettings::Set({{"ZephtideAdvertisingManager",
                           {{"InterstitialAdUnitAndroid", "inter-1"},
                            {"RewardedVideoAdUnitAndroid", "rv-1"},
                            {"BannerAdUnitAndroid", bannerId},
                            {"InitializeByDefault", true}}}});
        Scene& scene = engine->NewScene("Kit");
        auto& manager = scene.CreateObject("Ads").AddComponent<ZephtideAdvertisingManager>();
        engine->ActivateScene(scene);
        Step();
        fakes.Mediation->RaiseSdkInitialized();
        fakes.Mediation->ReadyRewarded.insert("rv-1");
        // Drops the calls made during set-up, so tests can compare the recorded list exactly.
        fakes.Mediation->Calls.clear();
        Advertisment::Initialize();
        return manager;
    }
    static void Playtime(float seconds) { Engine::Current().Statics<App::Statics>().playtime = seconds; }
    void Reward() { fakes.Mediation->RewardedAds.ReceivedReward.Raise("rv-1", AdReward{}, AdInfo{}); }
    void BannerLoaded() { fakes.Mediation->Banners.Loaded.Raise("banner-1", AdInfo{}); }
    size_t CallCount(const std::string& kind) const { return fakes.Mediation->CallsOf(kind).size(); }

    test::AdFakes fakes;
};

TEST_F(AdsFacade, NoAdsIsStoredAsOneOrMinusOneAndCommittedAtOnce) {
    EXPECT_FALSE(Advertisment::NoAdsModeEnabled());
    // Off is stored as -1 and not 0, yet a missing value and a 0 read as off too.
    Advertisment::SetNoAdsModeEnabled(false);
    EXPECT_EQ(StoredSettings::GetInt("NO_ADS"), -1);
    Advertisment::SetNoAdsModeEnabled(true);
    EXPECT_EQ(StoredSettings::GetInt("NO_ADS"), 1);
    EXPECT_TRUE(Advertisment::NoAdsModeEnabled());
    // The game is killed: nothing else commits the store.
    engine.reset();
    StartEngine();
    EXPECT_TRUE(Advertisment::NoAdsModeEnabled());
    StoredSettings::SetInt("NO_ADS", 0);
    EXPECT_FALSE(Advertisment::NoAdsModeEnabled());
}

TEST_F(AdsFacade, InterstitialsWaitForThreeMinutesOfPlayAndRespectNoAds) {
    Manager();
    LogCapture log;
    // Too early, the request stops in the facade and leaves no log line; from 180 s on it reaches
    // the manager, which logs it.
    Playtime(179.9f);
    Advertisment::ShowInterstitial();
    EXPECT_TRUE(log.Entries().empty());
    Playtime(180);
    Advertisment::ShowInterstitial();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "ShowInterstitial")) << "reached the manager, which refused it";
    EXPECT_EQ(CallCount("show-interstitial"), 0u);

    fakes.Mediation->ReadyInterstitials.insert("inter-1");
    Step(60 * 31);
    Advertisment::ShowInterstitial();
    EXPECT_EQ(CallCount("show-interstitial"), 1u);
    fakes.Mediation->Interstitials.Hidden.Raise("inter-1", AdInfo{});
    Step(60 * 31);
    // The earlier wait is repeated, so the empty log points to the switch: the request stops
    // before the manager.
    Advertisment::SetNoAdsModeEnabled(true);
    log.Clear();
    Advertisment::ShowInterstitial();
    EXPECT_EQ(CallCount("show-interstitial"), 1u);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AdsFacade, OnlyTheLastRewardCallbackRunsAndOnlyOnce) {
    Manager();
    // Rewarded video is requested with no-ads on and no play time set, the two conditions that
    // stop an interstitial.
    Advertisment::SetNoAdsModeEnabled(true);
    std::vector<int> ran;
    Advertisment::ShowRewardable([&] { ran.push_back(1); });
    Advertisment::ShowRewardable([&] { ran.push_back(2); });
    EXPECT_EQ(CallCount("show-rewarded"), 2u) << "no-ads and play time do not hold rewarded video back";
    // The second request replaced the first callback, and the first reward uses up the second, so
    // the next reward finds nothing to run.
    Reward();
    Reward();
    EXPECT_EQ(ran, std::vector<int>{2});
}

TEST_F(AdsFacade, ARewardWithoutACallbackOnlyLogsAndAClosedAdvertKeepsTheCallback) {
    Manager();
    LogCapture log;
    int finished = 0, shown = 0, ran = 0;
    Advertisment::OnRvFinished().Add([&] { ++finished; });
    Advertisment::OnRewardableShown().Add([&] { ++shown; });
    Reward();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Received ad rewarded event."));

    Advertisment::ShowRewardable([&] { ++ran; });
    fakes.Mediation->RewardedAds.Displayed.Raise("rv-1", AdInfo{});
    EXPECT_EQ(shown, 1) << "raised as the video starts";
    // Closed without a reward: the finish is announced but the callback stays stored, and the
    // later reward runs it.
    fakes.Mediation->RewardedAds.Hidden.Raise("rv-1", AdInfo{});
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Received ad finished event."));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(ran, 0);
    Reward();
    EXPECT_EQ(ran, 1) << "the stored callback waited for the next reward";
}

TEST_F(AdsFacade, RewardedVideoIsAvailableOnlyWithAReadyManager) {
    EXPECT_FALSE(Advertisment::IsRvAvailable());
    Manager();
    EXPECT_TRUE(Advertisment::IsRvAvailable());
    // Availability follows the service's present state and is not remembered from the earlier
    // answer.
    fakes.Mediation->ReadyRewarded.clear();
    EXPECT_FALSE(Advertisment::IsRvAvailable());
}

TEST_F(AdsFacade, WithoutAManagerEachRequestIsOneErrorAndNothingElse) {
    // Past the 180 s limit, so that the interstitial is refused for lack of a manager and not for
    // time.
    Playtime(500);
    LogCapture log;
    int ran = 0;
    Advertisment::ShowInterstitial();
    Advertisment::ShowRewardable([&] { ++ran; });
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_EQ(log.Count(LogLevel::Info), 0u);
    EXPECT_TRUE(fakes.Mediation->Calls.empty());
    // The manager comes only now: had the refused request kept its callback, this reward would run
    // it.
    Manager();
    Reward();
    EXPECT_EQ(ran, 0) << "the refused request left no callback behind";
}

TEST_F(AdsFacade, TheBannerIsCreatedWithTheManagersIdAndCountsAsShownOnceLoaded) {
    Manager();
    Advertisment::ShowBannerAd();
    EXPECT_FALSE(Advertisment::IsBannerShown());
    EXPECT_TRUE(fakes.Mediation->Calls.empty()) << "nothing before a banner has loaded";

    Advertisment::InitializeBannerAds();
    // The colour is part of the comparison, so the list checks that an opaque white background is
    // set between creating and showing.
    Call color{"banner-color", "banner-1"};
    color.Background = Color{1, 1, 1, 1};
    EXPECT_EQ(fakes.Mediation->Calls,
              (std::vector<Call>{{"create-banner", "banner-1"}, color, {"show-banner", "banner-1"}}));
    EXPECT_EQ(Advertisment::BannerAdUnitAndroid(), "banner-1");
    // The show call has gone out, but the banner counts as there only when the service reports it
    // loaded.
    EXPECT_FALSE(Advertisment::IsBannerInited());
    BannerLoaded();
    EXPECT_TRUE(Advertisment::IsBannerInited());
    EXPECT_TRUE(Advertisment::IsBannerShown());

    Advertisment::InitializeBannerAds();
    EXPECT_EQ(CallCount("create-banner"), 1u) << "never created twice while shown";
    Advertisment::HideBannerAd();
    EXPECT_FALSE(Advertisment::IsBannerShown());
    Advertisment::ShowBannerAd();
    EXPECT_TRUE(Advertisment::IsBannerShown());
    EXPECT_EQ(fakes.Mediation->CallsOf("hide-banner"), (std::vector<Call>{{"hide-banner", "banner-1"}}));
}

TEST_F(AdsFacade, MissingAndEmptyBannerIdsCreateNothing) {
    for (ordered_json id : {ordered_json(nullptr), ordered_json("")}) {
        // A fresh engine, fakes and manager for each id keep the first round out of the second.
        StartEngine();
        fakes = test::AdFakes::Install();
        Manager(id);
        LogCapture log;
        Advertisment::InitializeBannerAds();
        EXPECT_EQ(CallCount("create-banner"), 0u);
        if (id.is_null())
            EXPECT_TRUE(log.Contains(LogLevel::Error, "No Banner Ad Unit was entered for Android"));
        else
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "Banner Ad Unit is empty, Banner ads will not display"));
    }
}

TEST_F(AdsFacade, DisablingAdsTakesTheBannerAwayAndKeepsItAway) {
    auto& manager = Manager();
    Advertisment::InitializeBannerAds();
    BannerLoaded();
    manager.DisableAds();
    // 121 frames, just over two seconds at 60 a second, give the facade time to follow the
    // manager.
    Step(60 * 2 + 1);
    EXPECT_FALSE(Advertisment::IsBannerShown()) << "the facade follows, so the view comes back down";
    Advertisment::ShowBannerAd();
    EXPECT_FALSE(Advertisment::IsBannerShown());
    EXPECT_EQ(CallCount("show-banner"), 1u);
    BannerLoaded();
    EXPECT_FALSE(Advertisment::IsBannerShown()) << "a banner loading late stays off";
}

TEST_F(AdsFacade, NoBannerWhileNoAdsIsOn) {
    Manager();
    Advertisment::SetNoAdsModeEnabled(true);
    // The switch was turned on after the facade was initialized, so it has to be read when the
    // banner is asked for.
    Advertisment::InitializeBannerAds();
    EXPECT_EQ(CallCount("create-banner"), 0u);
}

} // namespace
} // namespace hog
