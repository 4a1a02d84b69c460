#pragma once

#include "platform/backend/render/SdlPointers.h"
#include "platform/backend/render/TurnedCopies.h"
#include "platform/math/Vector.h"

#include <optional>
#include <span>

namespace hog {

// One texture of a picture made of several, and the part of the whole picture it shows,
// in the whole's pixels (origin top left).
struct TexturePiece {
    SDL_Texture* Texture = nullptr;
    SDL_Rect Area{};
};

// A picture placed on the screen: a texture, or a plain rectangle of its colour.
// Positions are the engine's screen pixels, origin at the bottom left.
struct Quad {
    // Null for a plain rectangle, or for a picture in pieces.
    SDL_Texture* Texture = nullptr;
    // A picture made of several textures side by side, drawn as one.
    std::span<const TexturePiece> Pieces;
    // The part of the picture shown, in its pixels (origin top left); all of it when empty.
    std::optional<SDL_Rect> Source;
    Vector2 Center;
    Vector2 Size;
    // Degrees counter-clockwise about the centre.
    float Rotation = 0;
    // Mirrors the picture in its own axes before it is rotated.
    SDL_RendererFlip Flip = SDL_FLIP_NONE;
    // Multiplies the picture's colours and alpha.
    Color Tint;
};

// Draws quads and fills on one renderer, turning the engine's screen space (y up) into
// the renderer's (y down).
class QuadPainter {
public:
    explicit QuadPainter(SDL_Renderer* renderer);

    // The size of the screen being drawn; set before each frame.
    void SetScreenSize(int width, int height);

    // Restricts later drawing to the screen rectangle, or lifts the restriction. Returns
    // false when the rectangle covers no pixel, so that nothing can be drawn.
    bool SetClip(std::optional<Rect> screenRect);
    // The renderer rectangle SetClip would restrict drawing to; none when it covers no pixel.
    std::optional<SDL_Rect> ClipOf(std::optional<Rect> screenRect) const;
    // Overwrites the rectangle with the colour, alpha included.
    void Fill(Rect screenRect, Color color);
    void Draw(const Quad& quad);
    // Frees what was kept for pictures not drawn since the last call; called after a frame.
    void EndFrame() { turned.EndFrame(); }

    static Uint8 Channel(float value);

private:
    SDL_Rect ToRenderer(Rect screenRect) const;
    // An unturned plain rectangle, as a blended fill.
    void BlendFill(const Quad& quad);
    // Each piece as a quad of its own in its place in the whole, turned about the whole's
    // centre; unturned pieces get whole-pixel edges, so that neighbours neither gap nor
    // overlap.
    void DrawPieces(const Quad& quad);
    // The part of a renderer rectangle inside the clip; false when none is.
    bool VisiblePart(const SDL_FRect& destination, SDL_FRect& visible) const;
    // Cuts an unturned picture to the clip, its source with it.
    bool CutToClip(SDL_FRect& destination, SDL_Rect& source, SDL_RendererFlip flip) const;

    SDL_Renderer* renderer;
    TexturePtr white;
    TurnedCopies turned;
    int screenWidth = 0;
    int screenHeight = 0;
    // In the renderer's coordinates; the whole screen when nothing restricts drawing.
    SDL_Rect clip{};
};

} // namespace hog
