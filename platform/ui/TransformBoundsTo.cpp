/*
 * Computes a rectangle's box in another transform's space by converting its four world corners and
 * keeping the smallest and largest coordinate on each axis.
 */
#include "platform/ui/TransformBoundsTo.h"

#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <limits>

namespace hog {

Bounds TransformBoundsTo(const RectTransform* source, const Transform& target) {
    if (!source) return {};
    Vector3 corners[4];
    source->GetWorldCorners(corners);
    constexpr float Largest = std::numeric_limits<float>::max();
    // The box starts inside out, so the first corner replaces both extremes on each axis.
    Vector3 low{Largest, Largest, Largest}, high{-Largest, -Largest, -Largest};
    for (const Vector3& corner : corners) {
        Vector3 p = target.InverseTransformPoint(corner);
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    return Bounds::FromMinMax(low, high);
}

} // namespace hog
