/*
 * Renders strings to white textures with SDL_ttf and hands them out by key. Get rounds and caps
 * the requested size, looks for a kept block, and otherwise takes a font from Font, renders a
 * surface and turns it into a texture. EndFrame, run once after a frame's Get calls, decides what
 * survives into the next frame. A failed library start or font open sets one flag that makes later
 * calls return null.
 */
#include "platform/backend/render/TextRenderer.h"

#include "platform/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace hog {

TextRenderer::Library::Library() {
    Ready = TTF_Init() == 0;
    if (!Ready) Log::Error(fmt::format("text drawing: the font library could not start: {}", TTF_GetError()));
}

TextRenderer::Library::~Library() {
    if (Ready) TTF_Quit();
}

TextRenderer::TextRenderer(SDL_Renderer* renderer_, std::filesystem::path fontFile_)
    : renderer(renderer_),
      fontFile(std::move(fontFile_)),
      fontBroken(!library.Ready) {}

TTF_Font* TextRenderer::Font(int pixels) {
    if (auto found = fonts.find(pixels); found != fonts.end()) return found->second.get();
    FontPtr font(TTF_OpenFont(fontFile.c_str(), pixels));
    if (!font) {
        Log::Error(fmt::format("font {}: cannot be opened: {}; text is not drawn", fontFile.string(), TTF_GetError()));
        fontBroken = true;
        return nullptr;
    }
    return fonts.emplace(pixels, std::move(font)).first->second.get();
}

const TextRenderer::Block* TextRenderer::Get(const std::string& text, float fontPixels, float wrapWidth, float alignX) {
    // Written as a negated comparison so that a NaN size is refused too.
    if (text.empty() || fontBroken || !(fontPixels >= 1)) return nullptr;
    int size = std::min(static_cast<int>(std::lround(fontPixels)), LargestFontPixels);
    float stretch = fontPixels / static_cast<float>(size);
    // A size of 400 renders at 256 with a stretch of 1.5625, so a wrap width of 500 becomes 320
    // rendered pixels. Zero means breaking at line breaks only, so a tiny positive width is held
    // at 1 to keep wrapping.
    int wrap = wrapWidth > 0 ? std::max(1, static_cast<int>(std::floor(wrapWidth / stretch))) : 0;
    int align = alignX < 0.25f   ? TTF_WRAPPED_ALIGN_LEFT
                : alignX < 0.75f ? TTF_WRAPPED_ALIGN_CENTER
                                 : TTF_WRAPPED_ALIGN_RIGHT;
    Key key{text, size, wrap, align};
    if (auto found = blocks.find(key); found != blocks.end()) {
        found->second.Used = true;
        return &found->second.View;
    }
    TTF_Font* font = Font(size);
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, align);
    SurfacePtr surface(
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap)));
    if (!surface) return nullptr;
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer, surface.get()));
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    Block view{texture.get(), static_cast<float>(surface->w) * stretch, static_cast<float>(surface->h) * stretch};
    return &blocks.emplace(key, Rendered{std::move(texture), view}).first->second.View;
}

void TextRenderer::EndFrame() {
    // A block asked for in this frame survives this call with its mark cleared, and goes at the
    // next one unless Get marks it again. Pointers from Get stay good until their block is erased,
    // as map entries do not move.
    std::erase_if(blocks, [](const auto& entry) { return !entry.second.Used; });
    for (auto& [key, block] : blocks) block.Used = false;
}

} // namespace hog
