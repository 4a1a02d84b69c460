#pragma once

namespace hog {

// The screen (window) the game draws to, in pixels. Set by the backend.
class Screen {
public:
    static int Width();
    static int Height();
    // The density at which one density-independent point is one pixel; the display is
    // taken to have it when the backend cannot tell.
    static constexpr float FallbackDpi = 160;

    // Dots per inch of the display, FallbackDpi when the backend could not tell (0 or less).
    static float Dpi();
    static void Set(int width, int height, float dpi);

    struct State {
        int Width = 1280;
        int Height = 720;
        float Dpi = 96;
    };
};

} // namespace hog
