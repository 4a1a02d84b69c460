/*
 * Switches on Android ID and IMEI collection in the attribution SDK, then starts attribution with
 * this manager as its argument.
 */
#include "kit/ads/ZephtideAdvertisingManager.h"

#include "platform/sdk/Sdks.h"

namespace hog {

void ZephtideAdvertisingManager::SetupAttribution() {
    IAttributionSdk& sdk = Sdks::Attribution();
    sdk.SetCollectAndroidId(true);
    sdk.SetCollectImei(true);
    Log("Setting Android ID & IMEI Collection to True");
    attribution.StartAttribution(*this);
}

} // namespace hog
