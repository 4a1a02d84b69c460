/*
 * Hands the stored settings to the field visitor and to the attribution SDK.
 */
#include "kit/ads/AttributionSettings.h"

#include "platform/sdk/Sdks.h"

namespace hog {

void AttributionSettings::VisitFields(FieldVisitor& visitor) {
    visitor.SecretField("devKey", devKey);
    visitor.Field("appID", appID);
    visitor.Field("isDebug", isDebug);
    visitor.Field("getConversionData", getConversionData);
}

void AttributionSettings::StartAttribution(IConversionDataListener& listener) const {
    IAttributionSdk& sdk = Sdks::Attribution();
    // The order matters: debug mode is set before initialisation, and StartSdk comes last, once
    // key and listener are in place.
    sdk.SetIsDebug(isDebug);
    sdk.InitSdk(devKey, appID, getConversionData ? &listener : nullptr);
    sdk.StartSdk();
}

} // namespace hog
