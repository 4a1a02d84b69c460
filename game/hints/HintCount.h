#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace hog {

// Adds uses to a hint count, saturating: a damaged stored count near the limit must not
// overflow.
inline int AddToHintCount(int count, int amount) {
    int64_t sum = static_cast<int64_t>(count) + amount;
    return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace hog
