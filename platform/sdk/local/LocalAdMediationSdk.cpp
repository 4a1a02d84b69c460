// The simulated ad network, in sections:
//   start and consent     initialising and what the player agreed to
//   time                  the network's clock, its timers and their ticking
//   loading               adverts requested, loaded or failed
//   full-screen adverts   interstitials and rewarded videos, shown and closed
//   banner                the banner's load, refresh and placement

#include "platform/sdk/local/LocalAdMediationSdk.h"

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/MoveAside.h"
#include "platform/json/JsonLimits.h"
#include "platform/time/Time.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace hog {
namespace {

constexpr const char* NetworkName = "SimulatedNetwork";
// A failed banner load is tried again after this long, as the service refreshes banners itself.
constexpr double BannerRetrySeconds = 10;

// Made-up earnings per impression, in dollars, in the range real networks pay.
double Revenue(const std::string& format, std::mt19937& random) {
    // The draw lies between low and three times low, so a rewarded video earns 0.01 to 0.03 and an
    // interstitial 0.004 to 0.012. Other formats, such as the banner, fall to the lowest range.
    double low = format == "REWARDED" ? 0.01 : format == "INTER" ? 0.004 : 0.0002;
    return std::uniform_real_distribution<double>(low, low * 3)(random);
}

} // namespace

// Needs a current engine, since Tick runs as one of its frame steps. Fills and revenues come from
// one seeded generator, so the same seed and the same order of calls give the same results.
LocalAdMediationSdk::LocalAdMediationSdk(SimulatedAdNetworkSettings networkSettings, std::filesystem::path file)
    : settings(networkSettings),
      consentFile(std::move(file)),
      random(networkSettings.Seed) {
    ReadConsent();
    frameStepId = Engine::Current().AddFrameStep(FramePhase::AfterRoutines, [this] { Tick(); });
}

// The frame step holds `this`, so it has to be removed before the object goes, unless no engine is
// current any more.
LocalAdMediationSdk::~LocalAdMediationSdk() {
    if (frameStepId && Engine::HasCurrent()) Engine::Current().RemoveFrameStep(frameStepId);
}

// ---------------------------------------------------------------- start and consent

int LocalAdMediationSdk::AddSdkInitializedListener(std::function<void(const AdMediationConfiguration&)> listener) {
    // Listeners must be added before initialisation completes: they are called once, at that
    // moment, and later ones are not caught up.
    int id = nextListenerId++;
    listeners.emplace(id, std::move(listener));
    return id;
}

// Returns at once; the result arrives from a later Tick. Further calls do nothing, whether the
// start is still pending or done.
void LocalAdMediationSdk::InitializeSdk() {
    if (initializing || initialized) return;
    initializing = true;
    if (sdkKey.empty()) Log::Warning("Simulated ad network: no SDK key was set; a real service would refuse to start");
    After(settings.InitializeAfterSeconds, [this] {
        initializing = false;
        initialized = true;
        AdMediationConfiguration configuration;
        configuration.ConsentDialogState = settings.Consent;
        // Walks a copy, so a listener may add another one without disturbing the loop.
        auto current = listeners;
        for (auto& [id, listener] : current) listener(configuration);
    });
}

// Writes a single log entry. A full-screen unit is listed once a load has been requested for it,
// as Load is what enters it in its map.
void LocalAdMediationSdk::ShowMediationDebugger() {
    std::string lines = fmt::format("Simulated ad network: initialised {}, user consent {}, fill rate {}", initialized,
                                    consent, settings.FillRate);
    auto describe = [&](const char* format, const std::map<std::string, Unit>& units) {
        for (const auto& [id, unit] : units)
            lines += fmt::format("\n  {} \"{}\": {}", format, id,
                                 unit.State == UnitState::Ready     ? "ready"
                                 : unit.State == UnitState::Loading ? "loading"
                                                                    : "idle");
    };
    describe("interstitial", interstitials);
    describe("rewarded", rewarded);
    for (const auto& [id, banner] : banners)
        lines += fmt::format("\n  banner \"{}\": {}{}", id, banner.Loaded ? "loaded" : "not loaded",
                             banner.Wanted ? ", shown" : "");
    Log::Info(lines);
}

// Ends in one of three ways: a valid record sets consent, a damaged or oversized file is moved
// aside, and a file that cannot be read for another reason stays where it is. No exception from
// reading or moving the file leaves the method, so the constructor can go on.
void LocalAdMediationSdk::ReadConsent() {
    std::optional<std::string> text;
    std::string problem;
    try {
        text = ReadFileText(consentFile);
    } catch (const FileTooLarge& error) {
        problem = error.what();
    } catch (const std::exception& error) {
        Log::Error(fmt::format("Simulated ad network: cannot read {}: {}; no consent is assumed", consentFile.string(),
                               error.what()));
        return;
    }
    if (text) {
        auto parsed = ParseBoundedJsonOrDiscarded(*text);
        // The type is tested before the value is taken, because get<bool> throws on a record such
        // as {"hasUserConsent": "yes"}.
        if (parsed.is_object() && parsed.contains("hasUserConsent") && parsed["hasUserConsent"].is_boolean()) {
            consent = parsed["hasUserConsent"].get<bool>();
            return;
        }
        problem = "not a consent record";
    }
    // Neither text nor a problem means there is no record to judge, so consent keeps its initial
    // value.
    if (problem.empty()) return;
    // Kept for a look at what went wrong; the next answer of the player writes a new one.
    std::string moved;
    try {
        moved = "moved to " + MoveAside(consentFile).string();
    } catch (const std::exception& error) {
        moved = error.what();
    }
    Log::Error(fmt::format("Simulated ad network: {} is damaged ({}); {}; no consent is assumed", consentFile.string(),
                           problem, moved));
}

// The answer takes effect in memory first, so it holds for this run even when it cannot be saved.
void LocalAdMediationSdk::SetHasUserConsent(bool consented) {
    consent = consented;
    try {
        AtomicReplace(consentFile, nlohmann::json{{"hasUserConsent", consented}}.dump(2) + "\n");
    } catch (const std::exception& error) {
        Log::Error(fmt::format("Simulated ad network: the user's consent could not be kept: {}", error.what()));
    }
}

// ---------------------------------------------------------------- time

double LocalAdMediationSdk::Now() const { return Time::UnscaledTimeSinceStart(); }

// The action runs from Tick and not from within this call, even with zero seconds, so the caller
// finishes its own work first.
void LocalAdMediationSdk::After(double seconds, std::function<void()> action) {
    timers.push_back({Now() + seconds, std::move(action)});
}

void LocalAdMediationSdk::Tick() {
    // Actions may add timers, so the due ones are taken out first.
    std::vector<Timer> due;
    double now = Now();
    std::erase_if(timers, [&](Timer& timer) {
        if (timer.Due > now) return false;
        due.push_back(std::move(timer));
        return true;
    });
    // Due actions run in the order they were added, not by due time: with timers added for 5.0 and
    // then 4.9, a frame at 5.1 runs the 5.0 one first. A timer added by an action waits for the
    // next frame at the earliest.
    for (Timer& timer : due) timer.Action();

    if (!showing) return;
    double remaining = showing->EndsAt - now;
    overlay.SetRemaining(remaining);
    if (remaining > 0) return;
    // Tick keeps arriving here while a finished video stays open, so the flag keeps the reward to
    // one per showing.
    if (showing->Kind == FullscreenAdKind::Rewarded && !showing->Rewarded) {
        showing->Rewarded = true;
        RewardedAds.ReceivedReward.Raise(showing->Info.AdUnitIdentifier, AdReward{"reward", 1}, showing->Info);
    }
    // Without a display nobody can press the close button, so the advert closes itself once its
    // time is up.
    if (Application::Platform() == RuntimePlatform::Headless) CloseFullscreenAd();
}

// ---------------------------------------------------------------- loading

AdInfo LocalAdMediationSdk::Info(const std::string& adUnitId, const std::string& format) {
    // Each call draws a new revenue. The figure reported with Loaded therefore differs from the
    // one with Displayed and RevenuePaid, which share a single AdInfo.
    AdInfo info;
    info.AdUnitIdentifier = adUnitId;
    info.AdFormat = format;
    info.NetworkName = NetworkName;
    info.Revenue = Revenue(format, random);
    return info;
}

// With a fill rate of 0.8 about four loads in five succeed; with 0 none does, as the draw is not
// below zero.
bool LocalAdMediationSdk::Fills() { return std::uniform_real_distribution<double>(0, 1)(random) < settings.FillRate; }

void LocalAdMediationSdk::Load(std::map<std::string, Unit>& units, const std::string& adUnitId,
                               const std::string& format) {
    // The two notification sets differ in type, so the cast brings both branches to their common
    // base. Any format other than "INTER" is reported through RewardedAds.
    AdNotifications& notifications = format == "INTER" ? static_cast<AdNotifications&>(Interstitials) : RewardedAds;
    Unit& unit = units[adUnitId];
    // The service keeps one advert per unit: a load while one loads or waits changes nothing.
    if (unit.State != UnitState::Idle) return;
    unit.State = UnitState::Loading;
    // `units` and `notifications` are captured by reference, so both must still exist when the
    // timer fires. Whether the service has started is checked then, not at the request: a load of
    // 2 seconds asked for together with a start of 1 second can succeed.
    After(settings.LoadSeconds, [this, &units, &notifications, adUnitId, format] {
        Unit& loading = units[adUnitId];
        AdErrorInfo error;
        if (!initialized) {
            error = {AdErrorCode::Unspecified, "the service is not initialised", "load requested before start"};
        } else if (adUnitId.empty()) {
            error = {AdErrorCode::InvalidAdUnit, "empty ad unit id", "no ad unit"};
        } else if (Fills()) {
            // The state changes before listeners hear of it, here and on failure below, so a
            // Loaded listener can show the advert at once and a LoadFailed listener can ask for
            // another load.
            loading.State = UnitState::Ready;
            notifications.Loaded.Raise(adUnitId, Info(adUnitId, format));
            return;
        } else {
            error = {AdErrorCode::NoFill, "No fill", fmt::format("{}: no advert available", NetworkName)};
        }
        loading.State = UnitState::Idle;
        notifications.LoadFailed.Raise(adUnitId, error);
    });
}

// Looks the unit up with find, so asking about an unknown one does not add it to the map.
bool LocalAdMediationSdk::IsReady(const std::map<std::string, Unit>& units, const std::string& adUnitId) {
    auto it = units.find(adUnitId);
    return it != units.end() && it->second.State == UnitState::Ready;
}

// ---------------------------------------------------------------- full-screen adverts

bool LocalAdMediationSdk::CanShow(std::map<std::string, Unit>& units, const std::string& adUnitId,
                                  const std::string& format, FullscreenAdNotifications& notifications) {
    // Reports a refusal through DisplayFailed itself, so callers simply return. An advert already
    // on screen is named as the cause even when this unit has none ready.
    AdErrorInfo error;
    if (showing)
        error = {AdErrorCode::FullscreenAdAlreadyShowing, "another advert is showing", ""};
    else if (!IsReady(units, adUnitId))
        error = {AdErrorCode::FullscreenAdNotReady, "no advert is ready for this unit", ""};
    else
        return true;
    AdInfo info;
    info.AdUnitIdentifier = adUnitId;
    info.AdFormat = format;
    notifications.DisplayFailed.Raise(adUnitId, error, info);
    return false;
}

void LocalAdMediationSdk::ShowInterstitial(const std::string& adUnitId) {
    if (!CanShow(interstitials, adUnitId, "INTER", Interstitials)) return;
    // Spends the advert before it is shown, so that a listener to Displayed can already load the
    // next one.
    interstitials[adUnitId].State = UnitState::Idle;
    BeginShowing(FullscreenAdKind::Interstitial, adUnitId, "INTER", Interstitials);
}

void LocalAdMediationSdk::ShowRewardedAd(const std::string& adUnitId) {
    if (!CanShow(rewarded, adUnitId, "REWARDED", RewardedAds)) return;
    rewarded[adUnitId].State = UnitState::Idle;
    BeginShowing(FullscreenAdKind::Rewarded, adUnitId, "REWARDED", RewardedAds);
}

void LocalAdMediationSdk::BeginShowing(FullscreenAdKind kind, const std::string& adUnitId, const std::string& format,
                                       FullscreenAdNotifications& notifications) {
    double length = kind == FullscreenAdKind::Rewarded ? settings.RewardedSeconds : settings.InterstitialSeconds;
    // Set before the overlay and the notifications, which read it: the click callback and both
    // events below take their AdInfo from here.
    showing = Showing{kind, Info(adUnitId, format), Now() + length, false};
    overlay.ShowFullscreen(kind, {[this] { CloseFullscreenAd(); },
                                  [this, &notifications] {
                                      if (showing)
                                          notifications.Clicked.Raise(showing->Info.AdUnitIdentifier, showing->Info);
                                  }});
    // Sets the countdown at once; otherwise the text left by the previous advert would stand until
    // the next Tick.
    overlay.SetRemaining(length);
    // A phone's full-screen advert takes the screen from the game, which pauses it.
    Engine::Current().SetFocus(false);
    notifications.Displayed.Raise(adUnitId, showing->Info);
    // Paid when the advert appears, so a rewarded video that is left early still brings revenue,
    // though no reward.
    notifications.RevenuePaid.Raise(adUnitId, showing->Info);
}

// Reached from the overlay's close button, and from Tick on the headless platform. With nothing
// showing it does nothing.
void LocalAdMediationSdk::CloseFullscreenAd() {
    // A rewarded video may be left at any time, as real networks allow, and then pays
    // nothing; an interstitial only once it has played.
    if (!showing || (showing->Kind == FullscreenAdKind::Interstitial && showing->EndsAt > Now())) return;
    // The copy lets `showing` be cleared before Hidden is raised. A listener can then show the
    // next advert straight away, where CanShow would otherwise refuse it as already showing.
    Showing closed = *showing;
    showing.reset();
    overlay.HideFullscreen();
    Engine::Current().SetFocus(true);
    FullscreenAdNotifications& notifications = closed.Kind == FullscreenAdKind::Rewarded
                                                   ? static_cast<FullscreenAdNotifications&>(RewardedAds)
                                                   : Interstitials;
    notifications.Hidden.Raise(closed.Info.AdUnitIdentifier, closed.Info);
}

// ---------------------------------------------------------------- banner

void LocalAdMediationSdk::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    Banner& banner = banners[adUnitId];
    banner.Position = position;
    // A created banner shows as soon as it has loaded, unless it is hidden first.
    banner.Wanted = true;
    // A unit that has already loaded is not loaded again; calling this once more only makes it
    // wanted and refreshes the view.
    if (!banner.Loaded) LoadBanner(adUnitId);
    UpdateBannerView();
}

void LocalAdMediationSdk::LoadBanner(const std::string& adUnitId) {
    Banner& banner = banners[adUnitId];
    // One load per unit at a time, so a repeated CreateBanner does not start a second while the
    // first is running.
    if (banner.Loading) return;
    banner.Loading = true;
    After(settings.LoadSeconds, [this, adUnitId] {
        Banner& loading = banners[adUnitId];
        loading.Loading = false;
        if (initialized && !adUnitId.empty() && Fills()) {
            loading.Loaded = true;
            AdInfo info = Info(adUnitId, "BANNER");
            Banners.Loaded.Raise(adUnitId, info);
            // Revenue is reported only if the banner is wanted at the moment it loads; one hidden
            // by then loads without it.
            if (loading.Wanted) Banners.RevenuePaid.Raise(adUnitId, info);
            UpdateBannerView();
            return;
        }
        // A load that ends before the service has started is reported as no fill too. The retry
        // covers it: a banner created too early can still appear after a later attempt. With loads
        // of 1 second, attempts end about 11 seconds apart.
        Banners.LoadFailed.Raise(adUnitId, AdErrorInfo{AdErrorCode::NoFill, "No fill", "no banner available"});
        After(BannerRetrySeconds, [this, adUnitId] { LoadBanner(adUnitId); });
    });
}

// Units that were never created are ignored, here and in ShowBanner and HideBanner, so
// CreateBanner has to come first.
void LocalAdMediationSdk::SetBannerBackgroundColor(const std::string& adUnitId, Color color) {
    auto it = banners.find(adUnitId);
    if (it == banners.end()) return;
    it->second.Background = color;
    UpdateBannerView();
}

void LocalAdMediationSdk::ShowBanner(const std::string& adUnitId) {
    auto it = banners.find(adUnitId);
    if (it == banners.end()) return;
    it->second.Wanted = true;
    UpdateBannerView();
}

void LocalAdMediationSdk::HideBanner(const std::string& adUnitId) {
    auto it = banners.find(adUnitId);
    if (it == banners.end()) return;
    // Only the wish changes: a load under way goes on, and a loaded banner can return through
    // ShowBanner without a new load.
    it->second.Wanted = false;
    UpdateBannerView();
}

Rect LocalAdMediationSdk::GetBannerLayout(const std::string& adUnitId) const {
    if (!banners.contains(adUnitId)) return {};
    // Turns pixels into density-independent units: 1080 pixels at twice the fallback density make
    // 540. The size is given as soon as the banner is created, loaded or not.
    float widthDp = Screen::Width() * Screen::FallbackDpi / Screen::Dpi();
    return {0, 0, widthDp, BannerHeightDp};
}

// Brings the overlay in line with the banners after each change to one. There is a single strip,
// so the first unit in the map that is both loaded and wanted gets it, and with none the strip is
// hidden. The height goes from density-independent units back to pixels, the reverse of
// GetBannerLayout.
void LocalAdMediationSdk::UpdateBannerView() {
    float dpi = Screen::Dpi();
    for (const auto& [id, banner] : banners) {
        if (banner.Loaded && banner.Wanted) {
            // The unit's id is copied into the callback, which the overlay keeps after this loop
            // has ended.
            overlay.ShowBanner(banner.Background, BannerHeightDp * dpi / Screen::FallbackDpi, [this, adUnit = id] {
                AdInfo info;
                info.AdUnitIdentifier = adUnit;
                info.AdFormat = "BANNER";
                info.NetworkName = NetworkName;
                Banners.Clicked.Raise(adUnit, info);
            });
            return;
        }
    }
    overlay.HideBanner();
}

} // namespace hog
