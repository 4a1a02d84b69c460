#pragma once

#include "platform/backend/render/SdlPointers.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>

namespace hog {

// Turned pictures kept as the software renderer turns them, while they go on being drawn:
// it rotates a picture anew for every turned copy, which costs more than the copy. A kept
// copy is the renderer's own rotation, taken once into a texture of its own, so a frame
// drawn from it has the same pixels. Other renderers turn pictures cheaply and keep
// nothing here.
class TurnedCopies {
public:
    // The kept copies' pixel memory stays within this; beyond it pictures are turned each time.
    static constexpr size_t MostBytes = size_t{32} << 20;

    explicit TurnedCopies(SDL_Renderer* renderer);

    // What SDL_RenderCopyExF draws about the destination's centre, with the texture's
    // blend mode and colour and alpha modulation as they are set.
    void Draw(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& destination, double angle,
              SDL_RendererFlip flip);
    // Frees the copies not drawn since the last call; called after a frame is drawn.
    void EndFrame();

    size_t Count() const { return copies.size(); }
    size_t Bytes() const { return bytes; }

private:
    // A texture freed and another made at its address are told apart by its tag; the
    // texture's scale mode decides how the renderer smooths the turn.
    using Key = std::tuple<SDL_Texture*, uintptr_t, int, int, int, int, float, float, double, int, int>;
    struct Copy {
        // Null when the turned picture leaves no pixel.
        TexturePtr Texture;
        // Where it lies from the whole-pixel corner of the destination the renderer takes.
        SDL_Rect Place{};
        size_t Bytes = 0;
        bool Drawn = true;
    };

    // The renderer's rotation taken into a copy; false when it could not be taken.
    bool Take(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& destination, double angle,
              SDL_RendererFlip flip, Copy& copy);

    SDL_Renderer* renderer;
    bool keeps = false;
    std::map<Key, Copy> copies;
    size_t bytes = 0;
};

} // namespace hog
