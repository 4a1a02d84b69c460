/*
 * Applies two remotely configured values to the advertising manager: the shortest gap between
 * interstitials and whether banners are allowed. The same routine answers both
 * remote-configuration notifications and reads both values afresh each time. A value that is
 * absent leaves the current setting alone. The interval is kept in the engine's statics, the
 * banner switch in the manager itself.
 */
#include "kit/ads/ZephtideAdvertisingManager.h"

#include "kit/services/ZephtideAnalyticsManager.h"
#include "platform/core/Engine.h"
#include "platform/math/DecimalText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fmt/format.h>

namespace hog {
namespace {

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The values that switch a feature off; anything else leaves it on.
bool SwitchesOff(const std::string& value) {
    std::string lowered = Lower(value);
    return lowered == "0" || lowered == "false" || lowered == "off" || lowered == "no";
}

std::optional<float> ParseSeconds(const std::string& text) {
    std::string_view rest = text;
    std::optional<float> value = TakeDecimal<float>(rest);
    // Text left over after the number refuses the whole value, so "45" is taken but "45s" is not.
    // Writing the test as !(>= 0) refuses NaN as well as negatives.
    if (!value || !rest.empty() || !(*value >= 0)) return std::nullopt;
    return value;
}

} // namespace

void ZephtideAdvertisingManager::StartListeningToRemoteConfig() {
    remoteConfigUpdatedHandler =
        ZephtideAnalyticsManager::OnRemoteConfigsUpdated().Add([this] { ApplyRemoteConfig(); });
    remoteConfigReadyHandler = ZephtideAnalyticsManager::OnRemoteConfigsReady().Add([this] { ApplyRemoteConfig(); });
    // Values that were ready before the handlers were added are applied here, without waiting for
    // another notification.
    if (ZephtideAnalyticsManager::IsRemoteConfigsReady()) ApplyRemoteConfig();
}

void ZephtideAdvertisingManager::ApplyRemoteConfig() {
    if (auto interval =
            ZephtideAnalyticsManager::GetRemoteConfigsValueAsString(MinTimeBetweenInterstitialAdsABTestKey)) {
        if (auto seconds = ParseSeconds(*interval))
            Engine::Current().Statics<Statics>().minTimeBetweenInterstitialAds = *seconds;
        else
            Warning(fmt::format("Remote configuration \"{}\" is not a number of seconds: \"{}\"; the interval stays",
                                MinTimeBetweenInterstitialAdsABTestKey, *interval));
    }
    if (auto banner = ZephtideAnalyticsManager::GetRemoteConfigsValueAsString(BannerAdsABTestKey)) {
        // Read before the switch changes, so the banner is taken off only on the step from allowed
        // to not allowed; a repeated "off" does nothing more.
        bool wasAllowed = BannerAdsAllowed();
        bannerAdsSwitch = !SwitchesOff(*banner);
        if (wasAllowed && !BannerAdsAllowed()) {
            Log("Banner ads are switched off by remote configuration");
            TakeBannerOff();
        }
    }
}

} // namespace hog
