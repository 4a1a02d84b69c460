/*
 * Passes game events on to two analytics services and announces when remote configuration arrives.
 * The static reporting calls go straight to the services, and the events live in the engine's
 * statics, so neither needs a component. The component starts the first service, listens for
 * configuration updates and polls each frame until there is content. Level events flush the second
 * service at once; the other reports leave that to a later flush, at the latest the one in OnQuit.
 */
#include "kit/services/ZephtideAnalyticsManager.h"

#include "platform/core/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/StateVisitor.h"
#include "platform/sdk/Sdks.h"

namespace hog {

HOG_REGISTER_COMPONENT(ZephtideAnalyticsManager)

namespace {

ZephtideAnalyticsManager::Statics& ZephtideAnalyticsManagerStatics() {
    return Engine::Current().Statics<ZephtideAnalyticsManager::Statics>();
}

// Shared by FinishLevel and FailLevel, so that both services get matching data. Level 7 with
// completion 80 sends the part "7" with score 80 to the first, and Level 7 with Completion 80 to
// the second. With NoCompletion the score stays empty and the property is left out; a completion
// of 0 is a real figure and is sent.
void SendLevelEnd(ProgressionStatus status, const char* eventName, int level, int completion) {
    std::optional<int> score;
    AnalyticsProperties properties{{"Level", AnalyticsValue(level)}};
    if (completion != ZephtideAnalyticsManager::NoCompletion) {
        score = completion;
        properties["Completion"] = AnalyticsValue(completion);
    }
    Sdks::Analytics().AddProgressionEvent(status, {std::to_string(level)}, score);
    Sdks::SecondAnalytics().Track(eventName, properties);
    Sdks::SecondAnalytics().Flush();
}

} // namespace

bool ZephtideAnalyticsManager::IsRemoteConfigsReady() { return Sdks::Analytics().IsRemoteConfigsReady(); }

std::string ZephtideAnalyticsManager::GetRemoteConfigsContentAsString() {
    return Sdks::Analytics().GetRemoteConfigsContentAsString().value_or("");
}

std::optional<std::string> ZephtideAnalyticsManager::GetRemoteConfigsValueAsString(const std::string& id) {
    return Sdks::Analytics().GetRemoteConfigsValueAsString(id);
}

void ZephtideAnalyticsManager::StartLevel(int level) {
    Sdks::Analytics().AddProgressionEvent(ProgressionStatus::Start, {std::to_string(level)}, std::nullopt);
    Sdks::SecondAnalytics().Track("StartLevel", {{"Level", AnalyticsValue(level)}});
    Sdks::SecondAnalytics().Flush();
}

void ZephtideAnalyticsManager::FinishLevel(int level, int completion) {
    SendLevelEnd(ProgressionStatus::Complete, "FinishLevel", level, completion);
}

void ZephtideAnalyticsManager::FailLevel(int level, int completion) {
    SendLevelEnd(ProgressionStatus::Fail, "FailLevel", level, completion);
}

void ZephtideAnalyticsManager::GenericProgression(const std::string& p0, const std::string& p1,
                                                  const std::optional<std::string>& p2) {
    std::vector<std::string> parts{p0, p1};
    if (p2) parts.push_back(*p2);
    Sdks::Analytics().AddProgressionEvent(ProgressionStatus::Complete, parts, std::nullopt);
    // The two services see a missing p2 differently: the first gets a list of two parts, the
    // second still gets the "p2" key, without a value.
    AnalyticsProperties properties{{"p0", AnalyticsValue(p0)}, {"p1", AnalyticsValue(p1)}, {"p2", std::nullopt}};
    if (p2) properties["p2"] = AnalyticsValue(*p2);
    Sdks::SecondAnalytics().Track("GenericProgression", properties);
}

void ZephtideAnalyticsManager::CustomTrackingEvent(const std::string& id, float value) {
    Sdks::Analytics().AddDesignEvent(id, value);
    Sdks::SecondAnalytics().Track(id, {{"Data", AnalyticsValue(static_cast<double>(value))}});
}

// Handlers can be attached before any manager component exists, and the event outlives the
// component that raises it.
Event<>& ZephtideAnalyticsManager::OnRemoteConfigsReady() {
    return ZephtideAnalyticsManagerStatics().RemoteConfigsReady;
}
Event<>& ZephtideAnalyticsManager::OnRemoteConfigsUpdated() {
    return ZephtideAnalyticsManagerStatics().RemoteConfigsUpdated;
}

void ZephtideAnalyticsManager::OnCreate() {
    // The ready event and the flush at quit belong to the whole run, not to one scene.
    Engine::Current().KeepAcrossLoads(GetGameObject());
    // Only a desktop, headless or Android run comes here: none asks for tracking authorisation.
    Sdks::Analytics().Initialize();
    // The listener captures this, so OnDestroy must remove it before the component goes; the id is
    // kept for that.
    updateListenerId = Sdks::Analytics().AddRemoteConfigsUpdatedListener([this] { RemoteConfigUpdated(); });
    // Set before the routine starts, because WaitForReady raises nothing while it is false.
    readyCallback = true;
    StartRoutine(WaitForReady());
}

void ZephtideAnalyticsManager::OnTrackingAuthorization(int) { Sdks::Analytics().Initialize(); }

void ZephtideAnalyticsManager::RemoteConfigUpdated() { OnRemoteConfigsUpdated().Raise(); }

// Looks at the content once per frame, with no time limit, and ends after raising the event, so
// each start of the routine announces readiness at most once. Later changes are reported through
// OnRemoteConfigsUpdated instead.
Routine ZephtideAnalyticsManager::WaitForReady() {
    for (;;) {
        auto content = Sdks::Analytics().GetRemoteConfigsContentAsString();
        // An empty configuration renders as "{}"; real content is longer.
        if (readyCallback && content && content->size() >= 3) {
            // Cleared before raising, so the state already shows the wait as over while handlers
            // run.
            readyCallback = false;
            OnRemoteConfigsReady().Raise();
            co_return;
        }
        co_await NextFrame{};
    }
}

void ZephtideAnalyticsManager::OnQuit() { Sdks::SecondAnalytics().Flush(); }

void ZephtideAnalyticsManager::OnDestroy() {
    // The id is still 0 if OnCreate never registered a listener, and then there is nothing to
    // remove.
    if (updateListenerId) Sdks::Analytics().RemoveRemoteConfigsUpdatedListener(updateListenerId);
}

void ZephtideAnalyticsManager::VisitState(StateVisitor& visitor) const {
    visitor.State("readyCallback", readyCallback);
}

} // namespace hog
