#pragma once

#include <string>
#include <vector>

namespace hog {

class Scene;

// What the editor does to a level scene while a designer works on it: gives every hidden
// object and time counter without one a new GUID, gives every kind without a label its
// asset's name, every kind without a picture the picture of its first instance, and the
// scene utilities' empty component fields the matching component on their object.
// Returns one line per change; kinds it changed are written back to their files.
class SceneFiller {
public:
    static std::vector<std::string> Fill(Scene& scene);
    // A new GUID in canonical form: 32 lower-case hexadecimal digits as 8-4-4-4-12.
    static std::string NewGuid();
};

} // namespace hog
