/*
 * Creates the banner at the bottom centre of the screen and shows or hides it through the
 * mediation SDK. Creating and showing both stop when banner ads are not allowed, while hiding has
 * no such check, so a banner can still be taken down after the switch goes off.
 */
#include "kit/ads/ZephtideAdvertisingManager.h"

#include "platform/sdk/Sdks.h"

namespace hog {

void ZephtideAdvertisingManager::InitializeBannerAds() {
    if (!BannerAdsAllowed()) {
        Warning("Banner ads are switched off; no banner is created");
        return;
    }
    if (BannerAdUnitAndroid) initializedAds.Banner = true;
    if (!TakeAdUnit(
            BannerAdUnitAndroid, bannerAdUnit, [this] { Error("No Banner Ad Unit was entered for Android"); },
            "Banner Ad Unit is empty, Banner ads will not display"))
        return;
    IAdMediationSdk& sdk = Sdks::AdMediation();
    sdk.CreateBanner(bannerAdUnit, BannerPosition::BottomCenter);
    sdk.SetBannerBackgroundColor(bannerAdUnit, Color{1, 1, 1, 1});
    sdk.ShowBanner(bannerAdUnit);
    initializedAds.Banner = true;
}

void ZephtideAdvertisingManager::ShowBannerAd() {
    if (!BannerAdsAllowed()) return;
    Sdks::AdMediation().ShowBanner(bannerAdUnit);
}

void ZephtideAdvertisingManager::HideBannerAd() { Sdks::AdMediation().HideBanner(bannerAdUnit); }

// Unlike HideBannerAd, also raises BannerAdHidden, so that listeners learn of the change.
void ZephtideAdvertisingManager::TakeBannerOff() {
    Sdks::AdMediation().HideBanner(BannerAdUnitAndroid.value_or(""));
    BannerAdHidden().Raise();
}

} // namespace hog
