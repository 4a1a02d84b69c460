/*
 * Hands out the game's service interfaces, creating a local implementation the first time one is
 * asked for and returning the same object afterwards. The instances live in a State held by the
 * current engine, so an engine must exist before any call here. Install puts another
 * implementation in the same slot, and the accessors then find it filled and create nothing.
 */
#include "platform/sdk/Sdks.h"

#include "platform/core/Engine.h"
#include "platform/sdk/local/LocalAdMediationSdk.h"
#include "platform/sdk/local/LocalAnalyticsSdk.h"
#include "platform/sdk/local/LocalAttributionSdk.h"
#include "platform/sdk/local/LocalNotificationsSdk.h"
#include "platform/sdk/local/LocalOverlayLibrary.h"
#include "platform/sdk/local/LocalSecondAnalyticsSdk.h"
#include "platform/sdk/local/LocalStoreReview.h"
#include "platform/settings/KitSettings.h"

namespace hog {
namespace {

Sdks::State& SdksState() { return Engine::Current().Statics<Sdks::State>(); }

// Shared by both local analytics services, so their records go through one journal object to
// analytics.jsonl. It is made only when one of them is first created, and shared ownership keeps
// it alive as long as either holds it.
std::shared_ptr<AnalyticsJournal> Journal() {
    auto& state = SdksState();
    if (!state.Journal)
        state.Journal = std::make_shared<AnalyticsJournal>(Engine::Current().DataDirectory() / "analytics.jsonl");
    return state.Journal;
}

} // namespace

IAnalyticsSdk& Sdks::Analytics() {
    auto& state = SdksState();
    if (!state.Analytics)
        state.Analytics =
            std::make_unique<LocalAnalyticsSdk>(Journal(), Engine::Current().DataDirectory() / "remote-config.json");
    return *state.Analytics;
}

ISecondAnalyticsSdk& Sdks::SecondAnalytics() {
    auto& state = SdksState();
    if (!state.SecondAnalytics) state.SecondAnalytics = std::make_unique<LocalSecondAnalyticsSdk>(Journal());
    return *state.SecondAnalytics;
}

// The SimulatedAdNetwork settings are read only when the local service is created; later calls do
// not look at them again.
IAdMediationSdk& Sdks::AdMediation() {
    auto& state = SdksState();
    if (!state.AdMediation)
        state.AdMediation = std::make_unique<LocalAdMediationSdk>(
            SimulatedAdNetworkSettings::FromJson(KitSettings::Section("SimulatedAdNetwork")),
            Engine::Current().DataDirectory() / "ad-network-consent.json");
    return *state.AdMediation;
}

IOverlayLibrary& Sdks::Overlay() {
    auto& state = SdksState();
    if (!state.Overlay) state.Overlay = std::make_unique<LocalOverlayLibrary>();
    return *state.Overlay;
}

IStoreReview& Sdks::StoreReview() {
    auto& state = SdksState();
    if (!state.StoreReview) state.StoreReview = std::make_unique<LocalStoreReview>();
    return *state.StoreReview;
}

IAttributionSdk& Sdks::Attribution() {
    auto& state = SdksState();
    if (!state.Attribution) state.Attribution = std::make_unique<LocalAttributionSdk>();
    return *state.Attribution;
}

INotificationsSdk& Sdks::Notifications() {
    auto& state = SdksState();
    if (!state.Notifications)
        state.Notifications = std::make_unique<LocalNotificationsSdk>(Engine::Current().DataDirectory() /
                                                                      LocalNotificationsSdk::FileName);
    return *state.Notifications;
}

// Assigning destroys the previous implementation, so references obtained earlier from the accessor
// dangle; install before the service is first used. Installing null empties the slot, and the next
// access creates the local implementation again. The same holds for the overloads below.
void Sdks::Install(std::unique_ptr<IAnalyticsSdk> sdk) { SdksState().Analytics = std::move(sdk); }
void Sdks::Install(std::unique_ptr<ISecondAnalyticsSdk> sdk) { SdksState().SecondAnalytics = std::move(sdk); }
void Sdks::Install(std::unique_ptr<IAdMediationSdk> sdk) { SdksState().AdMediation = std::move(sdk); }
void Sdks::Install(std::unique_ptr<IOverlayLibrary> library) { SdksState().Overlay = std::move(library); }
void Sdks::Install(std::unique_ptr<IStoreReview> review) { SdksState().StoreReview = std::move(review); }
void Sdks::Install(std::unique_ptr<IAttributionSdk> sdk) { SdksState().Attribution = std::move(sdk); }
void Sdks::Install(std::unique_ptr<INotificationsSdk> sdk) { SdksState().Notifications = std::move(sdk); }

} // namespace hog
