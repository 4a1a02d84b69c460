#include "platform/backend/render/TextureCache.h"

#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/scene/AssetDatabase.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <filesystem>

namespace hog {
namespace {

bool IsSvg(const std::string& contentPath) {
    std::string extension = std::filesystem::path(contentPath).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".svg";
}

} // namespace

TextureCache::TextureCache(SDL_Renderer* renderer_, const AssetDatabase& assets_)
    : renderer(renderer_),
      assets(assets_) {}

SDL_Point TextureCache::SvgRasterSize(Vector2 pictureSize, Vector2 drawnPixels) {
    float longest =
        std::min(std::max(std::abs(drawnPixels.x), std::abs(drawnPixels.y)), static_cast<float>(LargestRaster));
    int wanted = std::max(SmallestRaster, static_cast<int>(std::ceil(longest)));
    int side = static_cast<int>(std::bit_ceil(static_cast<unsigned>(wanted)));
    float pictureLongest = std::max(pictureSize.x, pictureSize.y);
    if (!(pictureLongest > 0)) return {side, side};
    // The raster keeps the picture's proportions whatever stretch it is drawn with.
    auto scaled = [&](float length) {
        return std::max(1, static_cast<int>(std::lround(static_cast<float>(side) * length / pictureLongest)));
    };
    return {scaled(pictureSize.x), scaled(pictureSize.y)};
}

const TextureCache::Texture* TextureCache::Get(const Sprite& sprite, Vector2 drawnPixels) {
    const std::string& path = sprite.ContentPath();
    if (path.empty() || broken.contains(path)) return nullptr;
    bool svg = IsSvg(path);
    SDL_Point size = svg ? SvgRasterSize(sprite.PixelSize(), drawnPixels) : SDL_Point{0, 0};
    Key key{path, size.x, size.y};
    if (auto found = textures.find(key); found != textures.end()) return &found->second.View;

    std::string problem;
    SurfacePtr surface = Decode(path, svg, size, problem);
    TexturePtr texture;
    if (surface) {
        texture.reset(SDL_CreateTextureFromSurface(renderer, surface.get()));
        if (!texture) problem = fmt::format("no texture could be made: {}", SDL_GetError());
    }
    if (!texture) {
        Log::Error(fmt::format("sprite image {}: {}; it is not drawn", path, problem));
        broken.insert(path);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    Texture view{texture.get(), surface->w, surface->h};
    auto placed = textures.emplace(key, Loaded{std::move(texture), view});
    return &placed.first->second.View;
}

SurfacePtr TextureCache::Decode(const std::string& contentPath, bool svg, SDL_Point size, std::string& problem) const {
    std::filesystem::path file = assets.FullPath(contentPath);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        problem = "file not found";
        return nullptr;
    }
    SurfacePtr surface;
    if (svg) {
        SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb");
        if (stream) {
            surface.reset(IMG_LoadSizedSVG_RW(stream, size.x, size.y));
            SDL_RWclose(stream);
        }
    } else {
        surface.reset(IMG_Load(file.c_str()));
    }
    if (!surface) problem = fmt::format("cannot be decoded: {}", IMG_GetError());
    return surface;
}

} // namespace hog
