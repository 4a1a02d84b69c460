/*
 * Replaces both analytics services with recorders that append one Call per command to a public
 * list, in the order the commands arrive. The first also answers remote configuration queries from
 * RemoteContent, RemoteValues and Ready, without recording them. Those three are independent of
 * each other and of the update notification, so a test sets the values it needs and then calls
 * RaiseRemoteConfigsUpdated to run the listeners.
 */
#pragma once

#include "platform/sdk/AnalyticsSdk.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace hog {

// Test doubles of the analytics services: every call is recorded in order; the remote
// configuration is whatever the test sets.
class RecordingAnalyticsSdk final : public IAnalyticsSdk {
public:
    struct Call {
        // "initialize", "progression", "design", "custom-id", "submission", "ad-impressions"
        std::string Kind;
        ProgressionStatus Status = ProgressionStatus::Start;
        std::vector<std::string> Parts;
        std::optional<int> Score;
        std::string Id;
        float Value = 0;
        bool Enabled = false;
    };

    std::vector<Call> Calls;
    // Empty optional means there is no content at all, which callers can tell apart from an empty
    // string.
    std::optional<std::string> RemoteContent;
    std::map<std::string, std::string> RemoteValues;
    bool Ready = false;

    void Initialize() override { Calls.push_back({"initialize"}); }
    void AddProgressionEvent(ProgressionStatus status, const std::vector<std::string>& parts,
                             std::optional<int> score) override {
        // Only the kind is given here; Id, Value and Enabled keep their defaults in a progression
        // call.
        Call call{"progression"};
        call.Status = status;
        call.Parts = parts;
        call.Score = score;
        Calls.push_back(call);
    }
    void AddDesignEvent(const std::string& eventId, float value) override {
        Call call{"design"};
        call.Id = eventId;
        call.Value = value;
        Calls.push_back(call);
    }
    bool IsRemoteConfigsReady() override { return Ready; }
    std::optional<std::string> GetRemoteConfigsContentAsString() override { return RemoteContent; }
    std::optional<std::string> GetRemoteConfigsValueAsString(const std::string& key) override {
        auto it = RemoteValues.find(key);
        // A key the test did not set gives nullopt, while one set to an empty string gives that
        // empty string.
        if (it == RemoteValues.end()) return std::nullopt;
        return it->second;
    }
    int AddRemoteConfigsUpdatedListener(std::function<void()> listener) override {
        // Ids count up from 1 without reuse, so a stale id cannot remove a later listener.
        listeners[nextId] = std::move(listener);
        return nextId++;
    }
    void RemoveRemoteConfigsUpdatedListener(int id) override { listeners.erase(id); }
    void SetCustomId(const std::string& id) override {
        Call call{"custom-id"};
        call.Id = id;
        Calls.push_back(call);
    }
    void SetEnabledEventSubmission(bool enabled) override {
        Call call{"submission"};
        call.Enabled = enabled;
        Calls.push_back(call);
    }

    void StartAdImpressionListener() override { Calls.push_back({"ad-impressions"}); }

    // Raises the update notification, as the service does when the configuration changes.
    void RaiseRemoteConfigsUpdated() {
        // The copy keeps the loop valid when a listener unsubscribes itself or subscribes another
        // while being called.
        auto current = listeners;
        for (auto& [id, listener] : current) listener();
    }
    size_t ListenerCount() const { return listeners.size(); }

private:
    std::map<int, std::function<void()>> listeners;
    int nextId = 1;
};

// Keeps its own list, so the order of calls between the two services is not recorded.
class RecordingSecondAnalyticsSdk final : public ISecondAnalyticsSdk {
public:
    struct Call {
        std::string Kind; // "track" or "flush"
        std::string EventName;
        AnalyticsProperties Properties;
    };
    std::vector<Call> Calls;

    void Track(const std::string& eventName, const AnalyticsProperties& properties) override {
        Calls.push_back({"track", eventName, properties});
    }
    void Flush() override { Calls.push_back({"flush", {}, {}}); }
};

} // namespace hog
