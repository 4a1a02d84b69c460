/*
 * Offers the circle's radius and offset to a field visitor in place, raising the shape version so
 * that a later point query measures it again.
 */
#include "platform/physics/CircleCollider2D.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"

namespace hog {

HOG_REGISTER_COMPONENT(CircleCollider2D)

void CircleCollider2D::VisitFields(FieldVisitor& visitor) {
    CircleShape& circle = EditShape<CircleShape>();
    visitor.Field("radius", circle.Radius);
    visitor.Field("offset", circle.Offset);
}

} // namespace hog
