#pragma once

#include "platform/backend/render/SdlPointers.h"
#include "platform/math/Vector.h"

#include <map>
#include <set>
#include <string>
#include <tuple>

namespace hog {

class AssetDatabase;
class Sprite;

// The textures of sprite files for one renderer. A PNG is loaded once; an SVG is
// rasterised at the size it is drawn, rounded up to a power of two so that zooming
// does not rasterise it again every frame. Textures live until the cache does.
class TextureCache {
public:
    // Sizes of SVG rasters: the longer side is a power of two in this range.
    static constexpr int SmallestRaster = 16;
    static constexpr int LargestRaster = 4096;

    struct Texture {
        SDL_Texture* Handle = nullptr;
        int Width = 0;
        int Height = 0;
    };

    TextureCache(SDL_Renderer* renderer, const AssetDatabase& assets);

    // The texture for the sprite's file drawn at this size in pixels. Null for a sprite
    // made in code without a file, and for a file that is missing or cannot be decoded:
    // that is logged once, naming the file, and never tried again.
    const Texture* Get(const Sprite& sprite, Vector2 drawnPixels);

    // The raster size of an SVG of this picture size drawn at this size.
    static SDL_Point SvgRasterSize(Vector2 pictureSize, Vector2 drawnPixels);

    size_t TextureCount() const { return textures.size(); }

private:
    struct Loaded {
        TexturePtr Owner;
        Texture View;
    };
    // Content path and raster size; PNGs have size 0 x 0.
    using Key = std::tuple<std::string, int, int>;

    SurfacePtr Decode(const std::string& contentPath, bool svg, SDL_Point size, std::string& problem) const;

    SDL_Renderer* renderer;
    const AssetDatabase& assets;
    std::map<Key, Loaded> textures;
    std::set<std::string> broken;
};

} // namespace hog
