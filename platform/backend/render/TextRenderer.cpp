/*
 * Keeps text textures between frames, found by the text and its layout. Get returns a kept block
 * or renders and uploads a new one; EndFrame belongs after a frame's drawing, since it may free
 * blocks that Get handed out earlier.
 */
#include "platform/backend/render/TextRenderer.h"

namespace hog {

TextRenderer::TextRenderer(SDL_Renderer* renderer_, std::filesystem::path fontFile)
    : renderer(renderer_),
      raster(std::move(fontFile)) {}

const TextRenderer::Block* TextRenderer::Get(const std::string& text, float fontPixels, float wrapWidth, float alignX) {
    if (text.empty() || !(fontPixels >= 1)) return nullptr;
    TextRaster::Layout layout = TextRaster::LayoutOf(fontPixels, wrapWidth, alignX);
    Key key{text, layout.Size, layout.Wrap, layout.Align};
    if (auto found = blocks.find(key); found != blocks.end()) {
        found->second.Used = true;
        return &found->second.View;
    }
    SurfacePtr surface = raster.Render(text, layout);
    if (!surface) return nullptr;
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer, surface.get()));
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    Block view{texture.get(), static_cast<float>(surface->w) * layout.Stretch,
               static_cast<float>(surface->h) * layout.Stretch};
    // Moving the owner does not move the texture, so the handle in the view stays good. Map
    // entries keep their address while others are added.
    return &blocks.emplace(key, Rendered{std::move(texture), view}).first->second.View;
}

void TextRenderer::EndFrame() {
    // Erasing comes before the flags are cleared; the other way round, every block would go.
    std::erase_if(blocks, [](const auto& entry) { return !entry.second.Used; });
    for (auto& [key, block] : blocks) block.Used = false;
}

} // namespace hog
