#pragma once

#include "platform/core/Component.h"

#include <vector>

namespace hog {

class GameLevel;
class Object;

// Decides in a level when the game asks for an interstitial and when the banner is
// created, shown or hidden. Finds bring the next interstitial closer, a missed tap
// brings it half a second closer, a running hint that covers the scene holds it back;
// hint requests for rewarded video pass through here to the ads facade.
class AdvertismentManager : public Component {
    HOG_COMPONENT(AdvertismentManager)
public:
    void Inject(Container& container) override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void VisitFields(FieldVisitor& visitor) override;
    void VisitState(StateVisitor& visitor) const override;

private:
    void ResetCounters();
    void RegisterBlocker(Object* blocker, bool blocking);

    GameLevel* gameLevel = nullptr;
    float timeBetweenInterstitials = 0;
    int foundObjectsBeforeInterstitials = 0;
    std::vector<Object*> blockers;
    int foundObjectsCounter = 0;
    float timer = 0;
    bool isBannerRequested = false;
    int rewardableShownHandler = 0;
    int rvFinishedHandler = 0;
};

} // namespace hog
