/*
 * Stands in for IAdMediationSdk: commands append a Call to Calls, while queries answer from public
 * fields that a test fills in and leave no record. A command does not change what the queries
 * answer, except SetHasUserConsent, which also stores its value; loading an ad, for instance, does
 * not make it ready. Initialisation takes two steps: InitializeSdk only records, and
 * RaiseSdkInitialized later sets the flag and runs the listeners on the calling thread. Nothing is
 * locked, so the object belongs to one thread at a time.
 */
#pragma once

#include "platform/sdk/AdMediationSdk.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace hog {

// Test double of the ad-mediation service: every call is recorded in order; readiness,
// consent and the banner layout are whatever the test sets, and the test raises the
// notifications itself (the public events of the interface, and RaiseSdkInitialized).
class RecordingAdMediationSdk final : public IAdMediationSdk {
public:
    struct Call {
        // "sdk-key", "user-id", "initialize", "debugger", "set-consent",
        // "load-interstitial", "show-interstitial", "load-rewarded", "show-rewarded",
        // "create-banner", "banner-color", "show-banner", "hide-banner"
        std::string Kind;
        std::string Text;
        bool Flag = false;
        BannerPosition Position = BannerPosition::BottomCenter;
        Color Background;
        // Compares every member, so an expected Call must also match in those its kind leaves at
        // their defaults.
        bool operator==(const Call&) const = default;
    };

    std::vector<Call> Calls;
    std::set<std::string> ReadyInterstitials;
    std::set<std::string> ReadyRewarded;
    std::map<std::string, Rect> BannerLayouts;
    bool Consent = false;
    bool Initialized = false;

    int AddSdkInitializedListener(std::function<void(const AdMediationConfiguration&)> listener) override {
        // Ids start at 1 and only grow, so a removed listener's id is not handed out again, and
        // the map's order is the order of registration.
        listeners[nextId] = std::move(listener);
        return nextId++;
    }
    // An id that is unknown or already removed is ignored.
    void RemoveSdkInitializedListener(int id) override { listeners.erase(id); }
    void SetSdkKey(const std::string& sdkKey) override { Record("sdk-key", sdkKey); }
    void SetUserId(const std::string& userId) override { Record("user-id", userId); }
    void InitializeSdk() override { Record("initialize"); }
    bool IsInitialized() const override { return Initialized; }
    void ShowMediationDebugger() override { Record("debugger"); }

    bool HasUserConsent() const override { return Consent; }
    void SetHasUserConsent(bool consented) override {
        Consent = consented;
        // Members not set here keep their defaults, so Text stays empty for this kind.
        Call call{"set-consent"};
        call.Flag = consented;
        Calls.push_back(call);
    }

    void LoadInterstitial(const std::string& adUnitId) override { Record("load-interstitial", adUnitId); }
    bool IsInterstitialReady(const std::string& adUnitId) const override {
        return ReadyInterstitials.contains(adUnitId);
    }
    void ShowInterstitial(const std::string& adUnitId) override { Record("show-interstitial", adUnitId); }

    void LoadRewardedAd(const std::string& adUnitId) override { Record("load-rewarded", adUnitId); }
    bool IsRewardedAdReady(const std::string& adUnitId) const override { return ReadyRewarded.contains(adUnitId); }
    void ShowRewardedAd(const std::string& adUnitId) override { Record("show-rewarded", adUnitId); }

    void CreateBanner(const std::string& adUnitId, BannerPosition position) override {
        Call call{"create-banner", adUnitId};
        call.Position = position;
        Calls.push_back(call);
    }
    void SetBannerBackgroundColor(const std::string& adUnitId, Color color) override {
        Call call{"banner-color", adUnitId};
        call.Background = color;
        Calls.push_back(call);
    }
    void ShowBanner(const std::string& adUnitId) override { Record("show-banner", adUnitId); }
    void HideBanner(const std::string& adUnitId) override { Record("hide-banner", adUnitId); }
    Rect GetBannerLayout(const std::string& adUnitId) const override {
        auto it = BannerLayouts.find(adUnitId);
        // An ad unit without a layout set by the test gets a default Rect rather than an error.
        return it == BannerLayouts.end() ? Rect{} : it->second;
    }

    // Reports the service initialised, as it does some time after InitializeSdk.
    void RaiseSdkInitialized(AdMediationConfiguration configuration = {}) {
        // Set before the listeners run, so one that asks IsInitialized already sees true.
        Initialized = true;
        // Iterating over a copy lets a listener add or remove listeners without invalidating the
        // loop. One removed during the round is still called in it, and one added waits for the
        // next raise.
        auto current = listeners;
        for (auto& [id, listener] : current) listener(configuration);
    }
    size_t ListenerCount() const { return listeners.size(); }

    // The calls of one kind, in order.
    std::vector<Call> CallsOf(const std::string& kind) const {
        std::vector<Call> found;
        for (const Call& call : Calls)
            if (call.Kind == kind) found.push_back(call);
        return found;
    }

private:
    // Fills only the first two members of Call; kinds with a flag, position or colour build their
    // Call themselves.
    void Record(std::string kind, std::string text = {}) { Calls.push_back({std::move(kind), std::move(text)}); }

    std::map<int, std::function<void(const AdMediationConfiguration&)>> listeners;
    int nextId = 1;
};

} // namespace hog
