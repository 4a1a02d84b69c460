#pragma once

#include "kit/ads/AttributionSettings.h"
#include "kit/ads/ConversionDataLog.h"
#include "platform/core/Component.h"

namespace hog {

// Starts the attribution service from its own settings, for a game that wants
// attribution without the advertising manager. With both in a scene the service is
// initialised twice.
class ZephtideAttributionObjectScript : public Component, public ConversionDataLog {
    HOG_COMPONENT(ZephtideAttributionObjectScript)
public:
    void OnStart() override { settings.StartAttribution(*this); }
    void VisitFields(FieldVisitor& visitor) override { settings.VisitFields(visitor); }

private:
    AttributionSettings settings;
};

} // namespace hog
