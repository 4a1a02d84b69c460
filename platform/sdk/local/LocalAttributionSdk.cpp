/*
 * Records attribution calls and answers the conversion listener from StartSdk, so InitSdk has to
 * come first for an answer to be given.
 */
#include "platform/sdk/local/LocalAttributionSdk.h"

#include "platform/core/Log.h"

#include <fmt/format.h>

namespace hog {

void LocalAttributionSdk::InitSdk(const std::string& devKey, const std::string& appId,
                                  IConversionDataListener* conversionListener) {
    Call call{"init", devKey, appId};
    call.WithListener = conversionListener != nullptr;
    Calls.push_back(call);
    // Only the pointer is kept, so the listener must still be alive when StartSdk runs.
    listener = conversionListener;
    Log::Info(fmt::format("Attribution: initialised for application \"{}\"", appId));
}

void LocalAttributionSdk::StartSdk() {
    Calls.push_back({"start"});
    if (!listener || answered) return;
    // Set before the call, so a listener that starts the service again gets no second answer.
    answered = true;
    listener->OnConversionDataReceived(ConversionData);
}

void LocalAttributionSdk::LogMessage(const std::string& tag, const std::string& text) {
    Calls.push_back({"log", tag, text});
    if (Log::IsDevelopmentBuild()) Log::Info(fmt::format("Attribution [{}] {}", tag, text));
}

} // namespace hog
