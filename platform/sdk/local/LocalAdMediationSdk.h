#pragma once

#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/local/AdOverlay.h"
#include "platform/sdk/local/SimulatedAdNetworkSettings.h"

#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace hog {

// The simulated ad network, so that the desktop game shows adverts the way a phone
// does. It initialises a while after it is asked to, loads adverts with the fill rate
// and latency of its settings, draws full-screen adverts and the banner over the game
// (AdOverlay) and reports every step as the real service would. A full-screen advert
// plays for its length; headless it then closes by itself, in a window the player
// closes it (a rewarded video may be closed sooner, for no reward). The game is not paused meanwhile. Time is the
// engine's unscaled time, so a paused game's adverts still count down. The user's consent is kept in a file of the data
// directory.
class LocalAdMediationSdk final : public IAdMediationSdk {
public:
    static constexpr float BannerHeightDp = 50;

    LocalAdMediationSdk(SimulatedAdNetworkSettings settings, std::filesystem::path consentFile);
    ~LocalAdMediationSdk() override;

    int AddSdkInitializedListener(std::function<void(const AdMediationConfiguration&)> listener) override;
    void RemoveSdkInitializedListener(int id) override { listeners.erase(id); }
    void SetSdkKey(const std::string& key) override { sdkKey = key; }
    void SetUserId(const std::string& id) override { userId = id; }
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized; }
    void ShowMediationDebugger() override;

    bool HasUserConsent() const override { return consent; }
    void SetHasUserConsent(bool consented) override;

    void LoadInterstitial(const std::string& adUnitId) override { Load(interstitials, adUnitId, "INTER"); }
    bool IsInterstitialReady(const std::string& adUnitId) const override { return IsReady(interstitials, adUnitId); }
    void ShowInterstitial(const std::string& adUnitId) override;

    void LoadRewardedAd(const std::string& adUnitId) override { Load(rewarded, adUnitId, "REWARDED"); }
    bool IsRewardedAdReady(const std::string& adUnitId) const override { return IsReady(rewarded, adUnitId); }
    void ShowRewardedAd(const std::string& adUnitId) override;

    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, Color color) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    Rect GetBannerLayout(const std::string& adUnitId) const override;

    const std::string& UserId() const { return userId; }
    bool IsShowingFullscreenAd() const { return showing.has_value(); }
    // Closes the full-screen advert as the player's tap on its close button does: an
    // interstitial once its length has played, a rewarded video at any time, without its
    // reward before the end.
    void CloseFullscreenAd();
    const AdOverlay& Overlay() const { return overlay; }

private:
    enum class UnitState { Idle, Loading, Ready };
    struct Unit {
        UnitState State = UnitState::Idle;
    };
    struct Banner {
        bool Loading = false;
        bool Loaded = false;
        bool Wanted = false;
        Color Background;
        BannerPosition Position = BannerPosition::BottomCenter;
    };
    struct Showing {
        FullscreenAdKind Kind;
        AdInfo Info;
        double EndsAt = 0;
        bool Rewarded = false;
    };
    struct Timer {
        double Due;
        std::function<void()> Action;
    };

    void After(double seconds, std::function<void()> action);
    void Tick();
    double Now() const;
    AdInfo Info(const std::string& adUnitId, const std::string& format);
    bool Fills();

    void Load(std::map<std::string, Unit>& units, const std::string& adUnitId, const std::string& format);
    static bool IsReady(const std::map<std::string, Unit>& units, const std::string& adUnitId);
    // False, with the display-failed notification sent, when the advert cannot show.
    bool CanShow(std::map<std::string, Unit>& units, const std::string& adUnitId, const std::string& format,
                 FullscreenAdNotifications& notifications);
    void BeginShowing(FullscreenAdKind kind, const std::string& adUnitId, const std::string& format,
                      FullscreenAdNotifications& notifications);
    void LoadBanner(const std::string& adUnitId);
    void UpdateBannerView();

    void ReadConsent();

    SimulatedAdNetworkSettings settings;
    std::filesystem::path consentFile;
    std::mt19937 random;
    std::map<int, std::function<void(const AdMediationConfiguration&)>> listeners;
    int nextListenerId = 1;
    std::string sdkKey;
    std::string userId;
    bool initializing = false;
    bool initialized = false;
    bool consent = false;
    std::map<std::string, Unit> interstitials;
    std::map<std::string, Unit> rewarded;
    std::map<std::string, Banner> banners;
    std::optional<Showing> showing;
    std::vector<Timer> timers;
    AdOverlay overlay;
    int frameStepId = 0;
};

} // namespace hog
