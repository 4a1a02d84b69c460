/*
 * Simulates the start of an ad service: the constructor queues a frame step that removes itself
 * when it runs and then calls Initialize, giving callers time to add listeners first.
 */
#include "platform/sdk/LocalAdMediationSdk.h"

#include "platform/app/Application.h"
#include "platform/core/Engine.h"

namespace hog {

LocalAdMediationSdk::LocalAdMediationSdk() {
    frameStepId = Engine::Current().AddFrameStep(FramePhase::AfterRoutines, [this] {
        Engine::Current().RemoveFrameStep(frameStepId);
        frameStepId = 0;
        Initialize(Application::DeviceUniqueIdentifier());
    });
}

LocalAdMediationSdk::~LocalAdMediationSdk() {
    if (frameStepId && Engine::HasCurrent()) Engine::Current().RemoveFrameStep(frameStepId);
}

int LocalAdMediationSdk::AddSdkInitializedListener(std::function<void(const AdMediationConfiguration&)> listener) {
    int id = nextId++;
    listeners.emplace(id, std::move(listener));
    return id;
}

void LocalAdMediationSdk::Initialize(const std::string& userId) {
    // The first call wins, so listeners are notified at most once.
    if (initialized) return;
    initialized = true;
    user = userId;
    AdMediationConfiguration configuration;
    configuration.ConsentDialogState = ConsentState::NotApplies;
    // Iterating a copy lets a listener add or remove listeners without invalidating the loop.
    auto current = listeners;
    for (auto& [id, listener] : current) listener(configuration);
}

} // namespace hog
