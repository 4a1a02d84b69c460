#pragma once

#include <chrono>

namespace hog {

// A calendar moment.
using WallTime = std::chrono::system_clock::time_point;

} // namespace hog
