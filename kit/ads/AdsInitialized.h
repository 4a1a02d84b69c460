#pragma once

namespace hog {

// Which advert kinds the mediation manager has initialised.
struct AdsInitialized {
    bool Banner = false;
    bool Interstitial = false;
    bool Rewarded = false;
};

} // namespace hog
