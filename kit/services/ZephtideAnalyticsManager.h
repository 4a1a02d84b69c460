#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/routines/Routine.h"

#include <climits>
#include <optional>
#include <string>

namespace hog {

// The one way the game reports analytics and reads remote configuration. Every report
// goes to both analytics services, the first one first. The reporting operations are
// static and work whether or not a manager component exists; the component, which keeps
// its object across scene loads, starts the service and raises OnRemoteConfigsReady once
// configuration holds content.
class ZephtideAnalyticsManager : public Component {
    HOG_COMPONENT(ZephtideAnalyticsManager)
public:
    // Completion value meaning "no completion figure".
    static constexpr int NoCompletion = INT_MIN;

    static bool IsRemoteConfigsReady();
    static std::string GetRemoteConfigsContentAsString();
    static std::optional<std::string> GetRemoteConfigsValueAsString(const std::string& id);

    static void StartLevel(int level);
    static void FinishLevel(int level, int completion);
    static void FailLevel(int level, int completion);
    static void GenericProgression(const std::string& p0, const std::string& p1, const std::optional<std::string>& p2);
    static void CustomTrackingEvent(const std::string& id, float value);

    static Event<>& OnRemoteConfigsReady();
    static Event<>& OnRemoteConfigsUpdated();

    void OnCreate() override;
    void OnQuit() override;
    void OnDestroy() override;
    void VisitState(StateVisitor& visitor) const override;

    // What the operating system's tracking-authorisation answer does on platforms that
    // ask for it: any answer starts the service.
    void OnTrackingAuthorization(int status);

    struct Statics {
        Event<> RemoteConfigsReady;
        Event<> RemoteConfigsUpdated;
    };

private:
    Routine WaitForReady();
    void RemoteConfigUpdated();

    bool readyCallback = false;
    int updateListenerId = 0;
};

} // namespace hog
