#pragma once

#include "platform/sdk/AdMediationSdk.h"

#include <map>
#include <string>

namespace hog {

// Until the simulated ad network arrives: reports its initialisation on the first frame
// after it is made, as the real service answers some time after start, with consent
// rules not applying to this player.
class LocalAdMediationSdk final : public IAdMediationSdk {
public:
    LocalAdMediationSdk();
    ~LocalAdMediationSdk() override;
    int AddSdkInitializedListener(std::function<void(const AdMediationConfiguration&)> listener) override;
    void RemoveSdkInitializedListener(int id) override { listeners.erase(id); }
    void Initialize(const std::string& userId) override;
    bool IsInitialized() const override { return initialized; }

private:
    std::map<int, std::function<void(const AdMediationConfiguration&)>> listeners;
    int nextId = 1;
    bool initialized = false;
    std::string user;
    int frameStepId = 0;
};

} // namespace hog
