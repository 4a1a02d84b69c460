#pragma once

#include "platform/core/Component.h"

namespace hog {

// Clips the drawing and the hit test of everything below its object to its rectangle,
// as a scroll view's viewport needs.
class RectMask : public Component {
    HOG_COMPONENT(RectMask)
};

} // namespace hog
