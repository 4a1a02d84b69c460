/*
 * Answers two questions about a collider shape placed in the world: whether it contains a world
 * point, and which axis-aligned box encloses it. The box and polygon tests carry the point back
 * into local space, while the circle test stays in world space because its radius does not stretch
 * with uneven scale. The Shape overloads hand over to the matching concrete function through
 * std::visit.
 */
#include "platform/physics/Shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hog {

namespace {

// In double: the differences and products of floats are exact there, so the sign of
// the test is right for points on or very near an edge.
double Orientation(Vector2 a, Vector2 b, Vector2 p) {
    // The result is positive when p lies left of the line from a to b: for a (0,0), b (2,0) and p
    // (1,1) it is 2 * 1 - 0 * 1 = 2.
    const double abx = double(b.x) - a.x, aby = double(b.y) - a.y;
    const double apx = double(p.x) - a.x, apy = double(p.y) - a.y;
    return abx * apy - aby * apx;
}

// Zero orientation only puts p on the endless line, so the ranges confine it to the segment, ends
// included. When a equals b, they leave just that one point.
bool OnSegment(Vector2 a, Vector2 b, Vector2 p) {
    return Orientation(a, b, p) == 0 && std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) &&
           std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y);
}

// Non-zero winding rather than even-odd: a path that loops over itself still covers the
// overlap, just as overlapping paths of one polygon do, and either path direction works.
bool PathContains(const std::vector<Vector2>& path, Vector2 p) {
    int winding = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        const Vector2 a = path[i];
        const Vector2 b = path[(i + 1) % path.size()];
        if (OnSegment(a, b, p)) return true;
        // Each edge includes its lower end and excludes its upper one, so a corner level with p is
        // not counted twice and horizontal edges add nothing. The orientation signs keep only
        // edges to the right of p. In the square (0,0), (2,0), (2,2), (0,2) with p (1,1), only the
        // right side counts, giving 1.
        if (a.y <= p.y) {
            if (b.y > p.y && Orientation(a, b, p) > 0) ++winding;
        } else if (b.y <= p.y && Orientation(a, b, p) < 0) {
            --winding;
        }
    }
    return winding != 0;
}

// Radius scale of a circle: the longer of the two world axes.
float CircleScale(const Affine2& world) { return std::max(world.AxisX.Length(), world.AxisY.Length()); }

Rect RectAround(Vector2 center, Vector2 extents) {
    return {center.x - extents.x, center.y - extents.y, extents.x * 2, extents.y * 2};
}

} // namespace

bool ContainsPoint(const BoxShape& box, const Affine2& world, Vector2 worldPoint) {
    const std::optional<Vector2> local = world.InverseTransformPoint(worldPoint);
    if (!local) return false;
    const Vector2 fromCenter = *local - box.Offset;
    return std::abs(fromCenter.x) <= std::abs(box.Size.x) / 2 && std::abs(fromCenter.y) <= std::abs(box.Size.y) / 2;
}

bool ContainsPoint(const CircleShape& circle, const Affine2& world, Vector2 worldPoint) {
    // With one axis collapsed, the longer axis would still give a full radius, so this case has to
    // be refused first.
    if (!world.IsInvertible()) return false;
    const float radius = std::abs(circle.Radius) * CircleScale(world);
    return (worldPoint - world.TransformPoint(circle.Offset)).SquaredLength() <= radius * radius;
}

bool ContainsPoint(const PolygonShape& polygon, const Affine2& world, Vector2 worldPoint) {
    const std::optional<Vector2> local = world.InverseTransformPoint(worldPoint);
    if (!local) return false;
    const Vector2 point = *local - polygon.Offset;
    return std::any_of(polygon.Paths.begin(), polygon.Paths.end(),
                       [point](const std::vector<Vector2>& path) { return PathContains(path, point); });
}

bool ContainsPoint(const Shape& shape, const Affine2& world, Vector2 worldPoint) {
    return std::visit([&](const auto& concrete) { return ContainsPoint(concrete, world, worldPoint); }, shape);
}

Rect WorldBounds(const BoxShape& box, const Affine2& world) {
    const Vector2 halfX = world.AxisX * (std::abs(box.Size.x) / 2);
    const Vector2 halfY = world.AxisY * (std::abs(box.Size.y) / 2);
    // Adding the absolute parts of both half axes reaches the farthest corner: a 2 by 2 box turned
    // 45 degrees gets extents of about 1.41 each way.
    const Vector2 extents{std::abs(halfX.x) + std::abs(halfY.x), std::abs(halfX.y) + std::abs(halfY.y)};
    return RectAround(world.TransformPoint(box.Offset), extents);
}

Rect WorldBounds(const CircleShape& circle, const Affine2& world) {
    const float radius = world.IsInvertible() ? std::abs(circle.Radius) * CircleScale(world) : 0.0f;
    return RectAround(world.TransformPoint(circle.Offset), {radius, radius});
}

Rect WorldBounds(const PolygonShape& polygon, const Affine2& world) {
    constexpr float infinity = std::numeric_limits<float>::infinity();
    Vector2 min{infinity, infinity};
    Vector2 max{-infinity, -infinity};
    for (const std::vector<Vector2>& path : polygon.Paths) {
        for (const Vector2 local : path) {
            const Vector2 p = world.TransformPoint(local + polygon.Offset);
            min = {std::min(min.x, p.x), std::min(min.y, p.y)};
            max = {std::max(max.x, p.x), std::max(max.y, p.y)};
        }
    }
    // The limits are still inverted when no point was taken in; subtracting them would give an
    // infinite negative size.
    if (min.x > max.x) {
        const Vector2 origin = world.TransformPoint(polygon.Offset);
        return {origin.x, origin.y, 0, 0};
    }
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

Rect WorldBounds(const Shape& shape, const Affine2& world) {
    return std::visit([&](const auto& concrete) { return WorldBounds(concrete, world); }, shape);
}

} // namespace hog
