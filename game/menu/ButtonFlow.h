#pragma once

#include "platform/math/Vector.h"

namespace hog {

class RectTransform;

// Lays the active children of `block` out top to bottom, filling one column before the
// next, in as few columns side by side as keep the block within `maxHeight` (at most
// three: a card wider than that would not fit a phone either). Each column is as wide as
// its widest child; `spacing` separates rows and columns alike. Returns the block's size,
// which the caller gives it.
Vector2 FlowButtons(RectTransform& block, float spacing, float maxHeight);

} // namespace hog
