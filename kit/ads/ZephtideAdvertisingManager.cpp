/*
 * Starts the mediation SDK and keeps interstitial ads loaded, shown and spaced apart. OnStart
 * registers a listener and starts the SDK; the listener then sets up attribution, rewarded ads
 * and, when enabled by default, interstitials and banners. From there the SDK's notifications
 * drive a cycle in which a closed ad loads the next one and a failed load is tried again after a
 * growing delay. The time since the last interstitial sits in statics shared through the engine,
 * and OnUpdate turns it into the flag that ShowInterstitialAd checks.
 */
#include "kit/ads/ZephtideAdvertisingManager.h"

#include "kit/services/PlayerID.h"
#include "kit/services/ZephtideAnalyticsManager.h"
#include "platform/core/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/SceneAction.h"
#include "platform/scene/StateVisitor.h"
#include "platform/sdk/Sdks.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

namespace hog {

HOG_REGISTER_COMPONENT(ZephtideAdvertisingManager)
HOG_REGISTER_OPERATION(ZephtideAdvertisingManager, DisableAds)

namespace {

// The public events and the interstitial timing are kept by the engine instead of by a manager, so
// subscribing needs no manager instance. The accessors below return references into this one
// object, so subscribers and the SDK handlers use the same events.
ZephtideAdvertisingManager::Statics& ZephtideAdvertisingManagerStatics() {
    return Engine::Current().Statics<ZephtideAdvertisingManager::Statics>();
}

} // namespace

Event<>& ZephtideAdvertisingManager::InterstitialAdFinished() {
    return ZephtideAdvertisingManagerStatics().InterstitialAdFinished;
}
Event<>& ZephtideAdvertisingManager::RewardedVideoAdFinished() {
    return ZephtideAdvertisingManagerStatics().RewardedVideoAdFinished;
}
Event<RewardedVideoAdType>& ZephtideAdvertisingManager::RewardedVideoAdReward() {
    return ZephtideAdvertisingManagerStatics().RewardedVideoAdReward;
}
Event<>& ZephtideAdvertisingManager::RewardedVideoLoaded() {
    return ZephtideAdvertisingManagerStatics().RewardedVideoLoaded;
}
Event<>& ZephtideAdvertisingManager::BannerAdHidden() { return ZephtideAdvertisingManagerStatics().BannerAdHidden; }

float ZephtideAdvertisingManager::RetryDelay(int attempt) {
    // The delay doubles with each failure and stops growing at the sixth: attempt 1 gives 2,
    // attempt 3 gives 8, and attempt 6 or later gives 64.
    return std::pow(2.0f, static_cast<float>(std::min(6, attempt)));
}

void ZephtideAdvertisingManager::Subscriptions::RemoveAll() {
    for (auto& remove : Removers) remove();
    // Clearing the list makes a second call do nothing, instead of removing the same handlers
    // twice.
    Removers.clear();
}

// ---------------------------------------------------------------- start

void ZephtideAdvertisingManager::OnStart() {
    initializedAds = AdsInitialized{};
    rewards = {{RewardedVideoAdType::ExtraCoins, false},
               {RewardedVideoAdType::ShopCoins, false},
               {RewardedVideoAdType::CustomizationDiscount, false},
               {RewardedVideoAdType::SkipLevel, false},
               {RewardedVideoAdType::Other, false}};
    IAdMediationSdk& sdk = Sdks::AdMediation();
    // Registered before InitializeSdk so that the ready report cannot come before there is a
    // listener for it. The id is kept because OnDestroy needs it to remove the listener.
    sdkInitializedListenerId = sdk.AddSdkInitializedListener(
        [this](const AdMediationConfiguration& configuration) { OnSdkInitialized(configuration); });
    // The key and the user id are given to the SDK before it is initialised.
    sdk.SetSdkKey(sdkKey);
    sdk.SetUserId(PlayerID::ID());
    sdk.InitializeSdk();
    Sdks::Analytics().StartAdImpressionListener();
    Sdks::Analytics().SetCustomId(PlayerID::ID());
    Sdks::Attribution().SetCustomerUserId(PlayerID::ID());
    // OnUpdate compares against this shared copy, not the field, so changing the field later does
    // not by itself change the gap.
    ZephtideAdvertisingManagerStatics().minTimeBetweenInterstitialAds = MinTimeBetweenInterstitialAds;
    StartListeningToRemoteConfig();
}

void ZephtideAdvertisingManager::OnSdkInitialized(const AdMediationConfiguration&) {
    SetupAttribution();
    InitializeRewardedAds();
    // Rewarded ads are set up either way; without the default, interstitials and banners wait for
    // a call to InitializeAds. DisableAds clears this flag, so a ready report that arrives after
    // it does not start them.
    if (InitializeByDefault) InitializeAds();
    if (ShouldShowDebugger) Sdks::AdMediation().ShowMediationDebugger();
}

void ZephtideAdvertisingManager::OnDestroy() {
    // The SDK handlers capture this manager, so they have to come off before it is gone.
    sdkSubscriptions.RemoveAll();
    // The service may report itself ready after this manager is gone (a scene without
    // the kept manager unloaded early); its handler must not outlive the manager.
    if (sdkInitializedListenerId) Sdks::AdMediation().RemoveSdkInitializedListener(sdkInitializedListenerId);
    ZephtideAnalyticsManager::OnRemoteConfigsUpdated().Remove(remoteConfigUpdatedHandler);
    ZephtideAnalyticsManager::OnRemoteConfigsReady().Remove(remoteConfigReadyHandler);
}

// ---------------------------------------------------------------- interstitials

void ZephtideAdvertisingManager::InitializeAds() {
    InitializeInterstitialAds();
    if (ShouldShowBannerAds) InitializeBannerAds();
}

void ZephtideAdvertisingManager::InitializeInterstitialAds() {
    // Handlers are added only once, however often this is called; a second set would count each
    // failed load twice and schedule two retries. The load at the end runs on every call.
    if (!interstitialsSubscribed) {
        interstitialsSubscribed = true;
        FullscreenAdNotifications& events = Sdks::AdMediation().Interstitials;
        sdkSubscriptions.Add(events.Loaded,
                             [this](const std::string&, const AdInfo&) { interstitialAdsRetryAttempt = 0; });
        sdkSubscriptions.Add(events.LoadFailed, [this](const std::string&, const AdErrorInfo&) {
            // Counted before the delay is worked out, so the first failure waits 2 and the next 4.
            // A successful load sets the count back to 0.
            ++interstitialAdsRetryAttempt;
            CallAfter(RetryDelay(interstitialAdsRetryAttempt), [this] { LoadInterstitial(); });
        });
        sdkSubscriptions.Add(events.Hidden, [this](const std::string&, const AdInfo&) {
            InterstitialAdFinished().Raise();
            _shouldShowInterstitialAd = false;
            // The gap is measured from the closing of the ad, not from its opening, so the time
            // spent watching does not count towards it.
            ZephtideAdvertisingManagerStatics().timeSinceLastInterstitialAd = 0;
            LoadInterstitial();
        });
        sdkSubscriptions.Add(events.DisplayFailed, [this](const std::string&, const AdErrorInfo& error, const AdInfo&) {
            Error("Interstitial ad failed to display: " + error.AdLoadFailureInfo +
                  " Error Code: " + std::string(AdErrorCodeName(error.Code)));
            // Whoever waits for the ad to end is released on failure too. The timer is left alone,
            // so a failed display does not start a new gap.
            InterstitialAdFinished().Raise();
            LoadInterstitial();
        });
    }
    LoadInterstitial();
}

bool ZephtideAdvertisingManager::TakeAdUnit(const std::optional<std::string>& setting, std::string& inUse,
                                            const std::function<void()>& onMissing, const char* emptyWarning) {
    // A present setting replaces the id in use, even with an empty text. A missing one calls
    // onMissing and leaves the id as it was, so the result depends on what inUse holds afterwards,
    // not on whether the setting was present.
    if (setting)
        inUse = *setting;
    else
        onMissing();
    if (!inUse.empty()) return true;
    Warning(emptyWarning);
    return false;
}

void ZephtideAdvertisingManager::LoadInterstitial() {
    // A present id counts as initialised even when it is empty, so that show requests
    // are answered (not ready) instead of ignored.
    if (InterstitialAdUnitAndroid) initializedAds.Interstitial = true;
    if (!TakeAdUnit(
            InterstitialAdUnitAndroid, interstitialAdUnit,
            [this] { Error("No Interstitial Ad Unit was entered for Android"); },
            "No Interstitial Ad Unit entered. Interstitial ads will not launch."))
        return;
    Sdks::AdMediation().LoadInterstitial(interstitialAdUnit);
    initializedAds.Interstitial = true;
}

void ZephtideAdvertisingManager::ShowInterstitialAd() {
    // Before initialisation the request is dropped without raising InterstitialAdFinished. Past
    // this point a refusal raises the event at once, and a shown ad raises it when it is hidden or
    // fails to display, so callers can go on from there.
    if (!initializedAds.Interstitial) return;
    if (adsDisabled || !_shouldShowInterstitialAd) {
        Warning(adsDisabled ? "Interstitial ads are disabled; the request is refused"
                            : "The last interstitial ad closed too recently; the request is refused");
        InterstitialAdFinished().Raise();
        return;
    }
    IAdMediationSdk& sdk = Sdks::AdMediation();
    if (!sdk.IsInterstitialReady(interstitialAdUnit)) {
        InterstitialAdFinished().Raise();
        Error("The mediation SDK's interstitial ads are not yet ready");
        return;
    }
    sdk.ShowInterstitial(interstitialAdUnit);
    // Stops a second request before the next OnUpdate, which works the flag out again from the
    // timer.
    _shouldShowInterstitialAd = false;
}

// On the unscaled clock: a game paused or slowed down still counts the gap since the
// last interstitial.
void ZephtideAdvertisingManager::OnUpdate() {
    // The gap is over as soon as it is reached: with a minimum of 30, an elapsed 29.9 is refused
    // and 30 is enough.
    Statics& statics = ZephtideAdvertisingManagerStatics();
    statics.timeSinceLastInterstitialAd += Time::UnscaledDeltaTime();
    // Once ads are disabled no interstitial is due again in this run.
    _shouldShowInterstitialAd =
        !adsDisabled && statics.minTimeBetweenInterstitialAds <= statics.timeSinceLastInterstitialAd;
}

void ZephtideAdvertisingManager::DisableAds() {
    InitializeByDefault = false;
    _shouldShowInterstitialAd = false;
    // This flag makes the refusal last; clearing only _shouldShowInterstitialAd would hold until
    // the next OnUpdate found the gap long enough.
    adsDisabled = true;
    CallAfter(2, [this] { TakeBannerOff(); });
}

// ---------------------------------------------------------------- editor and inspection

void ZephtideAdvertisingManager::VisitFields(FieldVisitor& visitor) {
    Singleton<ZephtideAdvertisingManager>::VisitFields(visitor);
    visitor.Field("InterstitialAdUnitAndroid", InterstitialAdUnitAndroid);
    visitor.Field("RewardedVideoAdUnitAndroid", RewardedVideoAdUnitAndroid);
    visitor.Field("BannerAdUnitAndroid", BannerAdUnitAndroid);
    visitor.Field("InterstitialAdUnitIOS", InterstitialAdUnitIOS);
    visitor.Field("RewardedVideoAdUnitIOS", RewardedVideoAdUnitIOS);
    visitor.Field("BannerAdUnitIOS", BannerAdUnitIOS);
    visitor.Field("AdNetworkAppIdAndroid", AdNetworkAppIdAndroid);
    visitor.Field("AdNetworkAppIdIOS", AdNetworkAppIdIOS);
    visitor.Field("InitializeByDefault", InitializeByDefault);
    visitor.Field("ShouldShowBannerAds", ShouldShowBannerAds);
    visitor.Field("ShouldShowDebugger", ShouldShowDebugger);
    visitor.Field("MinTimeBetweenInterstitialAds", MinTimeBetweenInterstitialAds);
    attribution.VisitFields(visitor);
    visitor.SecretField("sdkKey", sdkKey);
}

void ZephtideAdvertisingManager::VisitState(StateVisitor& visitor) const {
    visitor.State("InterstitialInitialized", initializedAds.Interstitial);
    visitor.State("RewardedInitialized", initializedAds.Rewarded);
    visitor.State("BannerInitialized", initializedAds.Banner);
    visitor.State("interstitialAdsRetryAttempt", interstitialAdsRetryAttempt);
    visitor.State("rewardedVideoAdsRetryAttempt", rewardedVideoAdsRetryAttempt);
    visitor.State("shouldShowInterstitialAd", _shouldShowInterstitialAd);
    // The two timing values come from the shared statics, so they do not belong to this manager
    // alone.
    visitor.State("timeSinceLastInterstitialAd", ZephtideAdvertisingManagerStatics().timeSinceLastInterstitialAd);
    visitor.State("minTimeBetweenInterstitialAds", ZephtideAdvertisingManagerStatics().minTimeBetweenInterstitialAds);
    visitor.State("AdsDisabled", adsDisabled);
    visitor.State("BannerAdsAllowed", BannerAdsAllowed());
}

} // namespace hog
