#pragma once

#include <array>
#include <string_view>

namespace hog {

template <class E>
struct EnumNames;

// Where a selectable stands with the pointer and the keyboard focus.
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

template <>
struct EnumNames<SelectionState> {
    static constexpr std::array<std::string_view, 5> Names{"Normal", "Highlighted", "Pressed", "Selected", "Disabled"};
};

} // namespace hog
