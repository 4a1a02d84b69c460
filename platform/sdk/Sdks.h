/*
 * Gives the game one access point for its outside services. The getters return references to
 * objects owned by State, valid until Install replaces that service or the state is destroyed.
 */
#pragma once

#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/NotificationsSdk.h"
#include "platform/sdk/OverlayLibrary.h"
#include "platform/sdk/StoreReview.h"

#include <memory>

namespace hog {

// The outside services of this run. Each is the local implementation unless a host or a
// test installs another (a recording fake) before first use.
class Sdks {
public:
    static IAnalyticsSdk& Analytics();
    static ISecondAnalyticsSdk& SecondAnalytics();
    static IAdMediationSdk& AdMediation();
    static IOverlayLibrary& Overlay();
    static IStoreReview& StoreReview();
    static IAttributionSdk& Attribution();
    static INotificationsSdk& Notifications();

    // The pointer type picks the overload: a unique_ptr to a class derived from IAnalyticsSdk
    // converts only to this one. A bare nullptr would fit them all and not compile.
    static void Install(std::unique_ptr<IAnalyticsSdk> sdk);
    static void Install(std::unique_ptr<ISecondAnalyticsSdk> sdk);
    static void Install(std::unique_ptr<IAdMediationSdk> sdk);
    static void Install(std::unique_ptr<IOverlayLibrary> library);
    static void Install(std::unique_ptr<IStoreReview> review);
    static void Install(std::unique_ptr<IAttributionSdk> sdk);
    static void Install(std::unique_ptr<INotificationsSdk> sdk);

    // Owns the services. A null pointer means not created yet.
    struct State {
        // The class is only declared here. A shared_ptr takes its deleter along from where it was
        // created, so State can be destroyed without the full definition.
        std::shared_ptr<class AnalyticsJournal> Journal;
        std::unique_ptr<IAnalyticsSdk> Analytics;
        std::unique_ptr<ISecondAnalyticsSdk> SecondAnalytics;
        std::unique_ptr<IAdMediationSdk> AdMediation;
        std::unique_ptr<IOverlayLibrary> Overlay;
        std::unique_ptr<IStoreReview> StoreReview;
        std::unique_ptr<IAttributionSdk> Attribution;
        std::unique_ptr<INotificationsSdk> Notifications;
    };
};

} // namespace hog
