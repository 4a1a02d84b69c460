#pragma once

#include "platform/core/Event.h"
#include "platform/math/Vector.h"

#include <functional>
#include <string>
#include <string_view>

namespace hog {

enum class ConsentState { Unknown, Applies, NotApplies };

// What the ad-mediation service reports once it has started.
struct AdMediationConfiguration {
    ConsentState ConsentDialogState = ConsentState::NotApplies;
};

enum class AdErrorCode {
    Unspecified,
    NoFill,
    AdLoadFailed,
    AdDisplayFailed,
    NetworkTimeout,
    InvalidAdUnit,
    FullscreenAdAlreadyShowing,
    FullscreenAdNotReady,
};

// The code's name as the service reports it, "NoFill" for NoFill.
std::string_view AdErrorCodeName(AdErrorCode code);

// Facts about one served advert.
struct AdInfo {
    std::string AdUnitIdentifier;
    // "INTER", "REWARDED", "BANNER" or "MREC".
    std::string AdFormat;
    std::string NetworkName;
    // What the impression earned, in dollars.
    double Revenue = 0;
};

struct AdErrorInfo {
    AdErrorCode Code = AdErrorCode::Unspecified;
    std::string Message;
    // The mediated networks' own account of a failed load.
    std::string AdLoadFailureInfo;
};

struct AdReward {
    std::string Label;
    int Amount = 0;
};

enum class BannerPosition { TopCenter, BottomCenter };

// The notifications every advert format sends, each with the ad-unit id first.
struct AdNotifications {
    Event<std::string, AdInfo> Loaded;
    Event<std::string, AdErrorInfo> LoadFailed;
    Event<std::string, AdInfo> Clicked;
    Event<std::string, AdInfo> RevenuePaid;
};

// Full-screen formats also tell when they cover the game and when they leave it.
struct FullscreenAdNotifications : AdNotifications {
    Event<std::string, AdInfo> Displayed;
    Event<std::string, AdInfo> Hidden;
    Event<std::string, AdErrorInfo, AdInfo> DisplayFailed;
};

struct RewardedAdNotifications : FullscreenAdNotifications {
    Event<std::string, AdReward, AdInfo> ReceivedReward;
};

// The ad-mediation service: its start, the user's consent, and interstitial, rewarded
// and banner adverts. Notifications arrive on the main thread.
class IAdMediationSdk {
public:
    virtual ~IAdMediationSdk() = default;

    // Listeners added after initialisation are not called for it.
    virtual int AddSdkInitializedListener(std::function<void(const AdMediationConfiguration&)> listener) = 0;
    virtual void RemoveSdkInitializedListener(int id) = 0;
    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    // Starts the service; it reports itself initialised some time later. A second call
    // changes nothing.
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ShowMediationDebugger() = 0;

    // The user's advertising consent as the service keeps it between runs.
    virtual bool HasUserConsent() const = 0;
    virtual void SetHasUserConsent(bool consented) = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;

    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, Color color) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    // Where the banner sits, in density-independent pixels; empty for an unknown id.
    virtual Rect GetBannerLayout(const std::string& adUnitId) const = 0;

    FullscreenAdNotifications Interstitials;
    RewardedAdNotifications RewardedAds;
    AdNotifications Banners;
    AdNotifications MediumRectangles;
};

} // namespace hog
