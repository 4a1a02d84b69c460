/*
 * Forwards each callback's text unchanged to the attribution SDK's LogMessage. The tags differ
 * from the method names, so search the log for the tag: a failed conversion appears as
 * didReceiveConversionDataWithError.
 */
#include "kit/ads/ConversionDataLog.h"

#include "platform/sdk/Sdks.h"

namespace hog {

void ConversionDataLog::OnConversionDataReceived(const std::string& conversionData) {
    Sdks::Attribution().LogMessage("didReceiveConversionData", conversionData);
}

void ConversionDataLog::OnConversionDataFailed(const std::string& error) {
    Sdks::Attribution().LogMessage("didReceiveConversionDataWithError", error);
}

void ConversionDataLog::OnAppOpenAttribution(const std::string& attributionData) {
    Sdks::Attribution().LogMessage("onAppOpenAttribution", attributionData);
}

void ConversionDataLog::OnAppOpenAttributionFailed(const std::string& error) {
    Sdks::Attribution().LogMessage("onAppOpenAttributionFailure", error);
}

} // namespace hog
