#pragma once

#include "platform/math/Vector.h"
#include "tools/design/ReachabilityCheck.h"
#include "tools/design/VisibilityMeter.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hog {

class Engine;
class GameObject;
class LevelEditor;
class OffscreenRenderer;

// The designers' checks as the editor shows them while an object moves: its visible share
// and contrast, whether it can be panned into view on the 1280x720 and 2400x1080 screens,
// and the level's difficulty figure (the median visible share of its hidden objects in
// every one of their spots, as scenetool visibility gives it).
// Only the selected object is measured during a drag; the level's figure waits for the
// drag to end.
class EditorChecks {
public:
    static constexpr ReachabilityCheck::ScreenSize Screens[] = {{"16:9", 1280, 720}, {"20:9", 2400, 1080}};

    struct Selection {
        std::string Path;
        // Unset for an object without a collider.
        std::optional<VisibilityMeter::Measure> Visibility;
        // Only hidden objects are checked for reach.
        bool Hidden = false;
        // One line per screen (with or without the banner) it cannot be panned clear on.
        std::vector<std::string> Unreachable;
    };

    // Reads what the bootstrap scene lays over every level; call before the level loads.
    explicit EditorChecks(Engine& engine);
    ~EditorChecks();

    std::optional<Selection> MeasureSelection(LevelEditor& editor);
    // What is drawn on top at the world point of the edited level: of the pictures there,
    // the one whose leaving changes that pixel, the highest sorting order first. Null for
    // nothing drawn there.
    GameObject* DrawnAt(LevelEditor& editor, Vector2 world);
    // With `changed`, the region a drag changed: only the objects whose outline (in any of
    // their spots) meets it are measured again, the others as they were last time.
    float LevelFigure(LevelEditor& editor, std::optional<Bounds> changed = std::nullopt);

private:
    Engine& engine;
    std::vector<ReachabilityCheck::Piece> shared;
    std::unique_ptr<OffscreenRenderer> drawing;
    // The last figure's measures by object path, with each spot's outline.
    struct Measured {
        std::vector<VisibilityMeter::Measure> Measures;
        std::vector<Bounds> Outlines;
    };
    std::map<std::string, Measured> figure;
};

} // namespace hog
