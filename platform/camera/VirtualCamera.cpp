/*
 * Enabling and disabling put the component into and out of the current engine's CameraBrain.
 */
#include "platform/camera/VirtualCamera.h"

#include "platform/camera/CameraBrain.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"

namespace hog {

HOG_REGISTER_COMPONENT(VirtualCamera)

void VirtualCamera::OnEnable() { CameraBrain::Current().Add(*this); }

void VirtualCamera::OnDisable() { CameraBrain::Current().Remove(*this); }

// The closest size is not visited, so it stays 0 until code sets it.
void VirtualCamera::VisitFields(FieldVisitor& visitor) {
    visitor.Field("priority", priority);
    visitor.Field("orthographicSize", orthographicSize);
}

} // namespace hog
