#pragma once

#include <string>

namespace hog {

// The player's identifier, handed to every outside service: the device's stable
// identifier, asked of the platform once per run and kept in memory only.
class PlayerID {
public:
    static const std::string& ID();

    struct State {
        std::string Backing;
        bool Read = false;
    };
};

} // namespace hog
