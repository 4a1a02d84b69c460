#pragma once

#include "platform/math/Vector.h"

namespace hog {

class Collider2D;

// The 2-D queries of the running engine.
class Physics2D {
public:
    // The enabled collider of an active object that contains the world point and is drawn
    // on top there (see DrawOrder), or null: what a tap at that point touches.
    static Collider2D* OverlapPoint(Vector2 worldPoint);
};

} // namespace hog
