#pragma once

#include "platform/math/Vector.h"

#include <concepts>

namespace hog {

// The value kinds a tween can drive; each is interpolated channel by channel.
template <class T>
concept TweenValue =
    std::same_as<T, float> || std::same_as<T, Vector2> || std::same_as<T, Vector3> || std::same_as<T, Color>;

} // namespace hog
