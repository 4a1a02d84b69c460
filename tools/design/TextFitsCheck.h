#pragma once

#include <string>
#include <vector>

namespace hog {

class Scene;
class TextRaster;

// Lays out what the player reads in a scene's dialogs and list in every offered language
// and text size, on the usual screen and the smallest one, measures each text with the
// real font as the screen draws it, and tells where one runs out of its box. Labels that
// carry their key are tried with each of their texts; labels that the game's code fills
// are tried with the longest values the code puts there.
class TextFitsCheck {
public:
    struct ScreenSize {
        const char* Name;
        int Width;
        int Height;
    };
    static constexpr ScreenSize Screens[] = {{"1280x720", 1280, 720}, {"854x480", 854, 480}};

    // One line per text, language, size and screen that runs out, "FILE: PATH: WHY"; and
    // one per text whose characters the font lacks.
    static std::vector<std::string> Run(Scene& scene, const std::string& file, TextRaster& raster);
};

} // namespace hog
