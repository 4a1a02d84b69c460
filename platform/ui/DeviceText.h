#pragma once

#include "platform/core/Component.h"

#include <string>

namespace hog {

// Sets its object's text, at creation, to the words for the device the player holds:
// one for a touch screen, one for a mouse ("pinch" means nothing to a mouse).
class DeviceText : public Component {
    HOG_COMPONENT(DeviceText)
public:
    void OnCreate() override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    std::string touchText;
    std::string mouseText;
};

} // namespace hog
