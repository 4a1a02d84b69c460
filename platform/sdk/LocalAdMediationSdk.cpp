#include "platform/sdk/LocalAdMediationSdk.h"

namespace hog {

int LocalAdMediationSdk::AddSdkInitializedListener(std::function<void(const AdMediationConfiguration&)> listener) {
    int id = nextId++;
    listeners.emplace(id, std::move(listener));
    return id;
}

void LocalAdMediationSdk::Initialize(const std::string& userId) {
    if (initialized) return;
    initialized = true;
    user = userId;
    AdMediationConfiguration configuration;
    configuration.ConsentDialogState = ConsentState::NotApplies;
    auto current = listeners;
    for (auto& [id, listener] : current) listener(configuration);
}

} // namespace hog
