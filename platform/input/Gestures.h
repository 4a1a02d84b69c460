#pragma once

#include "platform/input/Input.h"
#include "platform/math/Vector.h"

#include <vector>

namespace hog {

// Scripted input frames for the player's gestures, one element per frame. Moves is the
// number of frames between the press and the release, at least 1.
class Gestures {
public:
    // Pressed on the first frame, released on the second.
    static std::vector<InputFrame> Tap(Vector2 at);
    // Pressed at from, moved in even steps to reach to on the last move, released at to.
    static std::vector<InputFrame> Drag(Vector2 from, Vector2 to, int moves);
    // Fingers 0 (left) and 1 (right) on a horizontal line through the centre, fromDistance
    // apart when they touch down and toDistance apart on the last move and the release.
    // The primary pointer stays at the centre, not pressed.
    static std::vector<InputFrame> Pinch(Vector2 center, float fromDistance, float toDistance, int moves);
    static InputFrame Key(std::string key, Vector2 pointer);
};

} // namespace hog
