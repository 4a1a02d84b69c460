#pragma once

#include "platform/math/Vector.h"

#include <array>
#include <string_view>

namespace hog {

template <class E>
struct EnumNames;

// Where content sits inside a rectangle: text in its label, children in a layout group.
enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

template <>
struct EnumNames<Alignment> {
    static constexpr std::array<std::string_view, 9> Names{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                           "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                           "LowerLeft",  "LowerCenter",  "LowerRight"};
};

// The alignment as fractions of the free space: x 0 left to 1 right, y 0 bottom to 1 top.
constexpr Vector2 AlignmentFraction(Alignment alignment) {
    int index = static_cast<int>(alignment);
    return {static_cast<float>(index % 3) * 0.5f, 1.0f - static_cast<float>(index / 3) * 0.5f};
}

} // namespace hog
