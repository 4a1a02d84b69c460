#pragma once

#include "platform/sdk/AttributionSdk.h"

namespace hog {

// A conversion-data listener that hands everything it hears to the attribution
// service's own log, tagged by callback; nothing else uses the data.
class ConversionDataLog : public IConversionDataListener {
public:
    void OnConversionDataReceived(const std::string& conversionData) override;
    void OnConversionDataFailed(const std::string& error) override;
    void OnAppOpenAttribution(const std::string& attributionData) override;
    void OnAppOpenAttributionFailed(const std::string& error) override;
};

} // namespace hog
