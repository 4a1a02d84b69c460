#include "platform/backend/render/QuadPainter.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <tuple>
#include <utility>

namespace hog {
namespace {

// Whether the piece's area holds all of the source; a piece alone is the whole picture
// when the source is not given.
bool Holds(const SDL_Rect& area, const std::optional<SDL_Rect>& source) {
    if (!source) return true;
    return source->x >= area.x && source->y >= area.y && source->x + source->w <= area.x + area.w &&
           source->y + source->h <= area.y + area.h;
}

} // namespace

QuadPainter::QuadPainter(SDL_Renderer* renderer_) : renderer(renderer_), turned(renderer_) {
    // Turned plain rectangles are a stretched white pixel, so that they rotate like pictures.
    SurfacePtr pixel(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32));
    assert(pixel && "a one-pixel surface can always be made");
    SDL_FillRect(pixel.get(), nullptr, SDL_MapRGBA(pixel->format, 255, 255, 255, 255));
    white.reset(SDL_CreateTextureFromSurface(renderer, pixel.get()));
    assert(white && "a renderer can always take a one-pixel texture");
    SDL_SetTextureBlendMode(white.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(white.get(), SDL_ScaleModeNearest);
}

void QuadPainter::SetScreenSize(int width, int height) {
    screenWidth = width;
    screenHeight = height;
    // The old clip was bounded by the old size, so it is replaced by the whole new screen.
    SetClip(std::nullopt);
}

Uint8 QuadPainter::Channel(float value) {
    // Clamped before the cast, as a value above 255 would wrap in a Uint8; 0.5 gives 128.
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

SDL_Rect QuadPainter::ToRenderer(Rect screenRect) const {
    // Each edge is rounded by itself, so rectangles that meet leave no gap: x 0.4 with width 10.2
    // covers 0 to 11. With a screen height of 600, y from 100 to 150 becomes rows 450 to 500.
    int left = static_cast<int>(std::lround(screenRect.x));
    int right = static_cast<int>(std::lround(screenRect.xMax()));
    int top = static_cast<int>(std::lround(static_cast<float>(screenHeight) - screenRect.yMax()));
    int bottom = static_cast<int>(std::lround(static_cast<float>(screenHeight) - screenRect.y));
    return {left, top, right - left, bottom - top};
}

std::optional<SDL_Rect> QuadPainter::ClipOf(std::optional<Rect> screenRect) const {
    SDL_Rect screen{0, 0, screenWidth, screenHeight};
    if (!screenRect) return screen;
    SDL_Rect wanted = ToRenderer(*screenRect), inside;
    if (!SDL_IntersectRect(&wanted, &screen, &inside)) return std::nullopt;
    return inside;
}

bool QuadPainter::SetClip(std::optional<Rect> screenRect) {
    std::optional<SDL_Rect> cut = ClipOf(screenRect);
    if (!cut) return false;
    clip = *cut;
    SDL_RenderSetClipRect(renderer, screenRect ? &clip : nullptr);
    return true;
}

void QuadPainter::Fill(Rect screenRect, Color color) {
    SDL_Rect area = ToRenderer(screenRect);
    // Set on every call, because BlendFill leaves the renderer in blend mode.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    SDL_RenderFillRect(renderer, &area);
}

void QuadPainter::Draw(const Quad& quad) {
    if (!(quad.Size.x > 0 && quad.Size.y > 0) || Channel(quad.Tint.a) == 0) return;
    if (quad.Pieces.size() == 1 && Holds(quad.Pieces.front().Area, quad.Source)) {
        const TexturePiece& piece = quad.Pieces.front();
        Quad whole = quad;
        whole.Texture = piece.Texture;
        whole.Pieces = {};
        if (quad.Source)
            whole.Source =
                SDL_Rect{quad.Source->x - piece.Area.x, quad.Source->y - piece.Area.y, quad.Source->w, quad.Source->h};
        return Draw(whole);
    }
    if (!quad.Pieces.empty()) return DrawPieces(quad);
    if (!quad.Texture && quad.Rotation == 0) return BlendFill(quad);
    SDL_Texture* texture = quad.Texture ? quad.Texture : white.get();
    SDL_SetTextureColorMod(texture, Channel(quad.Tint.r), Channel(quad.Tint.g), Channel(quad.Tint.b));
    SDL_SetTextureAlphaMod(texture, Channel(quad.Tint.a));
    SDL_FRect destination{quad.Center.x - quad.Size.x / 2,
                          static_cast<float>(screenHeight) - quad.Center.y - quad.Size.y / 2, quad.Size.x, quad.Size.y};
    SDL_Rect source = quad.Source.value_or(SDL_Rect{0, 0, 1, 1});
    if (!quad.Source) SDL_QueryTexture(texture, nullptr, nullptr, &source.w, &source.h);
    if (quad.Rotation == 0) {
        if (!CutToClip(destination, source, quad.Flip)) return;
        SDL_RenderCopyExF(renderer, texture, &source, &destination, 0, nullptr, quad.Flip);
        return;
    }
    // The renderer turns clockwise, its y axis pointing down.
    turned.Draw(texture, source, destination, -quad.Rotation, quad.Flip);
}

void QuadPainter::BlendFill(const Quad& quad) {
    // The same pixels as the stretched white pixel, without a textured copy: the visible
    // part is cut as a picture's is, and blended by the tint's alpha.
    SDL_FRect destination{quad.Center.x - quad.Size.x / 2,
                          static_cast<float>(screenHeight) - quad.Center.y - quad.Size.y / 2, quad.Size.x, quad.Size.y};
    SDL_FRect visible;
    if (!VisiblePart(destination, visible)) return;
    // An opaque fill blends to its own colour, so it is copied unblended, which is far cheaper.
    const Uint8 alpha = Channel(quad.Tint.a);
    SDL_SetRenderDrawBlendMode(renderer, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, Channel(quad.Tint.r), Channel(quad.Tint.g), Channel(quad.Tint.b), alpha);
    SDL_RenderFillRectF(renderer, &visible);
}

void QuadPainter::DrawPieces(const Quad& quad) {
    // The quad carries no overall picture size, so it is taken from the furthest edges: pieces
    // 1000 wide at x 0 and 1000 make 2000.
    SDL_Rect whole{};
    for (const TexturePiece& piece : quad.Pieces) {
        whole.w = std::max(whole.w, piece.Area.x + piece.Area.w);
        whole.h = std::max(whole.h, piece.Area.y + piece.Area.h);
    }
    SDL_Rect source = quad.Source.value_or(whole);
    // The source's size is the divisor in the fractions below.
    if (source.w <= 0 || source.h <= 0) return;
    // Where a stretch of the source lies along the quad's own axis, as fractions of it.
    auto along = [](int from, int length, int start, int total, bool mirrored) {
        // With a source from 500 to 1500, a stretch from 1000 to 1500 lies at 0.5 to 1, or at 0 to
        // 0.5 when mirrored. The mirrored pair is swapped so that the smaller fraction stays
        // first.
        float first = static_cast<float>(from - start) / static_cast<float>(total);
        float last = static_cast<float>(from + length - start) / static_cast<float>(total);
        return mirrored ? std::pair{1 - last, 1 - first} : std::pair{first, last};
    };
    // The unturned quad's top left corner, in the renderer's coordinates.
    float left = quad.Center.x - quad.Size.x / 2;
    float top = static_cast<float>(screenHeight) - quad.Center.y - quad.Size.y / 2;
    for (const TexturePiece& piece : quad.Pieces) {
        SDL_Rect part;
        if (!SDL_IntersectRect(&piece.Area, &source, &part)) continue;
        auto [x0, x1] = along(part.x, part.w, source.x, source.w, quad.Flip & SDL_FLIP_HORIZONTAL);
        auto [y0, y1] = along(part.y, part.h, source.y, source.h, quad.Flip & SDL_FLIP_VERTICAL);
        float partLeft = left + x0 * quad.Size.x, partRight = left + x1 * quad.Size.x;
        float partTop = top + y0 * quad.Size.y, partBottom = top + y1 * quad.Size.y;
        // Neighbours round the edge they share to the same pixel. A piece that rounds to no width
        // or height is dropped by the size test in Draw.
        if (quad.Rotation == 0) {
            partLeft = std::round(partLeft), partRight = std::round(partRight);
            partTop = std::round(partTop), partBottom = std::round(partBottom);
        }
        // The copy keeps the tint, turn and flip, so each piece is mirrored in itself as well as
        // moved to the mirrored side.
        Quad one = quad;
        one.Pieces = {};
        one.Texture = piece.Texture;
        // From the whole picture's pixels to the piece's own: x 1200 in a piece that starts at
        // 1000 is 200.
        one.Source = SDL_Rect{part.x - piece.Area.x, part.y - piece.Area.y, part.w, part.h};
        one.Size = {partRight - partLeft, partBottom - partTop};
        Vector2 unturned{(partLeft + partRight) / 2, static_cast<float>(screenHeight) - (partTop + partBottom) / 2};
        // Draw turns each piece about its own centre, so that centre must first be carried round
        // the whole's: at 90 degrees, a piece 50 to the right of it ends 50 above.
        one.Center = quad.Center + (unturned - quad.Center).Rotated(quad.Rotation);
        Draw(one);
    }
}

bool QuadPainter::VisiblePart(const SDL_FRect& destination, SDL_FRect& visible) const {
    SDL_FRect bounds{static_cast<float>(clip.x), static_cast<float>(clip.y), static_cast<float>(clip.w),
                     static_cast<float>(clip.h)};
    return SDL_IntersectFRect(&destination, &bounds, &visible);
}

bool QuadPainter::CutToClip(SDL_FRect& destination, SDL_Rect& source, SDL_RendererFlip flip) const {
    // The software renderer drops a stretched picture that crosses the clip (it cuts the
    // source to whole pixels first, a one-pixel source to nothing), so it is cut here.
    SDL_FRect visible;
    if (!VisiblePart(destination, visible)) return false;
    // A quad wholly inside keeps its source exactly, without the rounding below.
    if (visible.x == destination.x && visible.y == destination.y && visible.w == destination.w &&
        visible.h == destination.h)
        return true;
    // The visible part as fractions of the picture along the source's own axes.
    float left = (visible.x - destination.x) / destination.w;
    float right = (visible.x + visible.w - destination.x) / destination.w;
    float top = (visible.y - destination.y) / destination.h;
    float bottom = (visible.y + visible.h - destination.y) / destination.h;
    // A mirrored picture loses the other end of its source: with the left quarter cut off, 0.25 to
    // 1 becomes 0 to 0.75.
    if (flip & SDL_FLIP_HORIZONTAL) std::tie(left, right) = std::pair{1 - right, 1 - left};
    if (flip & SDL_FLIP_VERTICAL) std::tie(top, bottom) = std::pair{1 - bottom, 1 - top};
    // At least one source pixel, and none outside the source.
    auto span = [](int start, int length, float from, float to) {
        // For a one-pixel source cut to its right half, first rounds to 1 and is held at 0, and
        // last is 1, so the pixel survives.
        int first =
            std::min(start + static_cast<int>(std::lround(from * static_cast<float>(length))), start + length - 1);
        int last = std::max(start + static_cast<int>(std::lround(to * static_cast<float>(length))), first + 1);
        return std::pair{first, last - first};
    };
    std::tie(source.x, source.w) = span(source.x, source.w, left, right);
    std::tie(source.y, source.h) = span(source.y, source.h, top, bottom);
    // Replaced last, because the fractions are measured against the uncut rectangle.
    destination = visible;
    return true;
}

} // namespace hog
