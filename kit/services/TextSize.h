#pragma once

#include <array>

namespace hog {

// The player's text size, in percent of the designed one, kept in the stored settings
// and applied to every label.
class TextSize {
public:
    static constexpr const char* TEXT_SIZE_KEY = "TEXT_SIZE";
    // In the order the settings screen offers them.
    static constexpr std::array<int, 3> Percents = {100, 125, 150};

    // The stored size; one not offered reads as 100 (logged).
    static int Percent();
    // Stores the size, commits the store and applies it; a size not offered is refused (false).
    static bool SetPercent(int percent);
    static int NextPercent();
    // Applies the stored size, at start.
    static void Apply();
};

} // namespace hog
