#pragma once

#include <string_view>

namespace hog {

// The unqualified name of a type, read from the compiler's function signature at compile
// time, so the bus can log a message's name without run-time type information.
template <class T>
constexpr std::string_view SimpleTypeName() {
    std::string_view signature = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    size_t start = signature.find(marker) + marker.size();
    size_t end = signature.find_first_of(";]", start);
    std::string_view full = signature.substr(start, end - start);
    size_t lastScope = full.rfind("::");
    return lastScope == std::string_view::npos ? full : full.substr(lastScope + 2);
}

} // namespace hog
