#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector.h"
#include "platform/physics/Shapes.h"

#include <cstdint>

namespace hog {

// A 2-D shape on an object that the point query finds. It follows its object's world
// transform and takes part only while the object is active and the collider enabled.
class Collider2D : public Component {
public:
    const Shape& GetShape() const { return shape; }
    // Moves the shape within the object's local space.
    Vector2 Offset() const;
    void SetOffset(Vector2 value);

    // Whether the world point lies in the shape where the object is now.
    bool OverlapPoint(Vector2 worldPoint) const;
    // The world axis-aligned box around the shape; z is the object's world z, depth 0.
    hog::Bounds Bounds() const;

    // Rises with every change of the shape, so the point query knows to re-measure it.
    uint64_t ShapeVersion() const { return shapeVersion; }

    // These put the collider in the point query and take it out; an override calls them.
    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit Collider2D(Shape initial) : shape(std::move(initial)) {}

    template <class S>
    S& EditShape() {
        ++shapeVersion;
        return std::get<S>(shape);
    }
    template <class S>
    const S& ShapeAs() const {
        return std::get<S>(shape);
    }

private:
    Shape shape;
    uint64_t shapeVersion = 0;
};

} // namespace hog
