/*
 * Keeps its rectangle in the base class's shape variant, at first a unit square; the constructor
 * picks the alternative that ShapeAs and EditShape later ask for.
 */
#pragma once

#include "platform/physics/Collider2D.h"

namespace hog {

// A rectangle centred on the offset.
class BoxCollider2D : public Collider2D {
    HOG_COMPONENT(BoxCollider2D)
public:
    BoxCollider2D() : Collider2D(BoxShape{{1, 1}, {}}) {}

    Vector2 Size() const { return ShapeAs<BoxShape>().Size; }
    void SetSize(Vector2 value) { EditShape<BoxShape>().Size = value; }

    void VisitFields(FieldVisitor& visitor) override;
};

} // namespace hog
