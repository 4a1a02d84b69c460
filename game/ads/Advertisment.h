#pragma once

#include "platform/core/Event.h"

#include <functional>
#include <optional>
#include <string>

namespace hog {

// The game's one way to adverts. It adds the game's rules to the kit's advertising
// manager: the stored no-ads flag and the minimum total play time (interstitials and
// the banner), one pending reward callback, and its own view of the banner, which the
// banner-safe camera area follows. All static; the state lives for the application run.
class Advertisment {
public:
    static constexpr float MIN_PLAYTIME_FOR_ADS = 180.0f;
    static constexpr const char* NO_ADS_KEY = "NO_ADS";
    // What the player is told when a rewarded video cannot be had or gave nothing.
    // Keys of the lines said to the player.
    static constexpr const char* NoVideoText = "advert.none";
    static constexpr const char* VideoLeftEarlyText = "advert.early";

    // Subscribes the facade to the manager's rewarded-video notifications and to the ad
    // service's banner and rewarded notifications. Runs once per run; every operation
    // below makes sure it has run.
    static void Initialize();

    static bool IsBannerShown();
    static bool IsBannerInited();
    // The banner ad-unit id in use; empty at first, missing when the manager has none.
    static const std::optional<std::string>& BannerAdUnitAndroid();

    // A rewarded video can be shown now.
    static bool IsRvAvailable();
    // Stored; switching it is committed to disk at once.
    static bool NoAdsModeEnabled();
    static void SetNoAdsModeEnabled(bool enabled);

    static void ShowInterstitial();
    // The callback runs when the next rewarded video pays out; it replaces one that has
    // not run yet.
    static void ShowRewardable(std::function<void()> successCallback);

    static void InitializeBannerAds();
    static void ShowBannerAd();
    static void HideBannerAd();

    // A rewarded video has begun to show.
    static Event<>& OnRewardableShown();
    // A rewarded video closed or failed to display.
    static Event<>& OnRvFinished();

    struct Statics {
        bool initialized = false;
        bool IsBannerShown = false;
        bool IsBannerInited = false;
        std::optional<std::string> BannerAdUnitAndroid = std::string();
        std::function<void()> rvSuccessAction;
        Event<> OnRewardableShown;
        Event<> OnRvFinished;
    };
};

} // namespace hog
