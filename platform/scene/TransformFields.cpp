#include "platform/core/Transform.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"

// The core's transform as scene files hold it: the core knows no file format.
namespace hog {

HOG_REGISTER_COMPONENT(Transform)

void Transform::VisitFields(FieldVisitor& visitor) {
    visitor.Field("position", localPosition);
    visitor.Field("rotation", localRotation);
    visitor.Field("scale", localScale);
}

} // namespace hog
