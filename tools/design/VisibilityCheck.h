#pragma once

#include "tools/design/VisibilityMeter.h"

#include <string>
#include <vector>

namespace hog {

class Engine;

// The floor of the visible share over every level that content/build.json lists: an
// object hidden so well that less than this much of it shows is a guessing game.
class VisibilityCheck {
public:
    static constexpr float Floor = 0.4f;

    // The level's objects, measured (VisibilityMeter); loads the scene in place of every
    // loaded scene, and throws on a file that does not load.
    static std::vector<VisibilityMeter::Measure> MeasureLevel(Engine& engine, const std::string& file);
    // One line per object under the floor, naming the file and the object.
    static std::vector<std::string> Run(Engine& engine);
    // The same for one scene file; a scene without hidden objects has none.
    static std::vector<std::string> RunLevel(Engine& engine, const std::string& file);
};

} // namespace hog
