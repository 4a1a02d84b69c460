#pragma once

#include "platform/backend/render/QuadPainter.h"
#include "platform/backend/render/SdlPointers.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace hog {

// A frame's painting, taken down as it is asked for and painted when the frame is
// finished. The software renderer would blend every picture of a still scene again each
// frame, each copy costing more than the whole screen's; so the steps a frame shares with
// the frame before, from its start, are kept painted in a screen-sized texture, and a frame
// copies that and paints the steps after it. Steps are told apart by all they ask (every
// clip, fill and quad, with the tags of their textures), so no change of the scene can be
// missed: a camera, a sprite's place, picture, colour or order, an object shown or hidden
// all change a step. While frames go on changing from their start, nothing is kept. Other
// renderers paint every frame as it comes and keep nothing.
class FrameRecorder {
public:
    // screenFormat: the pixel format of what the renderer draws onto, which the kept part
    // shares, so that it holds the same pixels the screen would. With keep false, every
    // frame is painted whole and no screen's worth of memory is held.
    FrameRecorder(SDL_Renderer* renderer, QuadPainter& painter, Uint32 screenFormat, bool keep = true);

    // Starts taking down a frame of this size, black where nothing is drawn.
    void Begin(int width, int height);
    // As QuadPainter's: false when the rectangle covers no pixel.
    bool SetClip(std::optional<Rect> screenRect);
    void Fill(Rect screenRect, Color color);
    void Draw(const Quad& quad);
    // Paints the frame taken down since Begin.
    void Finish();

    // How many of the last frame's steps were copied from the kept part, not painted.
    size_t KeptSteps() const { return keptSteps; }
    size_t Steps() const { return previous.Steps.size(); }

private:
    struct Piece {
        TexturePiece Made;
        uintptr_t Tag = 0;
    };
    struct Step {
        enum class Kind { Clip, Fill, Draw } Does = Kind::Draw;
        std::optional<Rect> Clip;
        Rect Area;
        Color Tint;
        // Its Pieces are those from FirstPiece on in the frame's pieces.
        Quad Drawn;
        uintptr_t Tag = 0;
        size_t FirstPiece = 0;
        size_t PieceCount = 0;
    };
    struct Frame {
        std::vector<Step> Steps;
        std::vector<Piece> Pieces;
    };

    static bool Same(const Frame& a, const Step& x, const Frame& b, const Step& y);
    // How many steps from the first both frames share.
    static size_t SharedSteps(const Frame& a, const Frame& b);
    // Paints steps [from, to) of the current frame with the painter's clip as it was at from.
    void Paint(size_t from, size_t to);
    // Adds steps [keptSteps, to) to the kept part; false when it cannot be kept.
    bool Keep(size_t to);

    SDL_Renderer* renderer;
    QuadPainter& painter;
    Uint32 format;
    bool keeps = false;
    int width = 0, height = 0;
    Frame current, previous;
    // The first keptSteps steps of the previous frame, painted.
    TexturePtr kept;
    size_t keptSteps = 0;
};

} // namespace hog
