#pragma once

#include "platform/scene/FieldVisitor.h"

#include <string>

namespace hog {

class IConversionDataListener;

// The attribution settings a component carries as its own editor fields.
struct AttributionSettings {
    // The attribution service's developer key: a secret, never logged.
    std::string devKey;
    std::string appID;
    bool isDebug = false;
    bool getConversionData = false;

    // Visits the four as fields of the component itself, not as a nested record.
    void VisitFields(FieldVisitor& visitor);
    // Debug mode, initialisation (with the listener only when conversion data is
    // wanted) and start.
    void StartAttribution(IConversionDataListener& listener) const;
};

} // namespace hog
