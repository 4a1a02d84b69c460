#pragma once

#include "game/ads/CameraOffsetter.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <memory>

namespace hog {

// Lifts the camera view by a fixed share of the screen while it is enabled, for
// anything that covers the bottom of the screen the way the banner does.
class CameraOffsetObject : public Component {
    HOG_COMPONENT(CameraOffsetObject)
public:
    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    Handle<CameraOffsetter> Offsetter;
    std::shared_ptr<CameraOffsetter::Offset> Offset = std::make_shared<CameraOffsetter::Offset>();
};

} // namespace hog
