/*
 * Queues pictures and turns them into textures piece by piece, first come, first served. Add lays
 * a grid over a picture and queues it with its pixels; Round works on the front entry through
 * MakePiece and hands it over once its last piece is made. A large picture can thus stay at the
 * front over several rounds, its progress kept in Made.
 */
#include "platform/backend/render/TextureUploads.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <utility>

namespace hog {
namespace {

// The last column and row are cut to what remains: a width of 2500 at a side of 1024 gives 1024,
// 1024 and 452.
std::vector<SDL_Rect> PieceAreas(int width, int height, int side) {
    std::vector<SDL_Rect> areas;
    for (int y = 0; y < height; y += side)
        for (int x = 0; x < width; x += side)
            areas.push_back({x, y, std::min(side, width - x), std::min(side, height - y)});
    return areas;
}

} // namespace

TexturePtr PictureTexture(SDL_Renderer* renderer, SDL_Surface& picture) {
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer, &picture));
    if (!texture) return texture;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

TextureUploads::TextureUploads(SDL_Renderer* renderer_, int pieceSide_)
    : renderer(renderer_),
      pieceSide(std::max(1, pieceSide_)) {}

void TextureUploads::Add(Key key, SurfacePtr picture, std::optional<int> side) {
    Waiting added{std::move(key), std::move(picture), {}, 0, {}};
    added.Areas = PieceAreas(added.Picture->w, added.Picture->h, std::max(1, side.value_or(pieceSide)));
    added.Texture.Width = added.Picture->w;
    added.Texture.Height = added.Picture->h;
    waiting.push_back(std::move(added));
}

size_t TextureUploads::MakePiece(Waiting& front) {
    SDL_Rect area = front.Areas[front.Made++];
    SDL_Surface& whole = *front.Picture;
    // The piece's pixels where they are, without a copy.
    auto* first = static_cast<Uint8*>(whole.pixels) + area.y * whole.pitch + area.x * whole.format->BytesPerPixel;
    // The pitch stays the whole picture's, so that each row steps over the pixels beside the
    // piece. The part only borrows those pixels and must go before the picture does.
    SurfacePtr part(SDL_CreateRGBSurfaceWithFormatFrom(first, area.w, area.h, whole.format->BitsPerPixel, whole.pitch,
                                                       whole.format->format));
    TexturePtr texture = part ? PictureTexture(renderer, *part) : nullptr;
    // One failed piece gives up the whole picture: the pieces already made are freed, and Made
    // jumps to the end so that Round hands the picture over with a Problem.
    if (!texture) {
        front.Texture = {};
        front.Made = front.Areas.size();
        return 0;
    }
    front.Texture.Pieces.push_back({texture.get(), area});
    front.Texture.Owners.push_back(std::move(texture));
    return static_cast<size_t>(area.w) * static_cast<size_t>(area.h) * 4;
}

std::vector<TextureUploads::Finished> TextureUploads::Round(size_t budget) {
    std::vector<Finished> finished;
    size_t spent = 0;
    // The budget is checked before a piece, so the last one may overshoot it. The default pays for
    // one piece of 1024 a side or four of 512.
    while (!waiting.empty() && spent < budget) {
        Waiting& front = waiting.front();
        if (front.Made < front.Areas.size()) spent += MakePiece(front);
        if (front.Made < front.Areas.size()) continue;
        Finished done{std::move(front.Asked), std::move(front.Texture), {}};
        if (done.Texture.Pieces.empty()) done.Problem = fmt::format("no texture could be made: {}", SDL_GetError());
        finished.push_back(std::move(done));
        waiting.pop_front();
    }
    return finished;
}

std::vector<TextureUploads::Finished> TextureUploads::All() { return Round(std::numeric_limits<size_t>::max()); }

void TextureUploads::Drop(const std::string& name) {
    std::erase_if(waiting, [&](const Waiting& w) { return w.Asked.Name == name; });
}

} // namespace hog
