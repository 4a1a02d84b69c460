#pragma once

#include "platform/backend/render/SdlPointers.h"
#include "platform/math/Vector.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace hog {

// Text rasterised in the default font as the screen shows it: the font is opened once
// per size. The drawing and the designers' fit checks both measure through it, so a
// check sees the very lines a player sees.
class TextRaster {
public:
    // Larger text is rendered at this size and stretched, to bound texture sizes.
    static constexpr int LargestFontPixels = 256;

    // How a text of fontPixels with lines wrapped at wrapWidth (none when not positive)
    // is rendered: at Size, stretched by Stretch, wrapped at Wrap font pixels, lines
    // placed by Align (an SDL_ttf wrapped alignment).
    struct Layout {
        int Size = 0;
        float Stretch = 1;
        int Wrap = 0;
        int Align = 0;
    };
    static Layout LayoutOf(float fontPixels, float wrapWidth, float alignX);

    explicit TextRaster(std::filesystem::path fontFile = HOG_DEFAULT_FONT);
    TextRaster(const TextRaster&) = delete;
    TextRaster& operator=(const TextRaster&) = delete;

    // White text with alpha; null for empty text, a size below one pixel or a font that
    // cannot be opened (logged once).
    SurfacePtr Render(const std::string& text, const Layout& layout);
    // The drawn size in pixels, the stretch included; zero when nothing is drawn.
    Vector2 Extent(const std::string& text, float fontPixels, float wrapWidth);
    // The first character of the text that the font has no glyph for; 0 when it has all.
    char32_t MissingGlyph(std::string_view text);

private:
    TTF_Font* Font(int pixels);

    // Declared first so that it ends after every font is closed.
    struct Library {
        Library();
        ~Library();
        bool Ready = false;
    } library;
    std::filesystem::path fontFile;
    bool fontBroken = false;
    std::map<int, FontPtr> fonts;
};

} // namespace hog
