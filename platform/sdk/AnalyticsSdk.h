#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace hog {

enum class ProgressionStatus { Start, Complete, Fail };

// The analytics service: progression and design events, remote configuration.
class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;
    virtual void Initialize() = 0;
    virtual void AddProgressionEvent(ProgressionStatus status, const std::vector<std::string>& parts,
                                     std::optional<int> score) = 0;
    virtual void AddDesignEvent(const std::string& eventId, float value) = 0;
    virtual bool IsRemoteConfigsReady() = 0;
    // The whole configuration as JSON text; nullopt before any has been read.
    virtual std::optional<std::string> GetRemoteConfigsContentAsString() = 0;
    virtual std::optional<std::string> GetRemoteConfigsValueAsString(const std::string& key) = 0;
    // Called each time the remote configuration changes. Returns an id for removal.
    virtual int AddRemoteConfigsUpdatedListener(std::function<void()> listener) = 0;
    virtual void RemoveRemoteConfigsUpdatedListener(int id) = 0;
    virtual void SetCustomId(const std::string& id) = 0;
    virtual void SetEnabledEventSubmission(bool enabled) = 0;
    // Reports every advert impression the ad-mediation service pays for, with its revenue.
    virtual void StartAdImpressionListener() = 0;
};

using AnalyticsValue = std::variant<int, double, std::string>;
using AnalyticsProperties = std::map<std::string, std::optional<AnalyticsValue>>;

// The second analytics service: named events with a property bag, and flush.
class ISecondAnalyticsSdk {
public:
    virtual ~ISecondAnalyticsSdk() = default;
    virtual void Track(const std::string& eventName, const AnalyticsProperties& properties) = 0;
    virtual void Flush() = 0;
};

} // namespace hog
