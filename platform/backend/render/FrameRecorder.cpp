/*
 * Records a frame as a list of steps and paints it through the quad painter, reusing a texture
 * that holds the leading steps already painted. Begin empties the list, the drawing calls fill it,
 * and Finish compares it with the previous frame, extends or drops the kept texture, paints what
 * remains and swaps the two frames. Recorded quads hold plain texture pointers, so those textures
 * must live until Finish has run.
 */
#include "platform/backend/render/FrameRecorder.h"

#include "platform/backend/render/TextureTag.h"

#include <algorithm>
#include <cstring>

namespace hog {
namespace {

bool SameRect(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
}

} // namespace

FrameRecorder::FrameRecorder(SDL_Renderer* renderer_, QuadPainter& painter_, Uint32 screenFormat, bool keep)
    : renderer(renderer_),
      painter(painter_),
      format(screenFormat) {
    SDL_RendererInfo info{};
    // The name is compared only after the query has succeeded, since it is null otherwise.
    keeps = keep && SDL_GetRendererInfo(renderer, &info) == 0 && std::strcmp(info.name, "software") == 0 &&
            (info.flags & SDL_RENDERER_TARGETTEXTURE);
}

void FrameRecorder::Begin(int width_, int height_) {
    if (width_ != width || height_ != height) {
        // The kept texture has the old size, and equal steps land on other pixels when the height
        // changes, so nothing from before may match.
        kept.reset();
        keptSteps = 0;
        previous = {};
    }
    width = width_;
    height = height_;
    painter.SetScreenSize(width, height);
    current.Steps.clear();
    current.Pieces.clear();
}

bool FrameRecorder::SetClip(std::optional<Rect> screenRect) {
    // A refused clip records no step and leaves the earlier clip in force, so the caller must skip
    // what it meant to draw under it.
    if (!painter.ClipOf(screenRect)) return false;
    Step step;
    step.Does = Step::Kind::Clip;
    step.Clip = screenRect;
    current.Steps.push_back(step);
    return true;
}

void FrameRecorder::Fill(Rect screenRect, Color color) {
    Step step;
    step.Does = Step::Kind::Fill;
    step.Area = screenRect;
    step.Tint = color;
    current.Steps.push_back(step);
}

void FrameRecorder::Draw(const Quad& quad) {
    Step step;
    step.Drawn = quad;
    // The span views the caller's memory, which may be gone by Finish. The pieces are copied into
    // the frame and found by index, which stays valid when the vector grows.
    step.Drawn.Pieces = {};
    if (quad.Texture) step.Tag = TextureTag(quad.Texture);
    step.FirstPiece = current.Pieces.size();
    step.PieceCount = quad.Pieces.size();
    for (const TexturePiece& piece : quad.Pieces) current.Pieces.push_back({piece, TextureTag(piece.Texture)});
    current.Steps.push_back(step);
}

bool FrameRecorder::Same(const Frame& a, const Step& x, const Frame& b, const Step& y) {
    if (x.Does != y.Does) return false;
    switch (x.Does) {
    case Step::Kind::Clip: return x.Clip == y.Clip;
    case Step::Kind::Fill: return x.Area == y.Area && x.Tint == y.Tint;
    case Step::Kind::Draw: break;
    }
    const Quad &p = x.Drawn, &q = y.Drawn;
    // A new texture can get the address of a freed one, so the tags are compared besides the
    // pointers.
    if (p.Texture != q.Texture || x.Tag != y.Tag || !SameRect(p.Source, q.Source) || p.Center != q.Center ||
        p.Size != q.Size || p.Rotation != q.Rotation || p.Flip != q.Flip || p.Tint != q.Tint ||
        x.PieceCount != y.PieceCount)
        return false;
    for (size_t i = 0; i < x.PieceCount; ++i) {
        const Piece &one = a.Pieces[x.FirstPiece + i], &other = b.Pieces[y.FirstPiece + i];
        if (one.Made.Texture != other.Made.Texture || one.Tag != other.Tag || !SameRect(one.Made.Area, other.Made.Area))
            return false;
    }
    return true;
}

size_t FrameRecorder::SharedSteps(const Frame& a, const Frame& b) {
    // Counting stops at the first difference because later steps paint over earlier ones: A, B, C
    // against A, X, C shares one step, not two.
    size_t count = std::min(a.Steps.size(), b.Steps.size()), shared = 0;
    while (shared < count && Same(a, a.Steps[shared], b, b.Steps[shared])) ++shared;
    return shared;
}

void FrameRecorder::Paint(size_t from, size_t to) {
    // The clip in force at from is the last one set before it.
    std::optional<Rect> clip;
    for (size_t i = from; i-- > 0;)
        if (current.Steps[i].Does == Step::Kind::Clip) {
            clip = current.Steps[i].Clip;
            break;
        }
    painter.SetClip(clip);
    for (size_t i = from; i < to; ++i) {
        const Step& step = current.Steps[i];
        switch (step.Does) {
        case Step::Kind::Clip: painter.SetClip(step.Clip); break;
        case Step::Kind::Fill: painter.Fill(step.Area, step.Tint); break;
        case Step::Kind::Draw: {
            // The quad only views this vector, so it has to outlive the Draw call below.
            std::vector<TexturePiece> pieces;
            pieces.reserve(step.PieceCount);
            for (size_t p = 0; p < step.PieceCount; ++p) pieces.push_back(current.Pieces[step.FirstPiece + p].Made);
            Quad quad = step.Drawn;
            quad.Pieces = pieces;
            painter.Draw(quad);
            break;
        }
        }
    }
}

bool FrameRecorder::Keep(size_t to) {
    if (!kept) {
        kept.reset(SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height));
        if (!kept) return false;
        // The copy must replace the screen's pixels, not blend with them.
        SDL_SetTextureBlendMode(kept.get(), SDL_BLENDMODE_NONE);
        keptSteps = 0;
    }
    SDL_Texture* screen = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, kept.get()) != 0) return false;
    // Only a fresh start clears; otherwise the new steps go on top of those already in the
    // texture.
    if (keptSteps == 0) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    Paint(keptSteps, to);
    SDL_SetRenderTarget(renderer, screen);
    keptSteps = to;
    return true;
}

void FrameRecorder::Finish() {
    // For a still scene of 12 steps, the first frame shares 0 and is painted whole, the second
    // shares 12 and paints them into the texture, and the third only copies it.
    size_t shared = keeps ? SharedSteps(current, previous) : 0;
    // A painted step cannot be taken back out. With 10 kept and 4 shared, the count drops to 0 and
    // Keep may then rebuild the first 4.
    if (shared < keptSteps) keptSteps = 0;
    // Clips and fills alone cost no more to paint again than the kept part's copy; a quad does.
    bool worth = std::any_of(current.Steps.begin() + static_cast<std::ptrdiff_t>(keptSteps),
                             current.Steps.begin() + static_cast<std::ptrdiff_t>(shared),
                             [](const Step& step) { return step.Does == Step::Kind::Draw; });
    if (worth && !Keep(shared)) {
        // The renderer takes no texture to draw on; it paints every frame from now on.
        keeps = false;
        kept.reset();
        keptSteps = 0;
    }
    if (keptSteps > 0) {
        // A clip left from painting the kept part would cut the copy.
        painter.SetClip(std::nullopt);
        SDL_RenderCopy(renderer, kept.get(), nullptr, nullptr);
    } else {
        // While the frames go on changing (a pan, a zoom) the screen's worth is not held.
        kept.reset();
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    Paint(keptSteps, current.Steps.size());
    painter.SetClip(std::nullopt);
    // This frame becomes the one to compare with; the older one's vectors are reused after Begin
    // clears them.
    std::swap(previous, current);
}

} // namespace hog
