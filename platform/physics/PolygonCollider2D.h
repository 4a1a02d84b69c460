#pragma once

#include "platform/physics/Collider2D.h"

#include <vector>

namespace hog {

// One or more closed outlines in local space, concave allowed; a point inside any of
// them is inside. Without paths it contains nothing.
class PolygonCollider2D : public Collider2D {
    HOG_COMPONENT(PolygonCollider2D)
public:
    PolygonCollider2D() : Collider2D(PolygonShape{}) {}

    const std::vector<std::vector<Vector2>>& Paths() const { return ShapeAs<PolygonShape>().Paths; }
    void SetPaths(std::vector<std::vector<Vector2>> value) { EditShape<PolygonShape>().Paths = std::move(value); }

    void VisitFields(FieldVisitor& visitor) override;
};

} // namespace hog
