#pragma once

#include "platform/sdk/Sdks.h"
#include "testing/RecordingAnalyticsSdk.h"

#include <memory>

namespace hog::test {

// Both analytics services replaced by recorders, which stay owned by Sdks.
struct RecordingAnalytics {
    RecordingAnalyticsSdk* First;
    RecordingSecondAnalyticsSdk* Second;
};

inline RecordingAnalytics InstallRecordingAnalytics() {
    auto first = std::make_unique<RecordingAnalyticsSdk>();
    auto second = std::make_unique<RecordingSecondAnalyticsSdk>();
    RecordingAnalytics installed{first.get(), second.get()};
    Sdks::Install(std::move(first));
    Sdks::Install(std::move(second));
    return installed;
}

} // namespace hog::test
