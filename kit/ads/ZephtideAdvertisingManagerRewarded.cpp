/*
 * Keeps a rewarded advert requested from the mediation service and turns its notifications into
 * the manager's own events. Initialising subscribes once and requests the first advert; after that
 * a closed advert or a failed display requests the next, and a failed load tries again after a
 * delay. Showing an advert marks its purpose as pending in the rewards table, and the reward
 * notification reads that mark to tell listeners what was earned.
 */
#include "kit/ads/ZephtideAdvertisingManager.h"

#include "platform/sdk/Sdks.h"

#include <algorithm>

namespace hog {

void ZephtideAdvertisingManager::InitializeRewardedAds() {
    // Calling this again only requests another load; a second set of handlers would raise each
    // event twice.
    if (!rewardedSubscribed) {
        rewardedSubscribed = true;
        RewardedAdNotifications& events = Sdks::AdMediation().RewardedAds;
        sdkSubscriptions.Add(events.Loaded, [this](const std::string&, const AdInfo&) {
            RewardedVideoLoaded().Raise();
            rewardedVideoAdsRetryAttempt = 0;
        });
        sdkSubscriptions.Add(events.LoadFailed, [this](const std::string&, const AdErrorInfo&) {
            // Counted before the delay is worked out, so the first failure waits RetryDelay(1), 2
            // seconds, and the third in a row waits 8. A successful load sets the count back to 0.
            ++rewardedVideoAdsRetryAttempt;
            CallAfter(RetryDelay(rewardedVideoAdsRetryAttempt), [this] { LoadRewardedAd(); });
        });
        sdkSubscriptions.Add(events.DisplayFailed, [this](const std::string&, const AdErrorInfo&, const AdInfo&) {
            // A failed display also counts as finished, so a listener waiting for the advert to
            // end hears of it on this path too.
            RewardedVideoAdFinished().Raise();
            LoadRewardedAd();
        });
        sdkSubscriptions.Add(events.Hidden, [this](const std::string&, const AdInfo&) {
            RewardedVideoAdFinished().Raise();
            LoadRewardedAd();
        });
        sdkSubscriptions.Add(events.ReceivedReward,
                             [this](const std::string&, const AdReward&, const AdInfo&) { GrantReward(); });
    }
    LoadRewardedAd();
}

void ZephtideAdvertisingManager::LoadRewardedAd() {
    if (!TakeAdUnit(
            RewardedVideoAdUnitAndroid, rewardedVideoAdUnit,
            [this] { Warning("No Rewarded Video Ad Unit was entered for Android"); },
            "No Rewarded Video Ad Unit entered. Rewarded Video ads will not launch."))
        return;
    Sdks::AdMediation().LoadRewardedAd(rewardedVideoAdUnit);
    // Set once a load has been requested, not when an advert has arrived; that is why the
    // readiness checks also ask the service.
    initializedAds.Rewarded = true;
}

bool ZephtideAdvertisingManager::IsRewardedVideoAdReady() const {
    IAdMediationSdk& sdk = Sdks::AdMediation();
    return sdk.IsInitialized() && initializedAds.Rewarded && sdk.IsRewardedAdReady(rewardedVideoAdUnit);
}

void ZephtideAdvertisingManager::ShowRewardedVideoAd(RewardedVideoAdType type) {
    IAdMediationSdk& sdk = Sdks::AdMediation();
    if (!initializedAds.Rewarded || !sdk.IsRewardedAdReady(rewardedVideoAdUnit)) return;
    sdk.ShowRewardedAd(rewardedVideoAdUnit);
    auto pending =
        std::find_if(rewards.begin(), rewards.end(), [type](const auto& entry) { return entry.first == type; });
    // A type without an entry in the table is shown all the same but leaves no mark.
    if (pending != rewards.end()) pending->second = true;
}

void ZephtideAdvertisingManager::GrantReward() {
    auto pending = std::find_if(rewards.begin(), rewards.end(), [](const auto& entry) { return entry.second; });
    // The service's notification is not used to find the purpose: the first marked entry in table
    // order wins, and with none marked the reward counts as ExtraCoins.
    RewardedVideoAdType purpose = pending == rewards.end() ? RewardedVideoAdType::ExtraCoins : pending->first;
    if (RewardedVideoAdReward().HasHandlers())
        RewardedVideoAdReward().Raise(purpose);
    else
        Error("Rewarded video ad reward is not being granted to the player since no one is listening to the event");
    // Cleared even when nobody was listening, so this mark does not decide the purpose of a later
    // reward.
    for (auto& entry : rewards)
        if (entry.first == purpose) entry.second = false;
}

} // namespace hog
