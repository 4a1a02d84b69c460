/*
 * Writes analytics events to a journal as JSON fields and serves settings read from a local JSON
 * file. The event methods share the submission switch and the custom id, both read at the moment
 * of the event. Initialize makes the first read of the settings and, when an engine exists, hooks
 * in a poll. The poll re-reads the file when its write time changes and calls the listeners only
 * if the content differs too.
 */
#include "platform/sdk/local/LocalAnalyticsSdk.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/files/AtomicFile.h"
#include "platform/json/JsonLimits.h"
#include "platform/sdk/Sdks.h"
#include "platform/time/Time.h"

#include <fmt/format.h>

namespace hog {
namespace {

const char* StatusName(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
    }
    return "?";
}

} // namespace

LocalAnalyticsSdk::LocalAnalyticsSdk(std::shared_ptr<AnalyticsJournal> sharedJournal, std::filesystem::path configFile)
    : journal(std::move(sharedJournal)),
      remoteConfigFile(std::move(configFile)) {}

LocalAnalyticsSdk::~LocalAnalyticsSdk() {
    // The frame step holds a pointer to this object, so it must be removed before the object goes.
    // An id of 0 means none was added.
    if (frameStepId && Engine::HasCurrent()) Engine::Current().RemoveFrameStep(frameStepId);
}

void LocalAnalyticsSdk::Initialize() {
    if (initialized) return;
    initialized = true;
    // Read at once, so the settings count as ready when this returns, even if the file is missing.
    // This first read calls no listeners.
    ReadRemoteConfig();
    if (Engine::HasCurrent())
        frameStepId = Engine::Current().AddFrameStep(FramePhase::AfterRoutines, [this] {
            if (Time::RealTimeSinceStart() < nextPollAt) return;
            nextPollAt = Time::RealTimeSinceStart() + 1.0;
            PollRemoteConfig();
        });
}

void LocalAnalyticsSdk::AddProgressionEvent(ProgressionStatus status, const std::vector<std::string>& parts,
                                            std::optional<int> score) {
    // Events sent while submission is off are dropped, not kept for later.
    if (!submissionEnabled) return;
    nlohmann::ordered_json fields;
    fields["status"] = StatusName(status);
    fields["parts"] = parts;
    // Tests for presence, not value: a score of 0 is written, and only an absent one leaves the
    // key out.
    if (score) fields["score"] = *score;
    if (!customId.empty()) fields["user"] = customId;
    journal->Append("analytics", "progression", std::move(fields));
}

void LocalAnalyticsSdk::AddDesignEvent(const std::string& eventId, float value) {
    if (!submissionEnabled) return;
    nlohmann::ordered_json fields;
    fields["id"] = eventId;
    fields["value"] = value;
    if (!customId.empty()) fields["user"] = customId;
    journal->Append("analytics", "design", std::move(fields));
}

void LocalAnalyticsSdk::StartAdImpressionListener() {
    if (listeningToImpressions) return;
    listeningToImpressions = true;
    IAdMediationSdk& mediation = Sdks::AdMediation();
    auto record = [this, token = std::weak_ptr<bool>(alive)](const std::string& adUnitId, const AdInfo& info) {
        // The order of the test matters: submissionEnabled and all that follows are reached
        // through this, which is valid only while the token lives.
        if (token.expired() || !submissionEnabled) return;
        nlohmann::ordered_json fields;
        fields["adUnit"] = adUnitId;
        fields["format"] = info.AdFormat;
        fields["network"] = info.NetworkName;
        fields["revenue"] = info.Revenue;
        if (!customId.empty()) fields["user"] = customId;
        journal->Append("analytics", "ad-impression", std::move(fields));
    };
    // The casts to the common base give the braced list a single element type. Each format
    // receives its own copy of the handler.
    for (AdNotifications* format :
         {static_cast<AdNotifications*>(&mediation.Interstitials),
          static_cast<AdNotifications*>(&mediation.RewardedAds), &mediation.Banners, &mediation.MediumRectangles})
        format->RevenuePaid.Add(record);
}

std::optional<std::string> LocalAnalyticsSdk::GetRemoteConfigsContentAsString() {
    // Empty only before the first read; after it, a missing or broken file gives "{}".
    if (!configRead) return std::nullopt;
    return config.dump();
}

std::optional<std::string> LocalAnalyticsSdk::GetRemoteConfigsValueAsString(const std::string& key) {
    auto it = config.find(key);
    if (it == config.end()) return std::nullopt;
    // A string comes back bare, without JSON quotes; other values come back as JSON text, so 5
    // gives "5" and true gives "true".
    return it->is_string() ? it->get<std::string>() : it->dump();
}

int LocalAnalyticsSdk::AddRemoteConfigsUpdatedListener(std::function<void()> listener) {
    int id = nextListenerId++;
    listeners.emplace(id, std::move(listener));
    return id;
}

void LocalAnalyticsSdk::RemoveRemoteConfigsUpdatedListener(int id) { listeners.erase(id); }

void LocalAnalyticsSdk::SetCustomId(const std::string& id) { customId = id; }

void LocalAnalyticsSdk::PollRemoteConfig() {
    std::error_code error;
    auto written = std::filesystem::last_write_time(remoteConfigFile, error);
    std::optional<std::filesystem::file_time_type> now;
    if (!error) now = written;
    // A missing file counts as no time, so deleting or creating the file is a change, while a file
    // that stays missing is not.
    if (now == lastWrite) return;
    nlohmann::json before = config;
    ReadRemoteConfig();
    if (config == before) return;
    // Listeners may add or remove listeners while they run, so the loop walks a copy.
    auto current = listeners;
    for (auto& [id, listener] : current) listener();
}

void LocalAnalyticsSdk::ReadRemoteConfig() {
    configRead = true;
    // Emptied first, so each early return below leaves a valid empty object and no stale values.
    config = nlohmann::json::object();
    std::error_code error;
    // The time is taken before the text: a write that lands between the two leaves an older time
    // here, and the next poll reads again. Storing it even for a broken file keeps the same error
    // from being logged at each poll.
    auto written = std::filesystem::last_write_time(remoteConfigFile, error);
    lastWrite = error ? std::nullopt : std::optional(written);
    std::optional<std::string> text;
    try {
        text = ReadFileText(remoteConfigFile);
    } catch (const std::exception& e) {
        Log::Error(fmt::format("remote configuration {}: {}", remoteConfigFile.string(), e.what()));
        return;
    }
    if (!text) return;
    try {
        auto parsed = ParseBoundedJson<nlohmann::json>(*text);
        if (!parsed.is_object()) {
            Log::Error(fmt::format("remote configuration {}: not a JSON object; using an empty configuration",
                                   remoteConfigFile.string()));
            return;
        }
        config = std::move(parsed);
    } catch (const std::exception& e) {
        Log::Error(fmt::format("remote configuration {}: invalid JSON ({}); using an empty configuration",
                               remoteConfigFile.string(), e.what()));
    }
}

} // namespace hog
