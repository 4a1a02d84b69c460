/*
 * Runs LocalAdMediationSdk frame by frame and compares the notifications it raises with an exact
 * expected list. A test makes the network from settings with short, known delays, starts it,
 * requests a load, steps past the delay and then shows the advert; handlers put every recorded
 * notification into one shared list, so order across formats is checked too. Other tests cover
 * what outlives an instance, namely the consent file and what becomes of it when it cannot be
 * used, the place of the banner on the screen, and the reading of the settings from JSON.
 */
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/MoveAside.h"
#include "platform/sdk/local/LocalAdMediationSdk.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hog {
namespace {

// Every notification of the network, in the order it went out.
class SimulatedNetwork : public test::EngineFixture {
protected:
    // Can be called again within a test: the handlers are added to the new instance's own
    // notifications, and the consent file path stays the same, so a second instance reads what the
    // first one kept. The event list is not cleared here.
    void Make(SimulatedAdNetworkSettings settings = Fast()) {
        sdk = std::make_unique<LocalAdMediationSdk>(settings, ConsentFile());
        Record("inter", sdk->Interstitials);
        Record("rewarded", sdk->RewardedAds);
        sdk->RewardedAds.ReceivedReward.Add(
            [this](std::string id, AdReward, AdInfo) { events.push_back("rewarded:reward:" + id); });
        sdk->Banners.Loaded.Add([this](std::string id, AdInfo) { events.push_back("banner:loaded:" + id); });
        sdk->Banners.LoadFailed.Add(
            [this](std::string id, AdErrorInfo) { events.push_back("banner:load-failed:" + id); });
    }
    // One second to start, one to load, three to play an interstitial, five a rewarded video.
    static SimulatedAdNetworkSettings Fast() {
        SimulatedAdNetworkSettings settings;
        settings.InitializeAfterSeconds = 1;
        settings.LoadSeconds = 1;
        settings.InterstitialSeconds = 3;
        settings.RewardedSeconds = 5;
        return settings;
    }
    // The lambdas copy format, because the reference may name a temporary string that is gone once
    // Record returns. Each entry reads format:event:unit, with the error name last for failures,
    // as in "inter:load-failed:inter-1:NoFill".
    void Record(const std::string& format, FullscreenAdNotifications& n) {
        n.Loaded.Add([this, format](std::string id, AdInfo) { events.push_back(format + ":loaded:" + id); });
        n.LoadFailed.Add([this, format](std::string id, AdErrorInfo e) {
            events.push_back(format + ":load-failed:" + id + ":" + std::string(AdErrorCodeName(e.Code)));
        });
        n.Displayed.Add([this, format](std::string id, AdInfo) { events.push_back(format + ":displayed:" + id); });
        n.Hidden.Add([this, format](std::string id, AdInfo) { events.push_back(format + ":hidden:" + id); });
        n.DisplayFailed.Add([this, format](std::string id, AdErrorInfo e, AdInfo) {
            events.push_back(format + ":display-failed:" + id + ":" + std::string(AdErrorCodeName(e.Code)));
        });
        n.RevenuePaid.Add([this, format](std::string id, AdInfo info) {
            events.push_back(format + ":revenue:" + id);
            revenues.push_back(info.Revenue);
        });
    }
    std::filesystem::path ConsentFile() const { return data.Path() / "ad-network-consent.json"; }
    // Sixty steps count as one second. The added half rounds to the nearest step instead of
    // cutting off: 1.1 seconds gives 66 steps and 0.9 gives 54, so the two fall clearly on either
    // side of a one-second delay.
    void Seconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
    // A started network showing a loaded rewarded video, with the events so far cleared.
    void ShowARewardedVideo() {
        Make();
        Started();
        sdk->LoadRewardedAd("rv-1");
        Seconds(1.1);
        // Drops the loaded event, so the list a test compares begins with what the show itself
        // raises.
        events.clear();
        sdk->ShowRewardedAd("rv-1");
    }
    void Started() {
        sdk->InitializeSdk();
        // A tenth of a second more than InitializeAfterSeconds in Fast, so a test with a longer
        // start delay cannot use this helper as it is.
        Seconds(1.1);
        ASSERT_TRUE(sdk->IsInitialized());
    }

    std::unique_ptr<LocalAdMediationSdk> sdk;
    std::vector<std::string> events;
    std::vector<double> revenues;
};

struct ConsentCase {
    const char* Name;
    ConsentState State;
};

class SimulatedNetworkConsent : public SimulatedNetwork, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(SimulatedNetworkConsent, InitialisesOnceAfterItsDelayWithTheConsentStateOfItsSettings) {
    auto settings = Fast();
    settings.Consent = GetParam().State;
    Make(settings);
    std::vector<ConsentState> reported;
    sdk->AddSdkInitializedListener(
        [&](const AdMediationConfiguration& c) { reported.push_back(c.ConsentDialogState); });
    sdk->InitializeSdk();
    sdk->InitializeSdk();
    Seconds(0.9);
    EXPECT_FALSE(sdk->IsInitialized());
    EXPECT_TRUE(reported.empty());
    Seconds(0.2);
    EXPECT_TRUE(sdk->IsInitialized());
    Seconds(2);
    EXPECT_EQ(reported, std::vector<ConsentState>{GetParam().State});
}

// The name given to each case becomes part of the test name, so it may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(States, SimulatedNetworkConsent,
                         ::testing::Values(ConsentCase{"Applies", ConsentState::Applies},
                                           ConsentCase{"DoesNotApply", ConsentState::NotApplies},
                                           ConsentCase{"Unknown", ConsentState::Unknown}),
                         [](const auto& c) { return c.param.Name; });

TEST_F(SimulatedNetwork, NothingStartsUntilAsked) {
    Make();
    Seconds(5);
    EXPECT_FALSE(sdk->IsInitialized());
}

TEST_F(SimulatedNetwork, LoadsTakeTheirLatencyAndFillByTheFillRate) {
    auto settings = Fast();
    // With a fill rate of zero no load can succeed, which makes the result certain without
    // depending on the random sequence.
    settings.FillRate = 0;
    Make(settings);
    Started();
    sdk->LoadInterstitial("inter-1");
    Seconds(0.9);
    EXPECT_TRUE(events.empty());
    Seconds(0.2);
    EXPECT_EQ(events, std::vector<std::string>{"inter:load-failed:inter-1:NoFill"});
    EXPECT_FALSE(sdk->IsInterstitialReady("inter-1"));

    events.clear();
    // Replaces the network with one that has the default fill rate. It has not been started, so
    // Started has to run again before it can load.
    Make(Fast());
    Started();
    sdk->LoadRewardedAd("rv-1");
    // The repeated request comes while the first is still waiting for its second to pass, so one
    // loaded event is expected and not two.
    sdk->LoadRewardedAd("rv-1");
    Seconds(1.1);
    EXPECT_EQ(events, std::vector<std::string>{"rewarded:loaded:rv-1"}) << "a second load while one runs is ignored";
    EXPECT_TRUE(sdk->IsRewardedAdReady("rv-1"));
    // Readiness is kept by format as well as by unit: rv-1 was loaded as a rewarded video and does
    // not count as an interstitial.
    EXPECT_FALSE(sdk->IsInterstitialReady("rv-1"));
}

TEST_F(SimulatedNetwork, AHalfFillRateFillsSomeLoadsAndFailsOthers) {
    auto settings = Fast();
    settings.FillRate = 0.5;
    Make(settings);
    Started();
    int filled = 0, failed = 0;
    for (int i = 0; i < 40; ++i) {
        events.clear();
        sdk->LoadInterstitial("inter-1");
        Seconds(1.1);
        ASSERT_EQ(events.size(), 1u);
        if (events[0] == "inter:loaded:inter-1") {
            ++filled;
            // A loaded advert has to be used up before the next round, so that the next load is a
            // fresh draw. The 3.1 seconds let the three-second advert close by itself.
            sdk->ShowInterstitial("inter-1");
            Seconds(3.1);
        } else {
            ++failed;
        }
    }
    // The bounds are loose on purpose: of 40 draws at one half about 20 should fill, and the test
    // only rules out a rate that is close to zero or one.
    EXPECT_GT(filled, 5);
    EXPECT_GT(failed, 5);
}

TEST_F(SimulatedNetwork, LoadsBeforeStartAndLoadsOfAnEmptyUnitFail) {
    Make();
    // The network has not been started, so this load fails with Unspecified. The second load comes
    // after the start and fails for its empty unit, whose missing name leaves two colons side by
    // side in the recorded text.
    sdk->LoadInterstitial("inter-1");
    Seconds(1.1);
    Started();
    sdk->LoadInterstitial("");
    Seconds(1.1);
    EXPECT_EQ(events,
              (std::vector<std::string>{"inter:load-failed:inter-1:Unspecified", "inter:load-failed::InvalidAdUnit"}));
}

TEST_F(SimulatedNetwork, AnInterstitialShowsOverTheGameForItsLengthThenClosesByItselfHeadless) {
    Make();
    Started();
    sdk->LoadInterstitial("inter-1");
    Seconds(1.1);
    events.clear();
    sdk->ShowInterstitial("inter-1");
    // No step lies between the show and this check, so both notifications must be raised inside
    // ShowInterstitial.
    EXPECT_EQ(events, (std::vector<std::string>{"inter:displayed:inter-1", "inter:revenue:inter-1"}));
    ASSERT_EQ(revenues.size(), 1u);
    EXPECT_GT(revenues[0], 0);
    EXPECT_TRUE(sdk->IsShowingFullscreenAd());
    EXPECT_TRUE(sdk->Overlay().FullscreenVisible());
    EXPECT_FALSE(sdk->Overlay().CloseButtonVisible());
    EXPECT_FALSE(sdk->IsInterstitialReady("inter-1")) << "a shown advert is used up";

    // Taps the middle of the screen. The front hit must belong to the scene KeptAcrossLoads, so
    // the advert lies above whatever the game has there.
    auto hits = EventSystem::Current().RaycastAll({Screen::Width() / 2.0f, Screen::Height() / 2.0f});
    ASSERT_FALSE(hits.empty()) << "the advert takes the taps meant for the game";
    EXPECT_EQ(hits.front()->GetGameObject().GetScene().Name(), "KeptAcrossLoads");

    // Together with the next 0.2 seconds this brackets the three-second length: still showing at
    // 2.9, hidden at 3.1.
    Seconds(2.9);
    EXPECT_TRUE(sdk->IsShowingFullscreenAd());
    Seconds(0.2);
    EXPECT_FALSE(sdk->IsShowingFullscreenAd());
    EXPECT_FALSE(sdk->Overlay().FullscreenVisible());
    EXPECT_EQ(events.back(), "inter:hidden:inter-1");
    EXPECT_TRUE(EventSystem::Current().RaycastAll({Screen::Width() / 2.0f, Screen::Height() / 2.0f}).empty());
}

TEST_F(SimulatedNetwork, InAWindowThePlayerClosesTheAdvertOnceItHasPlayed) {
    // Set before the network is made. On this platform the advert stays open after its length
    // until CloseFullscreenAd is called, where the test above sees it close by itself.
    Application::SetPlatform(RuntimePlatform::Desktop);
    Make();
    Started();
    sdk->LoadInterstitial("inter-1");
    Seconds(1.1);
    sdk->ShowInterstitial("inter-1");
    Seconds(1);
    sdk->CloseFullscreenAd();
    EXPECT_TRUE(sdk->IsShowingFullscreenAd()) << "no closing before its length";
    // Eleven seconds have now passed for a three-second advert, so its length alone does not close
    // it; it only brings the close button and lets the next call through.
    Seconds(10);
    EXPECT_TRUE(sdk->IsShowingFullscreenAd());
    EXPECT_TRUE(sdk->Overlay().CloseButtonVisible());
    sdk->CloseFullscreenAd();
    EXPECT_FALSE(sdk->IsShowingFullscreenAd());
    EXPECT_EQ(events.back(), "inter:hidden:inter-1");
}

TEST_F(SimulatedNetwork, ARewardedVideoWatchedToTheEndPaysItsRewardBeforeItCloses) {
    ShowARewardedVideo();
    Seconds(4.9);
    EXPECT_EQ(events, (std::vector<std::string>{"rewarded:displayed:rv-1", "rewarded:revenue:rv-1"}));
    // Crosses the five-second mark. The reward must come before hidden, so a game that resumes on
    // hidden already knows whether the reward was earned.
    Seconds(0.2);
    EXPECT_EQ(events, (std::vector<std::string>{"rewarded:displayed:rv-1", "rewarded:revenue:rv-1",
                                                "rewarded:reward:rv-1", "rewarded:hidden:rv-1"}));
}

TEST_F(SimulatedNetwork, ARewardedVideoClosedBeforeItsEndPaysNothing) {
    Application::SetPlatform(RuntimePlatform::Desktop);
    ShowARewardedVideo();
    EXPECT_TRUE(sdk->Overlay().CloseButtonVisible()) << "the player may leave a rewarded video at once";
    // Half a second short of the five that earn the reward.
    Seconds(4.5);
    sdk->CloseFullscreenAd();
    EXPECT_FALSE(sdk->IsShowingFullscreenAd());
    // Runs on to 6.5 seconds, past the point where the reward would have been due, to show that
    // closing also cancels it and no late event follows.
    Seconds(2);
    EXPECT_EQ(events,
              (std::vector<std::string>{"rewarded:displayed:rv-1", "rewarded:revenue:rv-1", "rewarded:hidden:rv-1"}));
}

TEST_F(SimulatedNetwork, AShowThatCannotHappenReportsADisplayFailure) {
    Make();
    Started();
    // Nothing has been loaded yet, so this show is refused at once and its event stands ahead of
    // the two loads.
    sdk->ShowInterstitial("inter-1");
    sdk->LoadInterstitial("inter-1");
    sdk->LoadRewardedAd("rv-1");
    Seconds(1.1);
    sdk->ShowInterstitial("inter-1");
    // The interstitial from the line before is still on screen. A refusal for that reason must not
    // use up the loaded video, unlike a show that succeeds.
    sdk->ShowRewardedAd("rv-1");
    EXPECT_EQ(events,
              (std::vector<std::string>{"inter:display-failed:inter-1:FullscreenAdNotReady", "inter:loaded:inter-1",
                                        "rewarded:loaded:rv-1", "inter:displayed:inter-1", "inter:revenue:inter-1",
                                        "rewarded:display-failed:rv-1:FullscreenAdAlreadyShowing"}));
    EXPECT_TRUE(sdk->IsRewardedAdReady("rv-1")) << "the refused advert is still there for later";
}

TEST_F(SimulatedNetwork, TheUsersConsentIsKeptBetweenRuns) {
    Make();
    EXPECT_FALSE(sdk->HasUserConsent());
    sdk->SetHasUserConsent(true);
    // Destroys the old instance first. The assignment in Make would otherwise build the new one,
    // and read the file, while the old one still lives.
    sdk.reset();
    Make();
    EXPECT_TRUE(sdk->HasUserConsent());
    // Withdrawing consent has to be stored as well: if only true were written, the third instance
    // would still find the earlier answer.
    sdk->SetHasUserConsent(false);
    sdk.reset();
    Make();
    EXPECT_FALSE(sdk->HasUserConsent());
}

TEST_F(SimulatedNetwork, ADamagedConsentFileIsMovedAsideAndNoConsentAssumed) {
    // The second and third texts both say true before or apart from their damage, so a reader that
    // salvaged part of them would report a consent that the test forbids. The third is valid JSON
    // followed by blanks, and only its size rules it out.
    const std::vector<std::pair<const char*, std::string>> damages = {
        {"cut off", "{\"hasUserConsent\": tr"},
        {"nested too deep",
         R"({"hasUserConsent":true,"x":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}"},
        {"larger than any stored file", "{\"hasUserConsent\": true}" + std::string(MaximumStoredFileBytes, ' ')},
    };
    // One data directory for all: a later damage keeps the copies of the earlier ones.
    for (size_t i = 0; i < damages.size(); ++i) {
        SCOPED_TRACE(damages[i].first);
        data.Write("ad-network-consent.json", damages[i].second);
        LogCapture log;
        Make();
        EXPECT_FALSE(sdk->HasUserConsent());
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "is damaged"));
        EXPECT_FALSE(std::filesystem::exists(ConsentFile()));
        // The list comes back in the order in which the copies were made, since copies[kept] is
        // compared with damages[kept]. After the second round it must hold the cut-off text and
        // then the nested one.
        const auto copies = DamagedCopiesOf(ConsentFile());
        ASSERT_EQ(copies.size(), i + 1);
        for (size_t kept = 0; kept <= i; ++kept)
            EXPECT_EQ(ReadFileText(copies[kept], damages[kept].second.size()), damages[kept].second);
        sdk.reset();
    }
}

TEST_F(SimulatedNetwork, AConsentFileThatCannotBeOpenedIsLeftAsItIs) {
    // A directory in the file's place fails the read itself, as an I/O error would.
    data.Write("ad-network-consent.json/kept", "x");
    LogCapture log;
    Make();
    EXPECT_FALSE(sdk->HasUserConsent());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot read"));
    EXPECT_EQ(data.Read("ad-network-consent.json/kept"), "x");
    // A failed read says nothing about the content, which may be good, so unlike a damaged file it
    // gets no copy and keeps its name.
    EXPECT_TRUE(DamagedCopiesOf(ConsentFile()).empty());
}

TEST_F(SimulatedNetwork, TheBannerIsAStripFiftyDensityIndependentPixelsTallAtTheBottom) {
    // At 480 dpi one density-independent pixel is 480 / 160 = 3 pixels. The layout is therefore
    // 1080 / 3 = 360 wide and 50 high, while the strip on the screen is 150 pixels high.
    Screen::Set(1080, 2400, 480);
    Make();
    Started();
    sdk->CreateBanner("banner-1", BannerPosition::BottomCenter);
    sdk->SetBannerBackgroundColor("banner-1", Color{1, 1, 1, 1});
    EXPECT_FALSE(sdk->Overlay().BannerVisible()) << "not before it has loaded";
    Seconds(1.1);
    EXPECT_EQ(events, std::vector<std::string>{"banner:loaded:banner-1"});
    EXPECT_TRUE(sdk->Overlay().BannerVisible());
    EXPECT_EQ(sdk->GetBannerLayout("banner-1"), (Rect{0, 0, 360, 50}));
    // A unit without a banner gives an empty rectangle and not the layout of the one that exists.
    EXPECT_EQ(sdk->GetBannerLayout("other"), Rect{});

    // Screen positions count upwards from the bottom edge, so 100 lies inside the 150-pixel strip
    // and 160 just above it.
    auto hits = EventSystem::Current().RaycastAll({540, 100});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.back()->GetRectTransform()->Size().y, 150) << "50 dp at 480 dpi";
    EXPECT_TRUE(EventSystem::Current().RaycastAll({540, 160}).empty()) << "nothing above the strip";

    sdk->HideBanner("banner-1");
    EXPECT_FALSE(sdk->Overlay().BannerVisible());
    sdk->ShowBanner("banner-1");
    EXPECT_TRUE(sdk->Overlay().BannerVisible());
}

TEST_F(SimulatedNetwork, AnUnfilledBannerIsTriedAgainLater) {
    auto settings = Fast();
    settings.FillRate = 0;
    Make(settings);
    Started();
    sdk->CreateBanner("banner-1", BannerPosition::BottomCenter);
    Seconds(1.1);
    EXPECT_EQ(events, std::vector<std::string>{"banner:load-failed:banner-1"});
    // The first failure came about one second after creation. At 11.1 seconds there is still only
    // one and at 12.2 there are two, so the wait before the next try plus its one-second load ends
    // between those times.
    Seconds(10);
    EXPECT_EQ(events, std::vector<std::string>{"banner:load-failed:banner-1"});
    Seconds(1.1);
    EXPECT_EQ(events, (std::vector<std::string>{"banner:load-failed:banner-1", "banner:load-failed:banner-1"}));
    EXPECT_FALSE(sdk->Overlay().BannerVisible());
}

struct SettingsCase {
    const char* Name;
    const char* Json;
    bool Error;
    SimulatedAdNetworkSettings Expected;
};

// Starts from the defaults, so a case names only the members its JSON changes. The parameter is a
// plain function pointer, to which a lambda converts only when it captures nothing.
SimulatedAdNetworkSettings With(void (*change)(SimulatedAdNetworkSettings&)) {
    SimulatedAdNetworkSettings settings;
    change(settings);
    return settings;
}

class SimulatedNetworkSettings : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(SimulatedNetworkSettings, ReadsWhatIsGivenAndKeepsDefaultsForBadValues) {
    LogCapture log;
    log.Clear();
    auto read = SimulatedAdNetworkSettings::FromJson(nlohmann::ordered_json::parse(GetParam().Json));
    const auto& expected = GetParam().Expected;
    EXPECT_EQ(read.InitializeAfterSeconds, expected.InitializeAfterSeconds);
    EXPECT_EQ(read.Consent, expected.Consent);
    EXPECT_EQ(read.FillRate, expected.FillRate);
    EXPECT_EQ(read.LoadSeconds, expected.LoadSeconds);
    EXPECT_EQ(read.InterstitialSeconds, expected.InterstitialSeconds);
    EXPECT_EQ(read.RewardedSeconds, expected.RewardedSeconds);
    EXPECT_EQ(read.Seed, expected.Seed);
    // Requires exactly one error for a bad input, so neither silence nor repeated reports pass.
    EXPECT_EQ(log.Count(LogLevel::Error), GetParam().Error ? 1u : 0u);
}

// Each faulty case holds a single fault and expects the defaults throughout: an out-of-range
// number is not clamped, so a fill rate of 1.5 does not become 1. The consent word "unknown" is a
// valid choice and logs nothing, while "yes" is an error.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimulatedNetworkSettings,
    ::testing::Values(SettingsCase{"Empty", "{}", false, {}},
                      SettingsCase{"All",
                                   R"({"initializeAfterSeconds":0.5,"consent":"applies","fillRate":0.25,"loadSeconds":2,
                                "interstitialSeconds":4,"rewardedSeconds":20,"seed":7})",
                                   false, With([](auto& s) {
                                       s.InitializeAfterSeconds = 0.5;
                                       s.Consent = ConsentState::Applies;
                                       s.FillRate = 0.25;
                                       s.LoadSeconds = 2;
                                       s.InterstitialSeconds = 4;
                                       s.RewardedSeconds = 20;
                                       s.Seed = 7;
                                   })},
                      SettingsCase{"UnknownConsent", R"({"consent":"unknown"})", false,
                                   With([](auto& s) { s.Consent = ConsentState::Unknown; })},
                      SettingsCase{"FillRateAboveOne", R"({"fillRate":1.5})", true, {}},
                      SettingsCase{"NegativeLatency", R"({"loadSeconds":-1})", true, {}},
                      SettingsCase{"ConsentMisspelt", R"({"consent":"yes"})", true, {}},
                      SettingsCase{"UnknownMember", R"({"fill":0.5})", true, {}},
                      SettingsCase{"NotAnObject", "[1]", true, {}}),
    [](const auto& c) { return c.param.Name; });

} // namespace
} // namespace hog
