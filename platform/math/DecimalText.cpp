/*
 * Turns floats into the double of their shortest decimal, and takes one number at a time off the
 * front of a text. Either the standard conversions or a hand-written scan with strtod does the
 * work, chosen at compile time. Taking a number advances the caller's view past it, and a failed
 * attempt leaves the view as it was.
 */
#include "platform/math/DecimalText.h"

#include <fmt/format.h>

#include <cassert>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace hog {

// Where the standard library converts floating-point numbers (all but the web build's
// older one), it does; there fmt writes the same shortest form and strtod reads it.
#if defined(__cpp_lib_to_chars)

double ShortestDecimal(float number) {
    char text[32];
    // 0.1f is written as "0.1" and read back as the double 0.1, not as the float's exact value
    // 0.10000000149.
    const auto written = std::to_chars(text, text + sizeof text, number);
    assert(written.ec == std::errc{});
    double decimal = 0;
    std::from_chars(text, written.ptr, decimal);
    return decimal;
}

template <class Number>
std::optional<Number> TakeDecimal(std::string_view& text) {
    Number value = 0;
    // From "1.5,2" this takes 1.5 and leaves ",2".
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc()) return std::nullopt;
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    return value;
}

#else

double ShortestDecimal(float number) { return std::strtod(fmt::format("{}", number).c_str(), nullptr); }

template <class Number>
std::optional<Number> TakeDecimal(std::string_view& text) {
    size_t length = 0;
    auto digits = [&] {
        size_t from = length;
        while (length < text.size() && text[length] >= '0' && text[length] <= '9') ++length;
        return length > from;
    };
    // Only a minus is accepted; a leading plus or space fails, as it does with from_chars.
    if (length < text.size() && text[length] == '-') ++length;
    bool whole = digits();
    bool fraction = false;
    if (length < text.size() && text[length] == '.') {
        ++length;
        fraction = digits();
    }
    // Needs a digit on at least one side of the point: "5." and ".5" pass, "-" and "." do not.
    if (!whole && !fraction) return std::nullopt;
    if (length < text.size() && (text[length] == 'e' || text[length] == 'E')) {
        size_t mark = length++;
        if (length < text.size() && (text[length] == '-' || text[length] == '+')) ++length;
        // An exponent without digits is not part of the number: "2em" gives 2 and leaves "em".
        if (!digits()) length = mark;
    }
    // Copied because strtof and strtod need a terminating null, which a view does not promise.
    std::string number(text.substr(0, length));
    Number value = 0;
    if constexpr (std::is_same_v<Number, float>)
        value = std::strtof(number.c_str(), nullptr);
    else
        value = std::strtod(number.c_str(), nullptr);
    text.remove_prefix(length);
    return value;
}

#endif

// The template bodies live in this file, so other files can link only against the types
// instantiated here.
template std::optional<float> TakeDecimal<float>(std::string_view& text);
template std::optional<double> TakeDecimal<double>(std::string_view& text);

} // namespace hog
