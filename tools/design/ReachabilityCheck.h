#pragma once

#include "platform/math/Vector.h"

#include <span>
#include <string>
#include <vector>

namespace hog {

class GameObject;
class RectTransform;
class Scene;

// Proves that each hidden object of a search level can be panned entirely into view clear
// of every piece of UI over the scene at the level's starting zoom, on the 16:9, 4:3, 20:9
// and 19.5:9 screens the game runs on, with and without the banner (which lifts the view
// and the level's canvas above itself), at every text size the player may pick. The UI over the scene is the level's
// list, counter, hint buttons and label, and what the bootstrap scene lays over every level: the menu button and the
// studio overlay's card. The proof uses only the playing area, the zoom clamp, the virtual camera's starting size, the
// canvas layouts and the colliders' boxes.
class ReachabilityCheck {
public:
    struct ScreenSize {
        const char* Name;
        int Width;
        int Height;
        // Of the device the screen stands for: a 720p phone, a small tablet, two tall phones.
        float Dpi;
    };
    static constexpr ScreenSize Screens[] = {
        {"16:9", 1280, 720, 320}, {"4:3", 960, 720, 240}, {"20:9", 2400, 1080, 400}, {"19.5:9", 2340, 1080, 400}};
    // The banner's height in screen pixels on that device: its density-independent height at
    // the device's density, as a phone draws it.
    static float BannerPixels(const ScreenSize& screen);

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

    // The level's own pieces at that text size, followed by the shared ones.
    static std::vector<Piece> AllPieces(Scene& scene, const std::vector<Piece>& shared, float textScale = 1);

    // The pieces as one screen shows them, with or without the banner, at a view of the
    // given orthographic size.
    struct View {
        const ScreenSize* Device;
        bool Banner;
        float HalfWidth;
        float Unit; // world units per screen pixel
        float FrameHeight;
        float ListTop; // in screen pixels over the frame's foot
        // Each piece in world units about the camera's position.
        std::vector<std::pair<const Piece*, Rect>> Placed;
        // " on a 16:9 screen with the banner"
        std::string On() const;
    };
    static std::vector<View> Views(const std::vector<Piece>& pieces, float size,
                                   std::span<const ScreenSize> screens = Screens);
    // The camera positions the confinement allows along one axis: a view wider than the
    // area is held at its low edge, as the camera service holds it.
    struct Interval {
        float Lo, Hi;
    };
    static Interval Confined(float centre, float halfArea, float halfView);

    // One line per object and screen that fails, "PATH: WHY".
    static std::vector<std::string> Run(Scene& scene, const Bounds& area, const std::vector<Piece>& shared);
    // The same for one object with a collider, on the given screens.
    static std::vector<std::string> RunOne(Scene& scene, const Bounds& area, const std::vector<Piece>& shared,
                                           const GameObject& object, std::span<const ScreenSize> screens);
};

} // namespace hog
