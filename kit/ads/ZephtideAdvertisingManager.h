#pragma once

#include "kit/ads/AdsInitialized.h"
#include "kit/ads/AttributionSettings.h"
#include "kit/ads/ConversionDataLog.h"
#include "kit/ads/RewardedVideoAdType.h"
#include "kit/services/Singleton.h"
#include "platform/core/Event.h"
#include "platform/sdk/AdMediationSdk.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hog {

// The studio kit's advertising: it starts the ad-mediation service with the player's
// identifier, keeps interstitial and rewarded adverts loaded (with a back-off after
// failed loads), shows them on request, creates the banner, and starts attribution
// once the service is ready. Its settings come from the kit settings.
//
// Sections of the implementation: start and interstitials (this file's .cpp), rewarded
// video (ZephtideAdvertisingManagerRewarded.cpp), banner (…Banner.cpp), attribution
// and remote configuration (…Attribution.cpp, …RemoteConfig.cpp).
class ZephtideAdvertisingManager : public Singleton<ZephtideAdvertisingManager>, public ConversionDataLog {
    HOG_COMPONENT(ZephtideAdvertisingManager)
public:
    static constexpr const char* MinTimeBetweenInterstitialAdsABTestKey = "minAdsTime";
    static constexpr const char* BannerAdsABTestKey = "Banner_Ads";

    using InterstitialEventFinishedDelegate = std::function<void()>;
    using RewardedVideoEventFinishedDelegate = std::function<void()>;
    using RewardVideoAdEventRewardDelegate = std::function<void(RewardedVideoAdType)>;
    using RewardedVideoEventLoadedDelegate = std::function<void()>;

    // Application-wide notifications; raised only when someone listens.
    static Event<>& InterstitialAdFinished();
    static Event<>& RewardedVideoAdFinished();
    static Event<RewardedVideoAdType>& RewardedVideoAdReward();
    static Event<>& RewardedVideoLoaded();
    // The manager took the banner off the screen by itself (ads switched off).
    static Event<>& BannerAdHidden();

    // --- settings (kit settings; a missing id is null, which is not the same as "")
    std::optional<std::string> InterstitialAdUnitAndroid;
    std::optional<std::string> RewardedVideoAdUnitAndroid;
    std::optional<std::string> BannerAdUnitAndroid;
    std::optional<std::string> InterstitialAdUnitIOS;
    std::optional<std::string> RewardedVideoAdUnitIOS;
    std::optional<std::string> BannerAdUnitIOS;
    std::string AdNetworkAppIdAndroid;
    std::string AdNetworkAppIdIOS;
    bool InitializeByDefault = false;
    // A game whose banner only comes through its own rules (no-ads flag, minimum play
    // time) switches it off in its settings.
    bool ShouldShowBannerAds = true;
    bool ShouldShowDebugger = false;

    // --- interstitials
    void InitializeAds();
    // Switches advertising off for the rest of the run: no further interstitials or
    // banner; rewarded video stays.
    void DisableAds();
    void ShowInterstitialAd();
    const AdsInitialized& InitializedAds() const { return initializedAds; }
    bool AdsDisabled() const { return adsDisabled; }

    // --- rewarded video
    void InitializeRewardedAds();
    bool IsRewardedVideoAdReady() const;
    void ShowRewardedVideoAd(RewardedVideoAdType type = RewardedVideoAdType::Other);
    // Purposes waiting for a reward, in the table's fixed order.
    const std::vector<std::pair<RewardedVideoAdType, bool>>& Rewards() const { return rewards; }

    // --- banner
    void InitializeBannerAds();
    void ShowBannerAd();
    void HideBannerAd();
    // Whether a banner may show at all: ads are not disabled and remote configuration
    // has not switched banners off.
    bool BannerAdsAllowed() const { return !adsDisabled && bannerAdsSwitch; }

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void VisitFields(FieldVisitor& visitor) override;
    void VisitState(StateVisitor& visitor) const override;

    struct Statics {
        Event<> InterstitialAdFinished;
        Event<> RewardedVideoAdFinished;
        Event<RewardedVideoAdType> RewardedVideoAdReward;
        Event<> RewardedVideoLoaded;
        Event<> BannerAdHidden;
        float timeSinceLastInterstitialAd = 0;
        float minTimeBetweenInterstitialAds = 30;
    };

private:
    // 2, 4, 8, 16, 32, then 64 seconds for the n-th failure in a row.
    static float RetryDelay(int attempt);

    // Takes the ad-unit id of a setting into the id in use; a missing setting keeps the
    // id in use and is logged by `onMissing`. False, with the warning logged, when there
    // is no id to use.
    bool TakeAdUnit(const std::optional<std::string>& setting, std::string& inUse,
                    const std::function<void()>& onMissing, const char* emptyWarning);
    void OnSdkInitialized(const AdMediationConfiguration& configuration);
    void InitializeInterstitialAds();
    void LoadInterstitial();
    void LoadRewardedAd();
    void GrantReward();
    void SetupAttribution();
    void StartListeningToRemoteConfig();
    void ApplyRemoteConfig();
    void TakeBannerOff();

    // Handler ids on the service's notifications, removed at destruction.
    struct Subscriptions {
        std::vector<std::function<void()>> Removers;
        template <class E, class H>
        void Add(E& event, H handler) {
            int id = event.Add(std::move(handler));
            Removers.push_back([&event, id] { event.Remove(id); });
        }
        void RemoveAll();
    };

    AttributionSettings attribution;
    std::string sdkKey;

    std::string interstitialAdUnit;
    std::string rewardedVideoAdUnit;
    std::string bannerAdUnit;
    AdsInitialized initializedAds;
    std::vector<std::pair<RewardedVideoAdType, bool>> rewards;
    int interstitialAdsRetryAttempt = 0;
    int rewardedVideoAdsRetryAttempt = 0;
    bool _shouldShowInterstitialAd = false;
    bool adsDisabled = false;
    bool bannerAdsSwitch = true;
    bool interstitialsSubscribed = false;
    bool rewardedSubscribed = false;

    int sdkInitializedListenerId = 0;
    Subscriptions sdkSubscriptions;
    int remoteConfigUpdatedHandler = 0;
    int remoteConfigReadyHandler = 0;
};

} // namespace hog
