/*
 * Times interstitials and drives the banner for one level, using the ads facade for every actual
 * request. Messages from the level's bus move a find counter and a timer, and each update advances
 * the timer and compares it with its limit. Either one reaching its limit asks for an interstitial
 * and resets both, as does a rewarded video being shown or finishing. The same update requests the
 * banner once and then keeps it in step with the no-ads flag.
 */
#include "game/ads/AdvertismentManager.h"

#include "game/ads/Advertisment.h"
#include "game/level/GameLevel.h"
#include "game/level/GameMessages.h"
#include "game/shell/App.h"
#include "platform/core/Container.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/StateVisitor.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace hog {

HOG_REGISTER_COMPONENT(AdvertismentManager)

void AdvertismentManager::Inject(Container& container) { gameLevel = container.TryResolve<GameLevel>(); }

void AdvertismentManager::OnStart() {
    // Without a level only the bus messages are lost; the timer, the banner and the rewarded-video
    // resets below still work.
    if (!gameLevel) {
        Log::Error("AdvertismentManager: no GameLevel in the level's container; finds and hint requests are not heard",
                   this);
    } else {
        MessageBus& bus = gameLevel->MessageBus();
        bus.Subscribe<GameMessages::RvRequest>(
            [](const GameMessages::RvRequest& message) { Advertisment::ShowRewardable(message.SuccessCallback); });
        bus.Subscribe<GameMessages::HiddenObjectFound>([this](const GameMessages::HiddenObjectFound&) {
            // The limit is the number of finds let through: with 3, finds one to three return here
            // and the fourth asks for an interstitial.
            if (++foundObjectsCounter <= foundObjectsBeforeInterstitials) return;
            Advertisment::ShowInterstitial();
            ResetCounters();
        });
        bus.Subscribe<GameMessages::MissedClick>([this](const GameMessages::MissedClick&) { timer += 0.5f; });
        bus.Subscribe<GameMessages::RegisterAdvBlocker>([this](const GameMessages::RegisterAdvBlocker& message) {
            RegisterBlocker(message.Blocker, message.BlockingState);
        });
    }
    // The facade's events outlive this component and the handlers capture it, so the ids are kept
    // for OnDestroy to remove them.
    rewardableShownHandler = Advertisment::OnRewardableShown().Add([this] { ResetCounters(); });
    rvFinishedHandler = Advertisment::OnRvFinished().Add([this] { ResetCounters(); });
}

void AdvertismentManager::RegisterBlocker(Object* blocker, bool blocking) {
    // A blocker is listed at most once, so repeated registrations need only one release, and
    // releasing an unknown one does nothing.
    auto found = std::find(blockers.begin(), blockers.end(), blocker);
    if (blocking && found == blockers.end()) blockers.push_back(blocker);
    if (!blocking && found != blockers.end()) blockers.erase(found);
}

void AdvertismentManager::ResetCounters() {
    foundObjectsCounter = 0;
    timer = 0;
}

void AdvertismentManager::OnUpdate() {
    if (!Advertisment::NoAdsModeEnabled() && App::Playtime() > Advertisment::MIN_PLAYTIME_FOR_ADS) {
        if (!isBannerRequested) {
            Advertisment::InitializeBannerAds();
            // Set whether or not a banner was created, so a refused request is not repeated by
            // this component.
            isBannerRequested = true;
        } else if (Advertisment::IsBannerInited() && !Advertisment::IsBannerShown()) {
            Advertisment::ShowBannerAd();
        }
    } else if (Advertisment::NoAdsModeEnabled() && Advertisment::IsBannerShown()) {
        Advertisment::HideBannerAd();
    }

    // While anything blocks, both counters restart each frame, so the full wait begins again once
    // the last blocker is gone.
    if (!blockers.empty()) ResetCounters();
    timer += Time::DeltaTime();
    if (timer >= timeBetweenInterstitials) {
        Advertisment::ShowInterstitial();
        // Resets even if the facade declined to show anything, so the next attempt waits a whole
        // interval.
        ResetCounters();
    }
}

void AdvertismentManager::OnDestroy() {
    Advertisment::OnRewardableShown().Remove(rewardableShownHandler);
    Advertisment::OnRvFinished().Remove(rvFinishedHandler);
}

void AdvertismentManager::VisitFields(FieldVisitor& visitor) {
    visitor.Field("timeBetweenInterstitials", timeBetweenInterstitials);
    visitor.Field("foundObjectsBeforeInterstitials", foundObjectsBeforeInterstitials);
}

void AdvertismentManager::VisitState(StateVisitor& visitor) const {
    visitor.State("foundObjectsCounter", foundObjectsCounter);
    visitor.State("timer", timer);
    visitor.State("blockers", blockers.size());
    visitor.State("isBannerRequested", isBannerRequested);
}

} // namespace hog
