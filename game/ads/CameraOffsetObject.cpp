/*
 * Registers one shared offset entry with a CameraOffsetter on enable and takes the same entry out
 * on disable.
 */
#include "game/ads/CameraOffsetObject.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"

namespace hog {

HOG_REGISTER_COMPONENT(CameraOffsetObject)

void CameraOffsetObject::OnEnable() {
    if (CameraOffsetter* offsetter = Offsetter.Get())
        offsetter->AddOffset(Offset);
    else
        Log::Error("CameraOffsetObject: no Offsetter is set; the camera view does not move", this);
}

void CameraOffsetObject::OnDisable() {
    if (CameraOffsetter* offsetter = Offsetter.Get()) offsetter->RemoveOffset(Offset);
}

void CameraOffsetObject::VisitFields(FieldVisitor& visitor) {
    visitor.Field("Offsetter", Offsetter);
    // The visitor gets the shared entry itself, so a value it sets is the one the offsetter sums.
    visitor.Field("Offset", *Offset);
}

} // namespace hog
