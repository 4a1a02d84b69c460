#pragma once

#include "platform/math/Vector.h"

#include <optional>

namespace hog {

// A 2-D affine transform: world = AxisX * p.x + AxisY * p.y + Origin.
// Composition may produce skew (rotated child under a non-uniformly scaled parent).
struct Affine2 {
    // Where the local unit axes and the local origin land.
    Vector2 AxisX{1, 0};
    Vector2 AxisY{0, 1};
    Vector2 Origin;

    // Translate * rotate * scale: the scale is applied first, the translation last.
    // Rotation is in degrees, counter-clockwise positive.
    static Affine2 FromTRS(Vector2 position, float rotationDegrees, Vector2 scale);

    // parent * child maps the child's local space into the parent's space.
    Affine2 operator*(const Affine2& child) const;

    float Determinant() const { return Vector2::Cross(AxisX, AxisY); }
    // False when an axis collapsed (zero scale) or the values are not finite.
    bool IsInvertible() const;
    std::optional<Affine2> Inverse() const;

    Vector2 TransformPoint(Vector2 local) const { return AxisX * local.x + AxisY * local.y + Origin; }
    Vector2 TransformVector(Vector2 local) const { return AxisX * local.x + AxisY * local.y; }
    // Empty when the transform is not invertible.
    std::optional<Vector2> InverseTransformPoint(Vector2 world) const;
};

} // namespace hog
