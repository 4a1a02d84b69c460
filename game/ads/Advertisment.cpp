/*
 * Puts the game's own conditions in front of the kit's advertising manager and the ad service, and
 * keeps one record of banner state and the pending reward in the engine's statics. Show and hide
 * calls check the no-ads flag, play time or banner state and then pass the request on. Answers
 * come back as events, whose handlers update that record, pay the reward and raise the facade's
 * own events. Access to the record goes through a helper that subscribes those handlers first, so
 * no caller has to initialize anything.
 */
#include "game/ads/Advertisment.h"

#include "game/shell/App.h"
#include "game/shell/MessageLine.h"
#include "kit/ads/ZephtideAdvertisingManager.h"
#include "kit/services/Texts.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/Sdks.h"
#include "platform/settings/StoredSettings.h"

namespace hog {
namespace {

Advertisment::Statics& AdvertismentStatics() {
    // Cheap after the first call, since Initialize returns as soon as it sees its flag.
    Advertisment::Initialize();
    return Engine::Current().Statics<Advertisment::Statics>();
}

// The kit's manager, or null with one error line naming what was asked of it.
ZephtideAdvertisingManager* Manager(const char* request) {
    // For requests that need the manager; plain queries ask Instance themselves and so log nothing
    // when there is none.
    ZephtideAdvertisingManager* manager = ZephtideAdvertisingManager::Instance();
    if (!manager)
        Log::Error(std::string("Advertisment: there is no ZephtideAdvertisingManager; ") + request + " is ignored");
    return manager;
}

// Banners are off while the player has no-ads or the kit has switched them off.
bool BannerBlocked() {
    ZephtideAdvertisingManager* manager = ZephtideAdvertisingManager::Instance();
    // A missing manager does not block the banner; only the no-ads flag or a manager that
    // disallows banners does.
    return Advertisment::NoAdsModeEnabled() || (manager && !manager->BannerAdsAllowed());
}

} // namespace

void Advertisment::Initialize() {
    Statics& statics = Engine::Current().Statics<Statics>();
    if (statics.initialized) return;
    // Set before the subscriptions, so a nested call returns at once instead of adding every
    // handler twice.
    statics.initialized = true;
    ZephtideAdvertisingManager::RewardedVideoAdReward().Add([](RewardedVideoAdType) {
        Log::Info("Received ad rewarded event.");
        Statics& s = AdvertismentStatics();
        // Taken out first: the callback may ask for the next rewarded video.
        std::function<void()> action = std::move(s.rvSuccessAction);
        // A moved-from std::function has an unspecified value, so it is cleared explicitly; the
        // finished handler below takes a non-empty callback to mean that no reward was paid.
        s.rvSuccessAction = nullptr;
        if (action) action();
    });
    ZephtideAdvertisingManager::RewardedVideoAdFinished().Add([] {
        Log::Info("Received ad finished event.");
        // The reward comes before the close; a callback still waiting means the video
        // was left before its end.
        if (AdvertismentStatics().rvSuccessAction) MessageLine::Say(Texts::Get(VideoLeftEarlyText));
        AdvertismentStatics().OnRvFinished.Raise();
    });
    ZephtideAdvertisingManager::BannerAdHidden().Add([] { AdvertismentStatics().IsBannerShown = false; });
    IAdMediationSdk& sdk = Sdks::AdMediation();
    sdk.Banners.Loaded.Add([](const std::string& adUnitId, const AdInfo&) {
        Statics& s = AdvertismentStatics();
        // Recorded even when the banner is blocked, so that ShowBannerAd can bring this loaded
        // banner back once the block is lifted.
        s.IsBannerInited = true;
        if (BannerBlocked()) {
            // Loaded after ads were switched off: it stays off the screen.
            Sdks::AdMediation().HideBanner(adUnitId);
            s.IsBannerShown = false;
            return;
        }
        s.IsBannerShown = true;
    });
    sdk.RewardedAds.Displayed.Add(
        [](const std::string&, const AdInfo&) { AdvertismentStatics().OnRewardableShown.Raise(); });
}

bool Advertisment::IsBannerShown() { return AdvertismentStatics().IsBannerShown; }
bool Advertisment::IsBannerInited() { return AdvertismentStatics().IsBannerInited; }
const std::optional<std::string>& Advertisment::BannerAdUnitAndroid() {
    return AdvertismentStatics().BannerAdUnitAndroid;
}
Event<>& Advertisment::OnRewardableShown() { return AdvertismentStatics().OnRewardableShown; }
Event<>& Advertisment::OnRvFinished() { return AdvertismentStatics().OnRvFinished; }

bool Advertisment::IsRvAvailable() {
    ZephtideAdvertisingManager* manager = ZephtideAdvertisingManager::Instance();
    return manager && manager->IsRewardedVideoAdReady();
}

// Only a value above zero turns ads off, so a key never stored and a stored -1 both read as ads
// on.
bool Advertisment::NoAdsModeEnabled() { return StoredSettings::GetInt(NO_ADS_KEY, -1) > 0; }

// Changes only the stored flag; a banner already on screen goes when AdvertismentManager's next
// update sees the flag and calls HideBannerAd.
void Advertisment::SetNoAdsModeEnabled(bool enabled) {
    StoredSettings::SetInt(NO_ADS_KEY, enabled ? 1 : -1);
    // A purchase or a switch the player made must survive a crash straight after.
    StoredSettings::Save();
}

void Advertisment::ShowInterstitial() {
    // A play time of exactly 180 passes this check, while 179 returns without a log line.
    if (NoAdsModeEnabled() || App::Playtime() < MIN_PLAYTIME_FOR_ADS) return;
    ZephtideAdvertisingManager* manager = Manager("an interstitial");
    if (!manager) return;
    manager->ShowInterstitialAd();
    Log::Info("ShowInterstitial");
}

void Advertisment::ShowRewardable(std::function<void()> successCallback) {
    ZephtideAdvertisingManager* manager = Manager("a rewarded video");
    if (!manager) return;
    // Stored before the show call, so a reward raised during that call already finds it. Without a
    // manager this point is not reached, and an earlier pending callback stays in place.
    AdvertismentStatics().rvSuccessAction = std::move(successCallback);
    if (!manager->IsRewardedVideoAdReady()) MessageLine::Say(Texts::Get(NoVideoText));
    manager->ShowRewardedVideoAd(RewardedVideoAdType::Other);
    Log::Info("ShowRewardable");
}

void Advertisment::InitializeBannerAds() {
    Statics& s = AdvertismentStatics();
    if (NoAdsModeEnabled() || s.IsBannerShown) return;
    // The search includes inactive objects. If it finds no manager, the unit id keeps its earlier
    // value, which at first is an empty string and ends in the warning below; a manager without an
    // id leaves it missing and ends in the error.
    if (auto* manager = Engine::Current().FindObjectOfType<ZephtideAdvertisingManager>(IncludeInactive::Yes)) {
        if (!manager->BannerAdsAllowed()) return;
        s.BannerAdUnitAndroid = manager->BannerAdUnitAndroid;
    }
    if (!s.BannerAdUnitAndroid) {
        Log::Error("No Banner Ad Unit was entered for Android");
        return;
    }
    if (s.BannerAdUnitAndroid->empty()) {
        Log::Warning("Banner Ad Unit is empty, Banner ads will not display");
        return;
    }
    IAdMediationSdk& sdk = Sdks::AdMediation();
    sdk.CreateBanner(*s.BannerAdUnitAndroid, BannerPosition::BottomCenter);
    sdk.SetBannerBackgroundColor(*s.BannerAdUnitAndroid, Color{1, 1, 1, 1});
    // The shown flag is not set here but by the Loaded handler, which also decides whether the
    // banner may stay.
    sdk.ShowBanner(*s.BannerAdUnitAndroid);
}

void Advertisment::ShowBannerAd() {
    Statics& s = AdvertismentStatics();
    // Does nothing until a banner has loaded, so it never asks the ad service for one that
    // InitializeBannerAds has not created.
    if (BannerBlocked() || !s.IsBannerInited) return;
    s.IsBannerShown = true;
    Sdks::AdMediation().ShowBanner(s.BannerAdUnitAndroid.value_or(""));
}

void Advertisment::HideBannerAd() {
    Statics& s = AdvertismentStatics();
    if (!s.IsBannerInited) return;
    // Only the shown flag is cleared; the banner still counts as loaded, so ShowBannerAd can show
    // it again without creating it anew.
    s.IsBannerShown = false;
    Sdks::AdMediation().HideBanner(s.BannerAdUnitAndroid.value_or(""));
}

} // namespace hog
