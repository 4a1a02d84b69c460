#pragma once

#include <SDL.h>

#include <cstdint>

namespace hog {

// A number that tells one texture from every other this process made, so that a texture
// freed and another made at its address are not taken for the same picture. Set on the
// texture, as its user data, the first time it is asked.
uintptr_t TextureTag(SDL_Texture* texture);

} // namespace hog
