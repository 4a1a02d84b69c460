/*
 * Tags come from one process-wide atomic counter, counting from 1 because null user data marks a
 * texture not yet tagged.
 */
#include "platform/backend/render/TextureTag.h"

#include <atomic>

namespace hog {

uintptr_t TextureTag(SDL_Texture* texture) {
    static std::atomic<uintptr_t> lastTag{0};
    void* tag = SDL_GetTextureUserData(texture);
    if (!tag) {
        tag = reinterpret_cast<void*>(++lastTag);
        SDL_SetTextureUserData(texture, tag);
    }
    return reinterpret_cast<uintptr_t>(tag);
}

} // namespace hog
