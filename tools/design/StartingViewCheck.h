#pragma once

#include "tools/design/ReachabilityCheck.h"

#include <string>
#include <vector>

namespace hog {

class Scene;

// Refuses a hidden object that the UI over the scene covers by more than a quarter when the
// level opens, at its starting zoom and position, on each screen of ReachabilityCheck with
// and without the banner, in each of its hiding spots (a place that comes round again opens
// with its objects elsewhere): a player should never have to pan away the first thing they see.
class StartingViewCheck {
public:
    static constexpr float MostCovered = 0.25f;

    // One line per object, spot and screen that fails, "PATH: WHY" ("PATH, spot N: WHY").
    static std::vector<std::string> Run(Scene& scene, const Bounds& area,
                                        const std::vector<ReachabilityCheck::Piece>& shared);
};

} // namespace hog
