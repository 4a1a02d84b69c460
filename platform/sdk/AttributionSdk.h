#pragma once

#include <string>

namespace hog {

// Receives what the attribution service learnt about this install; each callback gets
// the service's text.
class IConversionDataListener {
public:
    virtual ~IConversionDataListener() = default;
    virtual void OnConversionDataReceived(const std::string& conversionData) = 0;
    virtual void OnConversionDataFailed(const std::string& error) = 0;
    virtual void OnAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void OnAppOpenAttributionFailed(const std::string& error) = 0;
};

// The install-attribution service.
class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;
    virtual void SetCustomerUserId(const std::string& id) = 0;
    virtual void SetCollectAndroidId(bool collect) = 0;
    virtual void SetCollectImei(bool collect) = 0;
    virtual void SetIsDebug(bool debug) = 0;
    // The listener, when given, must stay alive until the service has answered it.
    virtual void InitSdk(const std::string& devKey, const std::string& appId, IConversionDataListener* listener) = 0;
    virtual void StartSdk() = 0;
    // The service's own log, with a tag naming what the line is about.
    virtual void LogMessage(const std::string& tag, const std::string& text) = 0;
};

} // namespace hog
