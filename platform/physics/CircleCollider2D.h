#pragma once

#include "platform/physics/Collider2D.h"

namespace hog {

// A circle around the offset; under non-uniform scale it follows the larger axis.
class CircleCollider2D : public Collider2D {
    HOG_COMPONENT(CircleCollider2D)
public:
    CircleCollider2D() : Collider2D(CircleShape{0.5f, {}}) {}

    float Radius() const { return ShapeAs<CircleShape>().Radius; }
    void SetRadius(float value) { EditShape<CircleShape>().Radius = value; }

    void VisitFields(FieldVisitor& visitor) override;
};

} // namespace hog
