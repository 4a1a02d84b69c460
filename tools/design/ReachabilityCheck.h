#pragma once

#include "platform/math/Vector.h"

#include <string>
#include <vector>

namespace hog {

class RectTransform;
class Scene;

// Proves that each hidden object of a search level can be panned entirely into view clear
// of every piece of UI over the scene at the level's starting zoom, on the 16:9, 4:3, 20:9
// and 19.5:9 screens the game runs on, with and without the banner (which lifts the view
// and the level's canvas above itself), at every text size the player may pick. The UI over the scene is the level's list, counter,
// hint buttons and label, and what the bootstrap scene lays over every level: the menu
// button and the studio overlay's card. The proof uses only the playing area, the zoom
// clamp, the virtual camera's starting size, the canvas layouts and the colliders' boxes.
class ReachabilityCheck {
public:
    struct ScreenSize {
        const char* Name;
        int Width;
        int Height;
    };
    static constexpr ScreenSize Screens[] = {
        {"16:9", 1280, 720}, {"4:3", 960, 720}, {"20:9", 2400, 1080}, {"19.5:9", 2340, 1080}};
    // The banner's height in screen pixels, as the desktop and the headless game show it.
    static float BannerPixels();

    // A piece of UI laid out on a screen-space canvas: its anchoring from below the canvas
    // root down to itself, and the root's reference resolution.
    struct Piece {
        struct Anchoring {
            Vector2 AnchorMin, AnchorMax, Pivot, AnchoredPosition, SizeDelta;
        };
        std::string Name;
        std::vector<Anchoring> Chain;
        Vector2 Reference;
        bool IsList = false;

        // Laid out at that text size: the boxes that grow with the text are grown.
        static Piece Of(const std::string& name, const RectTransform& element, float textScale = 1);
        // In canvas units over a frame of that many screen pixels, origin at the bottom left.
        Rect On(Vector2 frame, float scale) const;
        // Canvas units per screen pixel's worth of the screen's shorter side.
        float Scale(Vector2 screen) const;
    };

    // The pieces the bootstrap scene lays over every level.
    static std::vector<Piece> SharedPieces(Scene& bootstrap);

    // One line per object and screen that fails, "PATH: WHY".
    static std::vector<std::string> Run(Scene& scene, const Bounds& area, const std::vector<Piece>& shared);
};

} // namespace hog
