#pragma once

#include "platform/backend/render/SdlPointers.h"
#include "platform/backend/render/TextRaster.h"

#include <filesystem>
#include <map>
#include <string>
#include <tuple>

namespace hog {

// Text in the default font for one renderer: fonts are opened once per size, and the
// rendered blocks of a frame are kept for the next one, so unchanged labels are not
// rendered again.
class TextRenderer {
public:
    // White text with alpha, for the caller to tint by colour modulation.
    struct Block {
        SDL_Texture* Handle = nullptr;
        // The drawn size in pixels, the stretch included.
        float Width = 0;
        float Height = 0;
    };

    explicit TextRenderer(SDL_Renderer* renderer, std::filesystem::path fontFile = HOG_DEFAULT_FONT);
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The text with a line height of fontPixels, its lines broken at line breaks and,
    // when wrapWidth is positive, at spaces to fit that many pixels, each line placed
    // across the block by alignX (0 left, 0.5 centre, 1 right). Null for empty text,
    // a size below one pixel or a font that cannot be opened (logged once).
    const Block* Get(const std::string& text, float fontPixels, float wrapWidth, float alignX);

    // Frees the blocks that were not asked for since the last call.
    void EndFrame();

private:
    struct Rendered {
        TexturePtr Owner;
        Block View;
        bool Used = true;
    };
    // Text, font size, wrap width and line alignment, as rendered.
    using Key = std::tuple<std::string, int, int, int>;

    SDL_Renderer* renderer;
    TextRaster raster;
    std::map<Key, Rendered> blocks;
};

} // namespace hog
