#pragma once

#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/NotificationsSdk.h"

#include <memory>

namespace hog {

// The outside services of this run. Each is the local implementation unless a host or a
// test installs another (a recording fake) before first use.
class Sdks {
public:
    static IAnalyticsSdk& Analytics();
    static ISecondAnalyticsSdk& SecondAnalytics();
    static IAdMediationSdk& AdMediation();
    static INotificationsSdk& Notifications();

    static void Install(std::unique_ptr<IAnalyticsSdk> sdk);
    static void Install(std::unique_ptr<ISecondAnalyticsSdk> sdk);
    static void Install(std::unique_ptr<IAdMediationSdk> sdk);
    static void Install(std::unique_ptr<INotificationsSdk> sdk);

    struct State {
        std::shared_ptr<class AnalyticsJournal> Journal;
        std::unique_ptr<IAnalyticsSdk> Analytics;
        std::unique_ptr<ISecondAnalyticsSdk> SecondAnalytics;
        std::unique_ptr<IAdMediationSdk> AdMediation;
        std::unique_ptr<INotificationsSdk> Notifications;
    };
};

} // namespace hog
