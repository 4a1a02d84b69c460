#include "platform/backend/render/QuadPainter.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace hog {

QuadPainter::QuadPainter(SDL_Renderer* renderer_) : renderer(renderer_) {
    // Plain rectangles are a stretched white pixel, so that they rotate and tint like pictures.
    SurfacePtr pixel(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32));
    assert(pixel && "a one-pixel surface can always be made");
    SDL_FillRect(pixel.get(), nullptr, SDL_MapRGBA(pixel->format, 255, 255, 255, 255));
    white.reset(SDL_CreateTextureFromSurface(renderer, pixel.get()));
    assert(white && "a renderer can always take a one-pixel texture");
    SDL_SetTextureBlendMode(white.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(white.get(), SDL_ScaleModeNearest);
}

Uint8 QuadPainter::Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

SDL_Rect QuadPainter::ToRenderer(Rect screenRect) const {
    int left = static_cast<int>(std::lround(screenRect.x));
    int right = static_cast<int>(std::lround(screenRect.xMax()));
    int top = static_cast<int>(std::lround(static_cast<float>(screenHeight) - screenRect.yMax()));
    int bottom = static_cast<int>(std::lround(static_cast<float>(screenHeight) - screenRect.y));
    return {left, top, right - left, bottom - top};
}

bool QuadPainter::SetClip(std::optional<Rect> screenRect) {
    if (!screenRect) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return true;
    }
    SDL_Rect clip = ToRenderer(*screenRect);
    if (clip.w <= 0 || clip.h <= 0) return false;
    SDL_RenderSetClipRect(renderer, &clip);
    return true;
}

void QuadPainter::Fill(Rect screenRect, Color color) {
    SDL_Rect area = ToRenderer(screenRect);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    SDL_RenderFillRect(renderer, &area);
}

void QuadPainter::Draw(const Quad& quad) {
    if (!(quad.Size.x > 0 && quad.Size.y > 0) || Channel(quad.Tint.a) == 0) return;
    SDL_Texture* texture = quad.Texture ? quad.Texture : white.get();
    SDL_SetTextureColorMod(texture, Channel(quad.Tint.r), Channel(quad.Tint.g), Channel(quad.Tint.b));
    SDL_SetTextureAlphaMod(texture, Channel(quad.Tint.a));
    SDL_FRect destination{quad.Center.x - quad.Size.x / 2,
                          static_cast<float>(screenHeight) - quad.Center.y - quad.Size.y / 2, quad.Size.x,
                          quad.Size.y};
    const SDL_Rect* source = quad.Source ? &*quad.Source : nullptr;
    // The renderer turns clockwise, its y axis pointing down.
    SDL_RenderCopyExF(renderer, texture, source, &destination, -quad.Rotation, nullptr, quad.Flip);
}

} // namespace hog
