/*
 * Draws 32 independent hex digits from the system's random device, with no UUID version or variant
 * digit held fixed.
 */
#include "platform/math/UniqueIdentifier.h"

#include <random>

namespace hog {

std::string NewUniqueIdentifier() {
    std::random_device source;
    std::uniform_int_distribution<int> nibble(0, 15);
    std::string text;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) text += '-';
        text += "0123456789abcdef"[nibble(source)];
    }
    return text;
}

} // namespace hog
