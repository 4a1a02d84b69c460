#pragma once

#include "platform/sdk/AttributionSdk.h"

#include <string>
#include <vector>

namespace hog {

// The attribution service on this machine: it records every call in order (tests read
// them) and, when started, answers the listener given at initialisation once, at once,
// with an organic install. The developer key is kept for the record and never logged.
class LocalAttributionSdk final : public IAttributionSdk {
public:
    struct Call {
        // "customer-user-id", "collect-android-id", "collect-imei", "debug", "init",
        // "start", "log"
        std::string Kind;
        std::string Text;
        std::string Extra;
        bool Flag = false;
        bool WithListener = false;
    };

    // What the local service reports about every install.
    static constexpr const char* ConversionData = R"({"status":"organic","first_launch":true})";

    std::vector<Call> Calls;

    void SetCustomerUserId(const std::string& id) override { Calls.push_back({"customer-user-id", id}); }
    void SetCollectAndroidId(bool collect) override { Calls.push_back({"collect-android-id", {}, {}, collect}); }
    void SetCollectImei(bool collect) override { Calls.push_back({"collect-imei", {}, {}, collect}); }
    void SetIsDebug(bool debug) override { Calls.push_back({"debug", {}, {}, debug}); }
    void InitSdk(const std::string& devKey, const std::string& appId,
                 IConversionDataListener* conversionListener) override;
    void StartSdk() override;
    void LogMessage(const std::string& tag, const std::string& text) override;

private:
    IConversionDataListener* listener = nullptr;
    bool answered = false;
};

} // namespace hog
