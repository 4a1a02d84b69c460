#pragma once

#include <optional>
#include <string_view>

namespace hog {

// The double nearest to the float's shortest decimal form, so files read 0.1 rather than
// 0.10000000149011612 and still load back to the same float.
double ShortestDecimal(float number);

// The number at the start of the text in the C locale's plain decimal form (no leading
// '+' or space, no hexadecimal), which is then cut from the text; nullopt when there is none.
// Number is float or double.
template <class Number>
std::optional<Number> TakeDecimal(std::string_view& text);

} // namespace hog
