/*
 * Builds, composes and inverts 2-D transforms held as two axis columns and an origin. FromTRS
 * scales a rotated pair of axes, and the product carries the child's columns through the parent.
 * Both inverse routes ask IsInvertible first and give nullopt instead of dividing by an unusable
 * determinant.
 */
#include "platform/math/Affine2.h"

#include <cmath>
#include <numbers>

namespace hog {

namespace {

struct SinCos {
    float Sin = 0;
    float Cos = 1;
};

// Quarter turns are exact so that axis-aligned layouts stay free of rounding noise.
SinCos SinCosDegrees(float degrees) {
    double turn = std::fmod(static_cast<double>(degrees), 360.0);
    // fmod keeps the sign of its input, so -90 stays -90 until this makes it 270, which then meets
    // an exact case below.
    if (turn < 0) turn += 360.0;
    if (turn == 0) return {0, 1};
    if (turn == 90) return {1, 0};
    if (turn == 180) return {0, -1};
    if (turn == 270) return {-1, 0};
    const double radians = turn * std::numbers::pi / 180.0;
    return {static_cast<float>(std::sin(radians)), static_cast<float>(std::cos(radians))};
}

} // namespace

Affine2 Affine2::FromTRS(Vector2 position, float rotationDegrees, Vector2 scale) {
    const SinCos r = SinCosDegrees(rotationDegrees);
    return {Vector2{r.Cos, r.Sin} * scale.x, Vector2{-r.Sin, r.Cos} * scale.y, position};
}

Affine2 Affine2::operator*(const Affine2& child) const {
    // Axes are directions, so only the child's origin picks up the parent's translation.
    return {TransformVector(child.AxisX), TransformVector(child.AxisY), TransformPoint(child.Origin)};
}

bool Affine2::IsInvertible() const {
    // A subnormal determinant would turn the inverse into infinities.
    return std::isnormal(Determinant()) && std::isfinite(Origin.x) && std::isfinite(Origin.y);
}

std::optional<Affine2> Affine2::Inverse() const {
    if (!IsInvertible()) return std::nullopt;
    const float inverseDeterminant = 1.0f / Determinant();
    const Vector2 inverseX{AxisY.y * inverseDeterminant, -AxisX.y * inverseDeterminant};
    const Vector2 inverseY{-AxisY.x * inverseDeterminant, AxisX.x * inverseDeterminant};
    // Chosen so that Origin maps back to zero: axes (2, 0) and (0, 2) with origin (4, 6) give (-2,
    // -3).
    const Vector2 inverseOrigin = -(inverseX * Origin.x + inverseY * Origin.y);
    return Affine2{inverseX, inverseY, inverseOrigin};
}

std::optional<Vector2> Affine2::InverseTransformPoint(Vector2 world) const {
    if (!IsInvertible()) return std::nullopt;
    // Subtracting the origin first keeps precision for points near it.
    const Vector2 offset = world - Origin;
    const float determinant = Determinant();
    // Cramer's rule for offset = AxisX * u + AxisY * v.
    return Vector2{Vector2::Cross(offset, AxisY) / determinant, Vector2::Cross(AxisX, offset) / determinant};
}

} // namespace hog
