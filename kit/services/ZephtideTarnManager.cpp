/*
 * Starts the overlay after a delay and carries its events over to the main thread. The handler
 * subscribed in Initialize just queues an action under a lock, and OnUpdate later takes the queue
 * and runs it. The queue is created in OnAwake and must exist before Initialize, whose handler
 * captures it.
 */
#include "kit/services/ZephtideTarnManager.h"

#include "kit/services/ZephtideAnalyticsManager.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneAction.h"
#include "platform/scene/StateVisitor.h"

namespace hog {

HOG_REGISTER_COMPONENT(ZephtideTarnManager)
HOG_REGISTER_OPERATION(ZephtideTarnManager, Initialize)
HOG_REGISTER_OPERATION(ZephtideTarnManager, Disable)

void ZephtideTarnManager::OnAwake() {
    StartRoutine(DelayInitialize());
    callbacks = std::make_shared<Callbacks>();
}

Routine ZephtideTarnManager::DelayInitialize() {
    co_await Seconds{StartDelaySeconds};
    // The flag is read after the wait, so a Disable during the first five seconds prevents this
    // launch.
    if (InitializeByDefault) Initialize();
}

void ZephtideTarnManager::Initialize() {
    Tarn::SetOverlaySide(overlaySide);
    Tarn::SetOverlayTopPadding(overlayPadding);
    // The handler captures the shared queue and not the manager, so a late event never touches a
    // destroyed object.
    Tarn::SubscribeToEvents([queue = callbacks](const std::string& eventName) {
        std::lock_guard lock(queue->Mutex);
        queue->Actions.push_back(
            [eventName] { ZephtideAnalyticsManager::GenericProgression("Tarn", eventName, std::nullopt); });
    });
    launch = Tarn::Launch();
    Engine::Current().KeepAcrossLoads(GetGameObject());
}

void ZephtideTarnManager::Disable() {
    InitializeByDefault = false;
    Tarn::Close();
}

void ZephtideTarnManager::OnUpdate() {
    if (!callbacks) return;
    std::deque<std::function<void()>> due;
    {
        std::lock_guard lock(callbacks->Mutex);
        // Swapping keeps the lock short and runs the actions outside it; an action that led to a
        // new event would otherwise block on the mutex its own thread holds.
        due.swap(callbacks->Actions);
    }
    for (auto& action : due) action();
}

void ZephtideTarnManager::VisitFields(FieldVisitor& visitor) {
    Singleton::VisitFields(visitor);
    visitor.Field("overlaySide", overlaySide);
    visitor.Field("overlayPadding", overlayPadding);
    visitor.Field("InitializeByDefault", InitializeByDefault);
}

void ZephtideTarnManager::VisitState(StateVisitor& visitor) const {
    visitor.State("launched", launch != nullptr);
    auto result = launch ? launch->Result() : std::nullopt;
    visitor.State("launchResult", result ? (*result ? "success" : "failure") : "none");
}

} // namespace hog
