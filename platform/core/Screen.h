#pragma once

namespace hog {

// The screen (window) the game draws to, in pixels. Set by the backend.
class Screen {
public:
    static int Width();
    static int Height();
    // Dots per inch of the display; 0 when the backend cannot tell.
    static float Dpi();
    static void Set(int width, int height, float dpi);

    struct State {
        int Width = 1280;
        int Height = 720;
        float Dpi = 96;
    };
};

} // namespace hog
