#pragma once

#include "platform/backend/render/QuadPainter.h"
#include "platform/backend/render/SdlPointers.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace hog {

// A picture as textures: one, or pieces side by side.
struct PiecedTexture {
    std::vector<TexturePtr> Owners;
    std::vector<TexturePiece> Pieces;
    int Width = 0;
    int Height = 0;
};

// The texture of a whole picture, blended and smoothly scaled; null, with SDL's error
// set, when the renderer cannot make one.
TexturePtr PictureTexture(SDL_Renderer* renderer, SDL_Surface& picture);

// Turns pictures into textures a few pieces a frame, so that taking in a large picture
// never stalls a frame: making a texture costs with its size (a fresh allocation and a
// copy on every renderer), so a picture is cut into pieces of at most PieceSide pixels a
// side, and each round makes pieces while less than its budget of bytes is spent (so at
// least one), the pictures in the order they came.
class TextureUploads {
public:
    static constexpr int PieceSide = 1024;
    // The default budget of one round: one whole piece.
    static constexpr size_t RoundBytes = static_cast<size_t>(PieceSide) * PieceSide * 4;

    // What the caller knows a picture by: a name, and the size it asked the picture at.
    struct Key {
        std::string Name;
        SDL_Point Size{};
        // The part of the picture of that size this one is, when it is not all of it.
        std::optional<SDL_Rect> Part;
    };
    struct Finished {
        Key Asked;
        // Empty, with Problem saying why, when a piece's texture could not be made.
        PiecedTexture Texture;
        std::string Problem;
    };

    explicit TextureUploads(SDL_Renderer* renderer, int pieceSide = PieceSide);

    // Cut into pieces of pieceSide pixels a side, else of the uploads' own.
    void Add(Key key, SurfacePtr picture, std::optional<int> pieceSide = std::nullopt);
    // Makes pieces' textures while less than budget bytes are spent; the pictures all of
    // whose pieces are made, in the order they came.
    std::vector<Finished> Round(size_t budget = RoundBytes);
    // Makes every piece still waiting.
    std::vector<Finished> All();
    // Forgets the waiting pictures of this name.
    void Drop(const std::string& name);
    bool Empty() const { return waiting.empty(); }

private:
    struct Waiting {
        Key Asked;
        SurfacePtr Picture;
        std::vector<SDL_Rect> Areas;
        size_t Made = 0;
        PiecedTexture Texture;
    };

    // Makes the next piece of the front picture; its bytes.
    size_t MakePiece(Waiting& front);

    SDL_Renderer* renderer;
    int pieceSide;
    std::deque<Waiting> waiting;
};

} // namespace hog
