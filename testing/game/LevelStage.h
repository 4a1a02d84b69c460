#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <utility>

namespace hog::test {

// What every test level file stands on: a camera of orthographic size 5 at the origin over
// a 1280 × 720 screen (72 pixels a unit), the virtual camera the level moves, a 20 × 12
// playing area, and the level root "Level" with its installer.
struct LevelStage {
    // The screen pixel of a world point on the level's camera.
    static std::pair<float, float> ScreenOf(float x, float y) { return {640 + x * 72, 360 + y * 72}; }

    // The cameras and the playing area, as the first children of "Level".
    static nlohmann::ordered_json StageChildren() {
        using nlohmann::ordered_json;
        ordered_json children = ordered_json::array();
        children.push_back(
            {{"name", "MainCamera"},
             {"transform", {{"position", {0, 0, -10}}}},
             {"components", {{{"type", "Camera"}, {"fields", {{"isMain", true}, {"orthographicSize", 5}}}}}}});
        children.push_back({{"name", "VirtualCamera"},
                            {"transform", {{"position", {0, 0, -10}}}},
                            {"components", {{{"type", "VirtualCamera"}, {"fields", {{"orthographicSize", 5}}}}}}});
        children.push_back(
            {{"name", "Confiner"},
             {"active", false},
             {"components",
              {{{"type", "PolygonCollider2D"}, {"fields", {{"paths", {{{-10, -6}, {10, -6}, {10, 6}, {-10, 6}}}}}}}}}});
        return children;
    }

    // The installer for that game type and the level root, set on StageChildren's objects.
    static nlohmann::ordered_json StageComponents(const std::string& gameType) {
        using nlohmann::ordered_json;
        return ordered_json::array(
            {{{"type", "GameLevelInstaller"},
              {"fields",
               {{"mainCamVirtual", {{"object", "Level/VirtualCamera"}, {"component", "VirtualCamera"}}},
                {"gameType", gameType}}}},
             {{"type", "GameLevel"},
              {"fields", {{"confinerCollider", {{"object", "Level/Confiner"}, {"component", "PolygonCollider2D"}}}}}}});
    }
};

} // namespace hog::test
