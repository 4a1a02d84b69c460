#pragma once

#include "platform/math/Affine2.h"
#include "platform/math/Vector.h"

#include <variant>
#include <vector>

namespace hog {

// Collider shapes in the collider's local space; Offset moves the shape within it.
// Every shape is a closed set: a point on the outline is inside. Near an outline,
// rounding in the world transform may put a point on either side.
// The sign of a size or radius carries no meaning; its magnitude is used.
// Under a transform with a collapsed axis (zero scale) a shape contains nothing.

// Centred on Offset.
struct BoxShape {
    Vector2 Size;
    Vector2 Offset;
};

// Stays a circle under non-uniform scale: the radius follows the larger scale axis.
struct CircleShape {
    float Radius = 0;
    Vector2 Offset;
};

// Each path is a closed outline, concave or self-touching allowed; the last point joins
// the first. A point is inside when it is inside any path, by the non-zero winding rule.
struct PolygonShape {
    std::vector<std::vector<Vector2>> Paths;
    Vector2 Offset;
};

using Shape = std::variant<BoxShape, CircleShape, PolygonShape>;

bool ContainsPoint(const BoxShape& box, const Affine2& world, Vector2 worldPoint);
bool ContainsPoint(const CircleShape& circle, const Affine2& world, Vector2 worldPoint);
bool ContainsPoint(const PolygonShape& polygon, const Affine2& world, Vector2 worldPoint);
bool ContainsPoint(const Shape& shape, const Affine2& world, Vector2 worldPoint);

// The axis-aligned world box around the shape. A collapsed transform gives a box of zero
// width or height; a polygon without points gives a zero-size box at its offset.
Rect WorldBounds(const BoxShape& box, const Affine2& world);
Rect WorldBounds(const CircleShape& circle, const Affine2& world);
Rect WorldBounds(const PolygonShape& polygon, const Affine2& world);
Rect WorldBounds(const Shape& shape, const Affine2& world);

} // namespace hog
