#include "platform/backend/render/TurnedCopies.h"

#include "platform/backend/render/TextureTag.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace hog {
namespace {

// The turned picture lies within its diagonal about the centre; the canvas it is taken on
// leaves room for that and for the renderer's rounding.
SDL_Point CanvasMargin(int width, int height) {
    double diagonal = std::hypot(width, height);
    return {static_cast<int>(std::ceil((diagonal - width) / 2)) + 2,
            static_cast<int>(std::ceil((diagonal - height) / 2)) + 2};
}

} // namespace

TurnedCopies::TurnedCopies(SDL_Renderer* renderer_) : renderer(renderer_) {
    SDL_RendererInfo info{};
    keeps = SDL_GetRendererInfo(renderer, &info) == 0 && std::strcmp(info.name, "software") == 0 &&
            (info.flags & SDL_RENDERER_TARGETTEXTURE);
}

void TurnedCopies::Draw(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& destination, double angle,
                        SDL_RendererFlip flip) {
    auto direct = [&] { SDL_RenderCopyExF(renderer, texture, &source, &destination, angle, nullptr, flip); };
    if (!keeps) return direct();
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(texture, &scale);
    Key key{texture,       TextureTag(texture), source.x, source.y, source.w, source.h,
            destination.w, destination.h,       angle,    flip,     scale};
    auto found = copies.find(key);
    if (found == copies.end()) {
        Copy copy;
        if (!Take(texture, source, destination, angle, flip, copy)) return direct();
        bytes += copy.Bytes;
        found = copies.emplace(key, std::move(copy)).first;
    }
    Copy& copy = found->second;
    copy.Drawn = true;
    if (!copy.Texture) return;
    SDL_BlendMode blend;
    Uint8 r, g, b, a;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_SetTextureBlendMode(copy.Texture.get(), blend);
    SDL_SetTextureColorMod(copy.Texture.get(), r, g, b);
    SDL_SetTextureAlphaMod(copy.Texture.get(), a);
    // The renderer places a turned picture from the destination's corner cut to whole pixels.
    SDL_Rect at{static_cast<int>(destination.x) + copy.Place.x, static_cast<int>(destination.y) + copy.Place.y,
                copy.Place.w, copy.Place.h};
    SDL_RenderCopy(renderer, copy.Texture.get(), nullptr, &at);
}

bool TurnedCopies::Take(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& destination, double angle,
                        SDL_RendererFlip flip, Copy& copy) {
    const int width = static_cast<int>(destination.w), height = static_cast<int>(destination.h);
    Uint32 format;
    int textureWidth, textureHeight;
    if (width <= 0 || height <= 0 || SDL_QueryTexture(texture, &format, nullptr, &textureWidth, &textureHeight) != 0)
        return false;
    // The renderer turns a picture in its own format only when it draws all of it at its
    // own size; otherwise it turns a scaled copy in this one. The kept copy matches, so
    // that it blends onto the screen as the renderer's own turned picture would.
    const bool asItIs = SDL_BITSPERPIXEL(format) == 32 && SDL_PIXELLAYOUT(format) == SDL_PACKEDLAYOUT_8888 &&
                        SDL_ISPIXELFORMAT_ALPHA(format) && source.x == 0 && source.y == 0 && source.w == width &&
                        source.h == height && source.w == textureWidth && source.h == textureHeight;
    const Uint32 taken = asItIs ? format : Uint32{SDL_PIXELFORMAT_ARGB8888};
    const SDL_Point margin = CanvasMargin(width, height);
    const int canvasWidth = width + 2 * margin.x, canvasHeight = height + 2 * margin.y;
    if (bytes + static_cast<size_t>(canvasWidth) * static_cast<size_t>(canvasHeight) * 4 > MostBytes) return false;
    TexturePtr canvas(SDL_CreateTexture(renderer, taken, SDL_TEXTUREACCESS_TARGET, canvasWidth, canvasHeight));
    int bpp;
    Uint32 red, green, blue, alpha;
    if (!canvas || !SDL_PixelFormatEnumToMasks(taken, &bpp, &red, &green, &blue, &alpha)) return false;

    SDL_Texture* screen = SDL_GetRenderTarget(renderer);
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(renderer);
    SDL_BlendMode blend;
    Uint8 r, g, b, a;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);

    std::vector<Uint32> pixels(static_cast<size_t>(canvasWidth) * static_cast<size_t>(canvasHeight));
    bool taking = SDL_SetRenderTarget(renderer, canvas.get()) == 0;
    if (taking) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        // Unblended and unmodulated onto a cleared canvas, the turned pixels land as the
        // renderer made them, transparent ones included; they are blended when drawn.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_FRect at{static_cast<float>(margin.x), static_cast<float>(margin.y), destination.w, destination.h};
        taking = SDL_RenderCopyExF(renderer, texture, &source, &at, angle, nullptr, flip) == 0 &&
                 SDL_RenderReadPixels(renderer, nullptr, taken, pixels.data(), canvasWidth * 4) == 0;
    }
    SDL_SetRenderTarget(renderer, screen);
    SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    if (!taking) return false;

    // Only the pixels with some alpha are kept: the others leave the screen as it is.
    int left = canvasWidth, top = canvasHeight, right = 0, bottom = 0;
    for (int y = 0; y < canvasHeight; ++y)
        for (int x = 0; x < canvasWidth; ++x)
            if (pixels[static_cast<size_t>(y) * canvasWidth + x] & alpha) {
                left = std::min(left, x), right = std::max(right, x + 1);
                top = std::min(top, y), bottom = std::max(bottom, y + 1);
            }
    if (left >= right) return true;
    copy.Place = {left - margin.x, top - margin.y, right - left, bottom - top};
    copy.Texture.reset(SDL_CreateTexture(renderer, taken, SDL_TEXTUREACCESS_STATIC, copy.Place.w, copy.Place.h));
    if (!copy.Texture ||
        SDL_UpdateTexture(copy.Texture.get(), nullptr, &pixels[static_cast<size_t>(top) * canvasWidth + left],
                          canvasWidth * 4) != 0)
        return false;
    copy.Bytes = static_cast<size_t>(copy.Place.w) * static_cast<size_t>(copy.Place.h) * 4;
    return true;
}

void TurnedCopies::EndFrame() {
    for (auto it = copies.begin(); it != copies.end();) {
        if (it->second.Drawn) {
            it->second.Drawn = false;
            ++it;
            continue;
        }
        bytes -= it->second.Bytes;
        it = copies.erase(it);
    }
}

} // namespace hog
