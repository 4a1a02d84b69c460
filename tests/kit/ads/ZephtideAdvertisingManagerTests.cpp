/*
 * Drives the advertising manager against recording fakes of the mediation, analytics and
 * attribution services and checks the calls, events and log entries that result. A test sets the
 * kit settings, starts the manager in a new scene and then plays the service's part by raising
 * notifications: initialised, loaded, failed, hidden, rewarded. Time passes only through stepped
 * frames, so a wait such as the 30 s gap between interstitials is checked just before and just
 * after it ends. Many checks compare whole lists of calls, so an extra call or a changed order
 * fails them as surely as a missing one.
 */
#include "kit/ads/ZephtideAdvertisingManager.h"
#include "kit/services/PlayerID.h"
#include "kit/services/ZephtideAnalyticsManager.h"
#include "platform/core/Log.h"
#include "platform/scene/StateVisitor.h"
#include "platform/sdk/Sdks.h"
#include "platform/settings/KitSettings.h"
#include "platform/time/Time.h"
#include "testing/AdFakes.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hog {
namespace {

using nlohmann::ordered_json;
using Call = RecordingAdMediationSdk::Call;

// The tag in front of the manager's log texts. LogCapture also finds a part of an entry, so some
// checks leave the tag out.
const char* Prefixed = "<b>[ZephtideAdvertisingManager]</b> ";

class AdvertisingManager : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A test that starts another engine installs a new set of fakes and replaces this one, so
        // expectations have to go through this member and not through kept pointers.
        fakes = test::AdFakes::Install();
    }

    // The manager with the kit settings given (ids of all three kinds unless replaced),
    // started: its opening sequence has run.
    ZephtideAdvertisingManager& Start(ordered_json overrides = ordered_json::object()) {
        ordered_json section = {{"InterstitialAdUnitAndroid", "inter-1"},
                                {"RewardedVideoAdUnitAndroid", "rv-1"},
                                {"BannerAdUnitAndroid", "banner-1"},
                                {"InitializeByDefault", true},
                                {"sdkKey", "key-of-the-build"},
                                {"devKey", "dev-key-of-the-build"},
                                {"appID", "app-7"}};
        // An override replaces the default under its key. A null is stored as null and does not
        // remove the key; the tests use that for an id that was not entered.
        for (auto& [key, value] : overrides.items()) section[key] = value;
        // Set before the component is created, so that its opening sequence reads these values.
        KitSettings::Set({{"ZephtideAdvertisingManager", section}});
        Scene& scene = engine->NewScene("Kit");
        auto& manager = scene.CreateObject("Ads").AddComponent<ZephtideAdvertisingManager>();
        engine->ActivateScene(scene);
        Step();
        return manager;
    }
    // Takes the manager past the service's readiness and then forgets the recorded calls. The key,
    // the player id, the first loads and the banner created by default are therefore missing from
    // the lists that later checks compare.
    ZephtideAdvertisingManager& StartReady(ordered_json overrides = ordered_json::object()) {
        auto& manager = Start(std::move(overrides));
        fakes.Mediation->RaiseSdkInitialized();
        fakes.Mediation->Calls.clear();
        return manager;
    }
    // Rounds to whole frames of 1/60 s: 29.9 s is 1794 frames and 0.2 s is 12, enough to stop just
    // short of a limit and then step over it.
    void Seconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const Call& call : fakes.Mediation->Calls) kinds.push_back(call.Kind);
        return kinds;
    }
    // The three events write into one list, so a check sees their order as well as their number.
    // They are static, so the handlers can be added before or after a manager exists.
    void WatchEvents() {
        ZephtideAdvertisingManager::InterstitialAdFinished().Add([this] { events.push_back("interstitial-finished"); });
        ZephtideAdvertisingManager::RewardedVideoAdFinished().Add([this] { events.push_back("rewarded-finished"); });
        ZephtideAdvertisingManager::RewardedVideoLoaded().Add([this] { events.push_back("rewarded-loaded"); });
    }
    // Kept apart from WatchEvents because having a listener changes the outcome: a reward that
    // nobody listens to is logged as an error.
    void WatchRewards() {
        ZephtideAdvertisingManager::RewardedVideoAdReward().Add(
            [this](RewardedVideoAdType type) { rewardsGranted.push_back(type); });
    }
    // The service has an advert ready for the unit and shows it when asked.
    void Ready(const std::string& interstitial) { fakes.Mediation->ReadyInterstitials.insert(interstitial); }

    test::AdFakes fakes;
    std::vector<std::string> events;
    std::vector<RewardedVideoAdType> rewardsGranted;
};

TEST_F(AdvertisingManager, OpeningSequenceHandsThePlayerIdToEveryServiceBeforeAnythingLoads) {
    LogCapture log;
    Start();
    // Compares the complete list, so a load requested before the service is ready would fail here.
    // The key and the player id have to be handed over before initialize.
    EXPECT_EQ(fakes.Mediation->Calls,
              (std::vector<Call>{{"sdk-key", "key-of-the-build"}, {"user-id", PlayerID::ID()}, {"initialize"}}));
    ASSERT_EQ(fakes.Analytics->Calls.size(), 2u);
    EXPECT_EQ(fakes.Analytics->Calls[0].Kind, "ad-impressions");
    EXPECT_EQ(fakes.Analytics->Calls[1].Kind, "custom-id");
    EXPECT_EQ(fakes.Analytics->Calls[1].Id, PlayerID::ID());
    // Attribution has received nothing but the player id so far. Its setup and start wait until
    // the mediation service reports that it is ready.
    ASSERT_EQ(fakes.Attribution->Calls.size(), 1u);
    EXPECT_EQ(fakes.Attribution->Calls[0].Kind, "customer-user-id");
    EXPECT_EQ(fakes.Attribution->Calls[0].Text, PlayerID::ID());
    EXPECT_FALSE(PlayerID::ID().empty());
    // The capture began before the start, so it covers the whole opening sequence. The second key
    // contains the text of the first, so logging it would trip both checks.
    for (const LogEntry& entry : log.Entries()) {
        EXPECT_EQ(entry.Text.find("key-of-the-build"), std::string::npos) << entry.Text;
        EXPECT_EQ(entry.Text.find("dev-key-of-the-build"), std::string::npos) << entry.Text;
    }
}

// The attribution fake, noting which adverts had been asked for when it was started.
class StartWatchingAttribution : public IAttributionSdk {
public:
    // The fake is moved into owned first and inner then refers to it there. The mediation fake is
    // only watched, so it has to outlive this object.
    StartWatchingAttribution(std::unique_ptr<LocalAttributionSdk> inner_, const RecordingAdMediationSdk& mediation_)
        : owned(std::move(inner_)),
          inner(*owned),
          mediation(mediation_) {}
    void SetCustomerUserId(const std::string& id) override { inner.SetCustomerUserId(id); }
    void SetCollectAndroidId(bool collect) override { inner.SetCollectAndroidId(collect); }
    void SetCollectImei(bool collect) override { inner.SetCollectImei(collect); }
    void SetIsDebug(bool debug) override { inner.SetIsDebug(debug); }
    void InitSdk(const std::string& devKey, const std::string& appId, IConversionDataListener* listener) override {
        inner.InitSdk(devKey, appId, listener);
    }
    // Notes the calls that mediation has recorded up to this moment and then starts the real fake.
    // The test clears that record just before readiness, so an empty list means that no advert was
    // requested ahead of attribution.
    void StartSdk() override {
        for (auto& call : mediation.Calls) AdvertsAskedBeforeStart.push_back(call.Kind);
        inner.StartSdk();
    }
    void LogMessage(const std::string& tag, const std::string& text) override { inner.LogMessage(tag, text); }
    std::vector<std::string> AdvertsAskedBeforeStart;

private:
    // Has to stay declared before inner: members are initialised in the order of their
    // declaration, and inner is bound to what this pointer holds.
    std::unique_ptr<LocalAttributionSdk> owned;
    LocalAttributionSdk& inner;
    const RecordingAdMediationSdk& mediation;
};

TEST_F(AdvertisingManager, WhenTheServiceIsReadyAttributionStartsThenRewardedThenInterstitialsLoad) {
    LogCapture log;
    // The recording fake goes on recording behind the watcher.
    auto recording = std::make_unique<LocalAttributionSdk>();
    // Points the shared fakes at the new recorder before its ownership moves into the watcher; the
    // checks below would otherwise read a fake that no longer receives calls.
    fakes.Attribution = recording.get();
    auto watching = std::make_unique<StartWatchingAttribution>(std::move(recording), *fakes.Mediation);
    StartWatchingAttribution& attributionStart = *watching;
    // Installed before the manager starts, because the opening sequence already talks to
    // attribution.
    Sdks::Install(std::unique_ptr<IAttributionSdk>(std::move(watching)));
    auto& manager = Start({{"ShouldShowBannerAds", true}, {"isDebug", true}});
    fakes.Attribution->Calls.clear();
    fakes.Mediation->Calls.clear();
    fakes.Mediation->RaiseSdkInitialized();

    std::vector<std::string> attribution;
    // Turns each call into its kind and flag. Init and start set no flag, so they read as off in
    // the expected list; that says nothing about whether they worked.
    for (auto& call : fakes.Attribution->Calls) attribution.push_back(call.Kind + (call.Flag ? ":on" : ":off"));
    EXPECT_EQ(attribution, (std::vector<std::string>{"collect-android-id:on", "collect-imei:on", "debug:on", "init:off",
                                                     "start:off"}));
    // Index 3 is the init call, after the two collection settings and the debug setting. Its text
    // holds the developer key and its extra field the app id.
    EXPECT_EQ(fakes.Attribution->Calls[3].Text, "dev-key-of-the-build");
    EXPECT_EQ(fakes.Attribution->Calls[3].Extra, "app-7");
    EXPECT_TRUE(log.Contains(LogLevel::Info, std::string(Prefixed) + "Setting Android ID & IMEI Collection to True"));
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"load-rewarded", "load-interstitial", "create-banner", "banner-color",
                                                 "show-banner"}));
    EXPECT_EQ(attributionStart.AdvertsAskedBeforeStart, std::vector<std::string>{})
        << "attribution starts before the first advert is asked for";
    EXPECT_TRUE(manager.InitializedAds().Rewarded);
    EXPECT_TRUE(manager.InitializedAds().Interstitial);
    EXPECT_TRUE(manager.InitializedAds().Banner);
}

TEST_F(AdvertisingManager, WithoutInitializeByDefaultOnlyRewardedVideoStarts) {
    auto& manager = Start({{"InitializeByDefault", false}, {"ShouldShowDebugger", true}});
    fakes.Mediation->Calls.clear();
    fakes.Mediation->RaiseSdkInitialized();
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"load-rewarded", "debugger"}));
    WatchEvents();
    // An advert is available and more than 30 s have passed, so neither can be why the request is
    // refused. With interstitials not initialised the request does not even raise the finished
    // event.
    Ready("inter-1");
    Seconds(31);
    manager.ShowInterstitialAd();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(fakes.Mediation->CallsOf("show-interstitial").size(), 0u);

    // Initialising by hand is enough for the next request to show an advert, with no further wait.
    manager.InitializeAds();
    manager.ShowInterstitialAd();
    EXPECT_EQ(fakes.Mediation->CallsOf("show-interstitial"), (std::vector<Call>{{"show-interstitial", "inter-1"}}));
}

TEST_F(AdvertisingManager, TheBannerIsCreatedAtStartUnlessTheSettingsSwitchItOff) {
    struct Case {
        ordered_json Overrides;
        bool Created;
    };
    // The first case leaves the setting out and still expects a banner, so an absent
    // ShouldShowBannerAds counts as on.
    for (const Case& c : {Case{ordered_json::object(), true}, Case{{{"ShouldShowBannerAds", false}}, false}}) {
        // Gives each case its own engine and fakes. The framework also calls SetUp before the body
        // and TearDown after it, so both have to bear repeated calls.
        SetUp();
        auto& manager = Start(c.Overrides);
        fakes.Mediation->RaiseSdkInitialized();
        EXPECT_EQ(fakes.Mediation->CallsOf("create-banner").size(), c.Created ? 1u : 0u) << c.Overrides.dump();
        EXPECT_EQ(manager.InitializedAds().Banner, c.Created) << c.Overrides.dump();
        TearDown();
    }
}

struct BackOffCase {
    const char* Name;
    bool Rewarded;
};

class AdvertisingBackOff : public AdvertisingManager, public ::testing::WithParamInterface<BackOffCase> {};

TEST_P(AdvertisingBackOff, FailedLoadsWaitLongerEachTimeUpToAMinuteAndASuccessResetsTheWait) {
    StartReady();
    const bool rewarded = GetParam().Rewarded;
    const std::string kind = rewarded ? "load-rewarded" : "load-interstitial";
    const std::string unit = rewarded ? "rv-1" : "inter-1";
    // The two notification groups have different types, since only rewarded adverts report a
    // reward. Casting both to the shared base lets one test body drive either of them.
    AdNotifications& notifications = rewarded ? static_cast<AdNotifications&>(fakes.Mediation->RewardedAds)
                                              : static_cast<AdNotifications&>(fakes.Mediation->Interstitials);
    auto fail = [&] { notifications.LoadFailed.Raise(unit, AdErrorInfo{AdErrorCode::NoFill, "No fill", ""}); };
    // Brackets the reload between 0.1 s before and 0.1 s after the expected time. For a delay of 8
    // s there must be no new request by 7.9 s and exactly one by 8.1 s; an early reload returns
    // false at once.
    auto reloadsAfter = [&](double seconds) {
        size_t before = fakes.Mediation->CallsOf(kind).size();
        Seconds(seconds - 0.1);
        if (fakes.Mediation->CallsOf(kind).size() != before) return false;
        Seconds(0.2);
        return fakes.Mediation->CallsOf(kind).size() == before + 1;
    };
    // The wait doubles with each failure in a row and stops growing at 64 s, which the sixth
    // failure reaches. The two further failures show that the limit holds.
    for (double delay : {2, 4, 8, 16, 32, 64, 64, 64}) {
        fail();
        EXPECT_TRUE(reloadsAfter(delay)) << "delay " << delay;
    }
    // A successful load clears the count of failures, so the next failure waits 2 s again and not
    // 64 s.
    notifications.Loaded.Raise(unit, AdInfo{});
    fail();
    EXPECT_TRUE(reloadsAfter(2));
}

INSTANTIATE_TEST_SUITE_P(Kinds, AdvertisingBackOff,
                         ::testing::Values(BackOffCase{"Interstitial", false}, BackOffCase{"Rewarded", true}),
                         [](const auto& c) { return c.param.Name; });

// Initialized states whether the manager marks interstitials as initialised, which is a separate
// matter from loading one: neither case loads an advert. Logs lists the expected entries about the
// ad unit in order, with their levels.
struct IdCase {
    const char* Name;
    ordered_json Id;
    bool Initialized;
    std::vector<std::pair<LogLevel, std::string>> Logs;
};

class AdvertisingInterstitialIds : public AdvertisingManager, public ::testing::WithParamInterface<IdCase> {};

TEST_P(AdvertisingInterstitialIds, AMissingIdIsAnErrorAndAnEmptyOneAWarningAndNeitherLoads) {
    LogCapture log;
    auto& manager = Start({{"InterstitialAdUnitAndroid", GetParam().Id}});
    fakes.Mediation->RaiseSdkInitialized();
    EXPECT_TRUE(fakes.Mediation->CallsOf("load-interstitial").empty());
    EXPECT_EQ(manager.InitializedAds().Interstitial, GetParam().Initialized);
    std::vector<std::pair<LogLevel, std::string>> logged;
    // Picks out the entries about the interstitial id, because the start logs other things that
    // have no bearing here.
    for (auto& entry : log.Entries())
        if (entry.Text.find("Interstitial Ad Unit") != std::string::npos) logged.emplace_back(entry.Level, entry.Text);
    EXPECT_EQ(logged, GetParam().Logs);

    WatchEvents();
    // Cleared so that the checks below see only what the wait and the request add.
    log.Clear();
    Seconds(31);
    manager.ShowInterstitialAd();
    // An initialised kind answers a request even when it has nothing to show: it logs an error and
    // raises the finished event. A kind that was never initialised stays silent, with neither
    // event nor log entry.
    if (GetParam().Initialized) {
        EXPECT_EQ(events, std::vector<std::string>{"interstitial-finished"});
        EXPECT_TRUE(log.Contains(LogLevel::Error, "interstitial ads are not yet ready"));
    } else {
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(log.Entries().size(), 0u);
    }
}

// The missing id gives two entries, the error and then the same warning that the empty id gives
// alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdvertisingInterstitialIds,
    ::testing::Values(
        IdCase{"Missing",
               nullptr,
               false,
               {{LogLevel::Error, std::string(Prefixed) + "No Interstitial Ad Unit was entered for Android"},
                {LogLevel::Warning,
                 std::string(Prefixed) + "No Interstitial Ad Unit entered. Interstitial ads will not launch."}}},
        IdCase{"Empty",
               "",
               true,
               {{LogLevel::Warning,
                 std::string(Prefixed) + "No Interstitial Ad Unit entered. Interstitial ads will not launch."}}}),
    [](const auto& c) { return c.param.Name; });

TEST_F(AdvertisingManager, MissingAndEmptyRewardedAndBannerIdsLoadAndCreateNothing) {
    for (ordered_json id : {ordered_json(nullptr), ordered_json("")}) {
        // Each id gets a new engine and new fakes, so calls and log entries from the first round
        // cannot satisfy the second.
        StartEngine();
        fakes = test::AdFakes::Install();
        LogCapture log;
        auto& manager =
            Start({{"RewardedVideoAdUnitAndroid", id}, {"BannerAdUnitAndroid", id}, {"ShouldShowBannerAds", true}});
        fakes.Mediation->ReadyRewarded.insert("");
        fakes.Mediation->RaiseSdkInitialized();
        EXPECT_TRUE(fakes.Mediation->CallsOf("load-rewarded").empty());
        EXPECT_TRUE(fakes.Mediation->CallsOf("create-banner").empty());
        EXPECT_FALSE(manager.InitializedAds().Rewarded);
        EXPECT_FALSE(manager.IsRewardedVideoAdReady()) << "even though the service has an advert for the empty id";
        EXPECT_EQ(manager.InitializedAds().Banner, id.is_string()) << "an empty id still marks the banner initialised";
        EXPECT_TRUE(
            log.Contains(LogLevel::Warning, "No Rewarded Video Ad Unit entered. Rewarded Video ads will not launch."));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Banner Ad Unit is empty, Banner ads will not display"));
        // These two messages belong to the missing id alone, while the two warnings above appear
        // for both ids. The levels differ: a warning for rewarded video, an error for the banner.
        EXPECT_EQ(log.Contains(LogLevel::Warning, "No Rewarded Video Ad Unit was entered for Android"), id.is_null());
        EXPECT_EQ(log.Contains(LogLevel::Error, "No Banner Ad Unit was entered for Android"), id.is_null());
    }
}

TEST_F(AdvertisingManager, AClosedInterstitialFinishesOnceAndTheNextLoadsAtOnce) {
    auto& manager = StartReady();
    WatchEvents();
    Ready("inter-1");
    Seconds(31);
    manager.ShowInterstitialAd();
    EXPECT_EQ(Kinds(), std::vector<std::string>{"show-interstitial"});
    // The test plays the service here and reports the advert as closed. The event and the next
    // load follow inside this call, with no frame stepped.
    fakes.Mediation->Interstitials.Hidden.Raise("inter-1", AdInfo{});
    EXPECT_EQ(events, std::vector<std::string>{"interstitial-finished"});
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"show-interstitial", "load-interstitial"}));
}

TEST_F(AdvertisingManager, ADisplayFailureIsLoggedFinishesAndReloadsWithoutCountingAsALoadFailure) {
    LogCapture log;
    StartReady();
    WatchEvents();
    // The log text is built from the third field of the error and the name of its code; the short
    // message in the second field does not appear.
    fakes.Mediation->Interstitials.DisplayFailed.Raise(
        "inter-1", AdErrorInfo{AdErrorCode::AdDisplayFailed, "display", "the network lost the advert"}, AdInfo{});
    EXPECT_TRUE(
        log.Contains(LogLevel::Error,
                     std::string(Prefixed) +
                         "Interstitial ad failed to display: the network lost the advert Error Code: AdDisplayFailed"));
    EXPECT_EQ(events, std::vector<std::string>{"interstitial-finished"});
    EXPECT_EQ(Kinds(), std::vector<std::string>{"load-interstitial"});
    fakes.Mediation->Interstitials.LoadFailed.Raise("inter-1", AdErrorInfo{});
    // 2.1 s is enough for a first failure's wait of 2 s but not for a second one's 4 s. The reload
    // therefore proves that the display failure was not counted.
    Seconds(2.1);
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"load-interstitial", "load-interstitial"})) << "first failure: 2 s";
}

TEST_F(AdvertisingManager, NoInterstitialWithinTheMinimumIntervalOfTheLastOneClosing) {
    LogCapture log;
    auto& manager = StartReady();
    Ready("inter-1");
    WatchEvents();
    // The gap also counts from the start of the run: a request at 29.9 s is refused and one at
    // 30.1 s is shown. The refused request still raises the finished event.
    Seconds(29.9);
    manager.ShowInterstitialAd();
    EXPECT_EQ(events, std::vector<std::string>{"interstitial-finished"}) << "30 s from the start of the run";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "closed too recently"));
    Seconds(0.2);
    manager.ShowInterstitialAd();
    EXPECT_EQ(fakes.Mediation->CallsOf("show-interstitial").size(), 1u);
    // The close starts a new gap. A request 29.9 s later is refused, and the one after another 0.2
    // s is shown.
    fakes.Mediation->Interstitials.Hidden.Raise("inter-1", AdInfo{});

    Seconds(29.9);
    manager.ShowInterstitialAd();
    EXPECT_EQ(fakes.Mediation->CallsOf("show-interstitial").size(), 1u);
    Seconds(0.2);
    manager.ShowInterstitialAd();
    EXPECT_EQ(fakes.Mediation->CallsOf("show-interstitial").size(), 2u);
}

TEST_F(AdvertisingManager, APausedGameStillCountsTheGapSinceTheLastInterstitial) {
    auto& manager = StartReady();
    Ready("inter-1");
    // Scaled game time stands still from here on, so the 30.1 s can only be counted if the manager
    // measures real time.
    Time::SetTimeScale(0);
    Seconds(30.1);
    // Reads the manager's internal values by name through the state visitor. The tolerance of 0.05
    // s equals three frames.
    StateVisitor state;
    manager.VisitState(state);
    EXPECT_NEAR(state.Values()["timeSinceLastInterstitialAd"].get<float>(), 30.1f, 0.05f);
    EXPECT_TRUE(state.Values()["shouldShowInterstitialAd"].get<bool>());
    manager.ShowInterstitialAd();
    EXPECT_EQ(fakes.Mediation->CallsOf("show-interstitial").size(), 1u);
}

TEST_F(AdvertisingManager, RemoteConfigurationSetsTheIntervalAndSwitchesTheBanner) {
    LogCapture log;
    // Put in place before the manager starts, with analytics already marked as ready, so the
    // values apply without an update event.
    fakes.Analytics->RemoteContent = R"({"minAdsTime":"60","Banner_Ads":"0"})";
    fakes.Analytics->RemoteValues = {{"minAdsTime", "60"}, {"Banner_Ads", "0"}};
    fakes.Analytics->Ready = true;
    auto& manager = StartReady();
    EXPECT_FALSE(manager.BannerAdsAllowed());
    // An explicit request is refused as well: the remote value forbids the banner itself, not just
    // its creation at the start.
    manager.InitializeBannerAds();
    EXPECT_TRUE(fakes.Mediation->CallsOf("create-banner").empty());
    Ready("inter-1");
    // The remote 60 s replace the usual 30 s, so a request at 59.9 s is refused and one at 60.1 s
    // goes through.
    Seconds(59.9);
    manager.ShowInterstitialAd();
    EXPECT_TRUE(fakes.Mediation->CallsOf("show-interstitial").empty());
    Seconds(0.2);
    manager.ShowInterstitialAd();
    EXPECT_EQ(fakes.Mediation->CallsOf("show-interstitial").size(), 1u);

    // The two values are judged separately. The interval that is not a number only causes a
    // warning, while the banner value beside it takes effect.
    fakes.Analytics->RemoteValues = {{"minAdsTime", "soon"}, {"Banner_Ads", "1"}};
    // Changing the fake's values tells the manager nothing; raising the event makes it read them.
    ZephtideAnalyticsManager::OnRemoteConfigsUpdated().Raise();
    EXPECT_TRUE(manager.BannerAdsAllowed());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"minAdsTime\" is not a number of seconds"));
}

TEST_F(AdvertisingManager, TurningBannersOffRemotelyTakesAShownBannerAway) {
    auto& manager = StartReady();
    int hidden = 0;
    ZephtideAdvertisingManager::BannerAdHidden().Add([&] { ++hidden; });
    manager.InitializeBannerAds();
    // The word false switches the banner off just as 0 does in the test before.
    fakes.Analytics->RemoteValues = {{"Banner_Ads", "false"}};
    ZephtideAnalyticsManager::OnRemoteConfigsUpdated().Raise();
    EXPECT_EQ(fakes.Mediation->CallsOf("hide-banner"), (std::vector<Call>{{"hide-banner", "banner-1"}}));
    EXPECT_EQ(hidden, 1);
}

TEST_F(AdvertisingManager, DisableAdsBeforeTheServiceIsReadyLeavesOnlyRewardedVideo) {
    auto& manager = Start({{"ShouldShowBannerAds", true}});
    // Called between the opening sequence and the service's readiness, so the manager has to
    // remember it when the initialised notification arrives. Interstitials and the banner are then
    // not even requested.
    manager.DisableAds();
    fakes.Mediation->Calls.clear();
    fakes.Mediation->RaiseSdkInitialized();
    EXPECT_EQ(Kinds(), std::vector<std::string>{"load-rewarded"});
    // The hide request goes out 2 s after DisableAds: not yet at 1.9 s, but sent by 2.1 s. It is
    // sent even though no banner was created in this run.
    Seconds(1.9);
    EXPECT_TRUE(fakes.Mediation->CallsOf("hide-banner").empty());
    Seconds(0.2);
    EXPECT_EQ(fakes.Mediation->CallsOf("hide-banner"), (std::vector<Call>{{"hide-banner", "banner-1"}}));
}

TEST_F(AdvertisingManager, DisableAdsAfterTheServiceIsReadyStopsInterstitialsAndTheBanner) {
    auto& manager = StartReady({{"ShouldShowBannerAds", true}});
    int hidden = 0;
    ZephtideAdvertisingManager::BannerAdHidden().Add([&] { ++hidden; });
    WatchEvents();
    Ready("inter-1");
    // Waits out the 30 s gap, so that the refusal below can come only from DisableAds.
    Seconds(31);
    manager.DisableAds();
    // One second in, the delayed hiding of the banner is still to come, yet requests for
    // interstitials and banners are already refused.
    Seconds(1);
    manager.ShowInterstitialAd();
    EXPECT_TRUE(fakes.Mediation->CallsOf("show-interstitial").empty());
    EXPECT_EQ(events, std::vector<std::string>{"interstitial-finished"}) << "a refused request still finishes";
    manager.ShowBannerAd();
    manager.InitializeBannerAds();
    EXPECT_TRUE(fakes.Mediation->CallsOf("show-banner").empty());
    // Brings the time since DisableAds to 2.1 s, just past the 2 s delay before the banner is
    // hidden.
    Seconds(1.1);
    EXPECT_EQ(fakes.Mediation->CallsOf("hide-banner"), (std::vector<Call>{{"hide-banner", "banner-1"}}));
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(manager.InitializedAds().Interstitial) << "nothing is unloaded";
}

TEST_F(AdvertisingManager, BannerOperationsPassTheirIdAsTheyAre) {
    auto& manager = StartReady({{"ShouldShowBannerAds", false}});
    manager.HideBannerAd();
    manager.InitializeBannerAds();
    // A repeated call is not filtered out: creating, colouring and showing are all sent a second
    // time.
    manager.InitializeBannerAds();
    Call create{"create-banner", "banner-1"};
    Call color{"banner-color", "banner-1"};
    color.Background = Color{1, 1, 1, 1};
    Call show{"show-banner", "banner-1"};
    EXPECT_EQ(fakes.Mediation->Calls,
              (std::vector<Call>{{"hide-banner", ""}, create, color, show, create, color, show}));
    EXPECT_EQ(fakes.Mediation->Calls[1].Position, BannerPosition::BottomCenter);
}

// --- rewarded video

class AdvertisingRewarded : public AdvertisingManager {
protected:
    // The advert is made available after the service is ready, so IsRewardedVideoAdReady holds as
    // soon as this returns.
    ZephtideAdvertisingManager& StartWithAdvert() {
        auto& manager = StartReady();
        fakes.Mediation->ReadyRewarded.insert("rv-1");
        return manager;
    }
    // Raises the service's reward notification. The coins and the amount never reach the
    // listeners, who receive the purpose that the manager noted when the advert was requested.
    void Reward() { fakes.Mediation->RewardedAds.ReceivedReward.Raise("rv-1", AdReward{"coins", 5}, AdInfo{}); }
    void Close() { fakes.Mediation->RewardedAds.Hidden.Raise("rv-1", AdInfo{}); }
};

TEST_F(AdvertisingRewarded, ARewardIsRaisedWithItsPurposeAndTheCloseFinishes) {
    auto& manager = StartWithAdvert();
    WatchEvents();
    WatchRewards();
    EXPECT_TRUE(manager.IsRewardedVideoAdReady());
    manager.ShowRewardedVideoAd(RewardedVideoAdType::Other);
    EXPECT_EQ(fakes.Mediation->CallsOf("show-rewarded"), (std::vector<Call>{{"show-rewarded", "rv-1"}}));
    Reward();
    Close();
    EXPECT_EQ(rewardsGranted, std::vector<RewardedVideoAdType>{RewardedVideoAdType::Other});
    EXPECT_EQ(events, std::vector<std::string>{"rewarded-finished"});
    // The close also asks for the next advert, so a load is the last call recorded.
    EXPECT_EQ(Kinds().back(), "load-rewarded");
    for (auto& [purpose, pending] : manager.Rewards()) EXPECT_FALSE(pending);
}

TEST_F(AdvertisingRewarded, PendingPurposesArePaidInTableOrderOnePerReward) {
    auto& manager = StartWithAdvert();
    WatchRewards();
    // Closed without a reward, so the purpose stays pending. It is paid later, together with the
    // ones requested after it.
    manager.ShowRewardedVideoAd(RewardedVideoAdType::SkipLevel);
    Close();
    manager.ShowRewardedVideoAd(RewardedVideoAdType::Other);
    manager.ShowRewardedVideoAd(RewardedVideoAdType::ShopCoins);
    manager.ShowRewardedVideoAd(RewardedVideoAdType::CustomizationDiscount);
    // Five rewards meet four pending purposes. They are paid in the order of the manager's table
    // and not as requested: ShopCoins comes first although it was asked for third. The fifth
    // reward finds nothing pending and falls back to ExtraCoins.
    for (int i = 0; i < 5; ++i) Reward();
    EXPECT_EQ(rewardsGranted,
              (std::vector<RewardedVideoAdType>{
                  RewardedVideoAdType::ShopCoins, RewardedVideoAdType::CustomizationDiscount,
                  RewardedVideoAdType::SkipLevel, RewardedVideoAdType::Other, RewardedVideoAdType::ExtraCoins}));
}

TEST_F(AdvertisingRewarded, AShowWithNothingReadyDoesNothingAndMarksNothing) {
    auto& manager = StartReady();
    WatchEvents();
    WatchRewards();
    manager.ShowRewardedVideoAd(RewardedVideoAdType::Other);
    EXPECT_TRUE(fakes.Mediation->CallsOf("show-rewarded").empty());
    EXPECT_TRUE(events.empty());
    // A reward that arrives now is paid as ExtraCoins, the fallback when nothing is pending. Had
    // the refused request marked its purpose, Other would come out here.
    Reward();
    EXPECT_EQ(rewardsGranted, std::vector<RewardedVideoAdType>{RewardedVideoAdType::ExtraCoins});
}

TEST_F(AdvertisingRewarded, ARewardNobodyHearsIsAnErrorAndStillClearsThePurpose) {
    LogCapture log;
    auto& manager = StartWithAdvert();
    // WatchRewards is deliberately not called in this test, so the reward event has no listener.
    manager.ShowRewardedVideoAd(RewardedVideoAdType::Other);
    Reward();
    EXPECT_TRUE(log.Contains(
        LogLevel::Error,
        std::string(Prefixed) +
            "Rewarded video ad reward is not being granted to the player since no one is listening to the event"));
    for (auto& [purpose, pending] : manager.Rewards()) EXPECT_FALSE(pending);
}

TEST_F(AdvertisingRewarded, NotReadyBeforeTheServiceIsAndADisplayFailureFinishesAndReloads) {
    auto& manager = Start();
    fakes.Mediation->ReadyRewarded.insert("rv-1");
    // The advert is available, but the manager does not report it as ready until the service has
    // been initialised.
    EXPECT_FALSE(manager.IsRewardedVideoAdReady());
    fakes.Mediation->RaiseSdkInitialized();
    EXPECT_TRUE(manager.IsRewardedVideoAdReady());
    WatchEvents();
    fakes.Mediation->Calls.clear();
    fakes.Mediation->RewardedAds.DisplayFailed.Raise("rv-1", AdErrorInfo{}, AdInfo{});
    fakes.Mediation->RewardedAds.Loaded.Raise("rv-1", AdInfo{});
    EXPECT_EQ(events, (std::vector<std::string>{"rewarded-finished", "rewarded-loaded"}));
    // The single load comes from the display failure; the loaded notification passes on its event
    // and requests nothing more.
    EXPECT_EQ(Kinds(), std::vector<std::string>{"load-rewarded"});
}

// --- attribution and lifetime

TEST_F(AdvertisingManager, ConversionDataIsOnlyHeardWhenAskedFor) {
    StartReady({{"getConversionData", true}});
    // Looks the fake up through the fixture on each call, so after the restart below the same
    // lambda reads the new set of fakes.
    auto logs = [&] {
        std::vector<std::string> tags;
        // The log calls are what the manager writes through attribution once conversion data
        // reaches it, which makes them a trace of whether it was listening.
        for (auto& call : fakes.Attribution->Calls)
            if (call.Kind == "log") tags.push_back(call.Text + " " + call.Extra);
        return tags;
    };
    EXPECT_EQ(logs(),
              std::vector<std::string>{std::string("didReceiveConversionData ") + LocalAttributionSdk::ConversionData});

    // A second engine with new fakes, so the conversion data recorded in the first run cannot
    // count against the second.
    StartEngine();
    fakes = test::AdFakes::Install();
    StartReady({{"getConversionData", false}});
    EXPECT_TRUE(logs().empty());
}

TEST_F(AdvertisingManager, AGoneManagerHearsNothingMore) {
    auto& manager = Start();
    EXPECT_EQ(fakes.Mediation->ListenerCount(), 1u);
    // The listener has to be gone when this call returns, without a frame in between. A
    // notification arriving later would otherwise reach a destroyed component.
    DestroyImmediate(manager.GetGameObject());
    EXPECT_EQ(fakes.Mediation->ListenerCount(), 0u);
    fakes.Mediation->RaiseSdkInitialized();
    EXPECT_TRUE(fakes.Mediation->CallsOf("load-rewarded").empty());
}

} // namespace
} // namespace hog
