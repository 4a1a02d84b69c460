#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace hog {

class Engine;
class GameObject;
class OffscreenRenderer;
class Scene;

// How well a level hides its objects, measured on the drawn scene. For each hidden object
// the level is drawn off-screen with and without it, the view centred on it at about one
// screen pixel per picture pixel, without the level's UI:
// - visible share: of the pixels inside its tap outline, the share that change when it
//   disappears (the rest is covered by what lies in front of it);
// - contrast: of those changed pixels, the share whose colour stands clearly apart from
//   what shows there without it (a camouflaged object changes its pixels only a little).
class VisibilityMeter {
public:
    struct Measure {
        std::string Path;
        // The object's hiding spot, 0 for the place it was authored in.
        size_t Spot = 0;
        float Visible = 0;
        float Contrast = 0;

        // The path, and the spot past spot 0.
        std::string Where() const;
    };

    // A pixel has changed when a channel moves by more than this (of 255); it stands
    // apart when its colour moves by more than ContrastStep (RGB distance).
    static constexpr int ChangeStep = 8;
    static constexpr float ContrastStep = 64;

    // The loaded scene's hidden objects in scene order, each in every one of its hiding
    // spots in turn, the others left where they are. The scene, the screen size and the
    // cameras are left as they were; the engine must be the current one.
    // Throws when the scene cannot be drawn.
    static std::vector<Measure> Run(Engine& engine, Scene& scene);
    // One object of the loaded scene, drawn with the caller's renderer (which keeps the
    // level's pictures between calls, as an editor measuring a drag needs). Nullopt for an
    // object without a collider or a scene without a main camera.
    static std::optional<Measure> RunOne(OffscreenRenderer& drawing, Scene& scene, GameObject& object);
    // The median visible share; 0 for none.
    static float Median(std::vector<Measure> measures);
};

} // namespace hog
