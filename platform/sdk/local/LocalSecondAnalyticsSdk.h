#pragma once

#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/local/AnalyticsJournal.h"

#include <memory>

namespace hog {

// The second analytics service on this machine: named events with their properties go to
// the journal; Flush flushes it.
class LocalSecondAnalyticsSdk final : public ISecondAnalyticsSdk {
public:
    explicit LocalSecondAnalyticsSdk(std::shared_ptr<AnalyticsJournal> sharedJournal)
        : journal(std::move(sharedJournal)) {}
    void Track(const std::string& eventName, const AnalyticsProperties& properties) override;
    void Flush() override { journal->Flush(); }

private:
    std::shared_ptr<AnalyticsJournal> journal;
};

} // namespace hog
