/*
 * Offers the outlines and offset to a field visitor in place, after raising the shape version that
 * makes a later query measure the polygon again.
 */
#include "platform/physics/PolygonCollider2D.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"

namespace hog {

HOG_REGISTER_COMPONENT(PolygonCollider2D)

void PolygonCollider2D::VisitFields(FieldVisitor& visitor) {
    PolygonShape& polygon = EditShape<PolygonShape>();
    visitor.Field("paths", polygon.Paths);
    visitor.Field("offset", polygon.Offset);
}

} // namespace hog
