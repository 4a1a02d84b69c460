#pragma once

#include "platform/sdk/AdMediationSdk.h"

#include <map>
#include <string>

namespace hog {

// Until the simulated ad network arrives: initialises at once, with consent rules not
// applying to this player.
class LocalAdMediationSdk final : public IAdMediationSdk {
public:
    int AddSdkInitializedListener(std::function<void(const AdMediationConfiguration&)> listener) override;
    void RemoveSdkInitializedListener(int id) override { listeners.erase(id); }
    void Initialize(const std::string& userId) override;
    bool IsInitialized() const override { return initialized; }

private:
    std::map<int, std::function<void(const AdMediationConfiguration&)>> listeners;
    int nextId = 1;
    bool initialized = false;
    std::string user;
};

} // namespace hog
