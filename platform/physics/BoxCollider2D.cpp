/*
 * Offers the box's size and offset to a field visitor by reference; going through EditShape raises
 * the shape version on every visit, even one that changes nothing.
 */
#include "platform/physics/BoxCollider2D.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"

namespace hog {

HOG_REGISTER_COMPONENT(BoxCollider2D)

void BoxCollider2D::VisitFields(FieldVisitor& visitor) {
    BoxShape& box = EditShape<BoxShape>();
    visitor.Field("size", box.Size);
    visitor.Field("offset", box.Offset);
}

} // namespace hog
