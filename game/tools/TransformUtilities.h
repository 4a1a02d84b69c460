#pragma once

#include "platform/core/Component.h"

namespace hog {

// A designer's tool for a group object whose own placement has drifted.
class TransformUtilities : public Component {
    HOG_COMPONENT(TransformUtilities)
public:
    // Resets this object's local placement (origin, no rotation, scale 1) while every
    // child stays where it is in the world.
    void ResetTransformWIthoutParent();
};

} // namespace hog
