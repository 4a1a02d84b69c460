#pragma once

#include <string>

namespace hog {

// A random identifier of 32 lower-case hex digits in groups of 8-4-4-4-12 with dashes,
// drawn from the system's entropy source, not from the game's seeded random.
std::string NewUniqueIdentifier();

} // namespace hog
