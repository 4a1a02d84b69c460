#pragma once

#include "platform/sdk/Sdks.h"
#include "platform/sdk/local/LocalAttributionSdk.h"
#include "testing/RecordingAdMediationSdk.h"
#include "testing/RecordingAnalyticsSdk.h"

#include <memory>

namespace hog::test {

// The outside services the advertising code talks to, as recording fakes installed in
// the running engine: the ad-mediation service, analytics and attribution.
struct AdFakes {
    RecordingAdMediationSdk* Mediation = nullptr;
    RecordingAnalyticsSdk* Analytics = nullptr;
    LocalAttributionSdk* Attribution = nullptr;

    static AdFakes Install() {
        AdFakes fakes;
        auto mediation = std::make_unique<RecordingAdMediationSdk>();
        auto analytics = std::make_unique<RecordingAnalyticsSdk>();
        auto attribution = std::make_unique<LocalAttributionSdk>();
        fakes.Mediation = mediation.get();
        fakes.Analytics = analytics.get();
        fakes.Attribution = attribution.get();
        Sdks::Install(std::move(mediation));
        Sdks::Install(std::move(analytics));
        Sdks::Install(std::make_unique<RecordingSecondAnalyticsSdk>());
        Sdks::Install(std::move(attribution));
        return fakes;
    }
};

} // namespace hog::test
