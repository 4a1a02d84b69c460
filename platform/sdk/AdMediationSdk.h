#pragma once

#include <functional>
#include <string>

namespace hog {

enum class ConsentState { Unknown, Applies, NotApplies };

// What the ad-mediation service reports once it has started.
struct AdMediationConfiguration {
    ConsentState ConsentDialogState = ConsentState::NotApplies;
};

// The ad-mediation service, as far as the game's start needs it; adverts themselves
// come with the simulated ad network.
class IAdMediationSdk {
public:
    virtual ~IAdMediationSdk() = default;
    // Listeners added after initialisation are not called for it.
    virtual int AddSdkInitializedListener(std::function<void(const AdMediationConfiguration&)> listener) = 0;
    virtual void RemoveSdkInitializedListener(int id) = 0;
    virtual void Initialize(const std::string& userId) = 0;
    virtual bool IsInitialized() const = 0;
};

} // namespace hog
