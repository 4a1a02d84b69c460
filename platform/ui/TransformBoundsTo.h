#pragma once

#include "platform/math/Vector.h"

namespace hog {

class RectTransform;
class Transform;

// The axis-aligned box around the four world corners of `source`, taken into the local
// space of `target`; an empty box (centre and size zero) without a source.
Bounds TransformBoundsTo(const RectTransform* source, const Transform& target);

} // namespace hog
