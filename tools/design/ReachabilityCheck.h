#pragma once

#include "platform/math/Vector.h"

#include <string>
#include <vector>

namespace hog {

class Scene;

// Proves that each hidden object of a search level can be panned entirely into view,
// above the search list and clear of the counter and the hint buttons, at the level's
// default zoom, on the smallest 16:9 and 4:3 screens the game runs on (the list keeps its
// size in pixels, so a lower screen gives it the larger share). The proof uses only the
// playing area, the zoom clamp, the virtual camera's starting size and the canvas layout.
class ReachabilityCheck {
public:
    struct ScreenSize {
        const char* Name;
        int Width;
        int Height;
    };
    static constexpr ScreenSize Screens[] = {{"16:9", 1280, 720}, {"4:3", 960, 720}};

    // One line per object that cannot be brought clear, "PATH: WHY".
    static std::vector<std::string> Run(Scene& scene, const Bounds& area);
};

} // namespace hog
