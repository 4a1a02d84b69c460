#pragma once

#include <string>
#include <vector>

namespace hog {

class Engine;

// Checks every scene that content/build.json lists, as a designer needs before shipping:
// each loads; GUIDs are set and unique within their scene; each hidden object has a kind,
// a sprite and a collider that lies within its picture and inside the playing area; each
// kind has a picture; the widest camera view fits the playing area on the screens of
// ReachabilityCheck, with and without the banner; each object can be panned whole into
// view clear of the UI over the scene (ReachabilityCheck), in the right-handed and the
// left-handed layout; none starts more than a quarter under that UI as the level opens,
// in any of its spots (StartingViewCheck); a balloon level has a character inside the
// playing area to release balloons; every text of the dialogs and the list fits its box
// in every language and text size (TextFitsCheck).
// One line per problem, naming the file and the object.
class ContentCheck {
public:
    static std::vector<std::string> Run(Engine& engine);
    // Over the same scenes, only what the starting view leaves covered: each object, in each of
    // its spots, that the UI covers by more than a quarter as the level opens, in either hand's layout.
    static std::vector<std::string> StartingView(Engine& engine);
};

} // namespace hog
