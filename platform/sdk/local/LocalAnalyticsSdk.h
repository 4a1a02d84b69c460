#pragma once

#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/local/AnalyticsJournal.h"

#include <filesystem>
#include <map>
#include <memory>

namespace hog {

// The analytics service on this machine: events go to the journal; remote configuration
// is the JSON object in a file of the data directory, re-read when that file changes.
class LocalAnalyticsSdk final : public IAnalyticsSdk {
public:
    LocalAnalyticsSdk(std::shared_ptr<AnalyticsJournal> journal, std::filesystem::path remoteConfigFile);
    ~LocalAnalyticsSdk() override;

    void Initialize() override;
    void AddProgressionEvent(ProgressionStatus status, const std::vector<std::string>& parts,
                             std::optional<int> score) override;
    void AddDesignEvent(const std::string& eventId, float value) override;
    bool IsRemoteConfigsReady() override { return configRead; }
    std::optional<std::string> GetRemoteConfigsContentAsString() override;
    std::optional<std::string> GetRemoteConfigsValueAsString(const std::string& key) override;
    int AddRemoteConfigsUpdatedListener(std::function<void()> listener) override;
    void RemoveRemoteConfigsUpdatedListener(int id) override;
    void SetCustomId(const std::string& id) override;
    void SetEnabledEventSubmission(bool enabled) override { submissionEnabled = enabled; }
    // Journals an "ad-impression" line for each revenue-paid notification of the ad
    // network, every format; a second call changes nothing.
    void StartAdImpressionListener() override;

    // Re-reads the configuration file if it changed since the last read; the engine
    // calls it once a second.
    void PollRemoteConfig();

private:
    void ReadRemoteConfig();

    std::shared_ptr<AnalyticsJournal> journal;
    std::filesystem::path remoteConfigFile;
    std::optional<std::filesystem::file_time_type> lastWrite;
    nlohmann::json config = nlohmann::json::object();
    bool configRead = false;
    bool initialized = false;
    bool submissionEnabled = true;
    std::string customId;
    std::map<int, std::function<void()>> listeners;
    int nextListenerId = 1;
    int frameStepId = 0;
    double nextPollAt = 0;
    bool listeningToImpressions = false;
    // The ad network may outlive this object; its handlers check this first.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace hog
