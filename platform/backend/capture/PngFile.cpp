/*
 * Encodes a surface to PNG in memory and goes to the disk only when the encoding is whole, so a
 * failed encoding leaves an existing file as it was. A renderer's picture is first copied into a
 * surface and then takes the same path through WritePng. Failures come back as text, and a
 * system_error from the file step is turned into the same kind of string.
 */
#include "platform/backend/capture/PngFile.h"

#include "platform/backend/render/SdlPointers.h"
#include "platform/files/AtomicFile.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <system_error>

namespace hog {
namespace {

// A write-only stream that appends to a string; the encoder needs nothing more.
SDL_RWops* StringWriter(std::string& out) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &out;
    stream->size = [](SDL_RWops*) -> Sint64 { return -1; };
    stream->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    // SDL counts objects here, not bytes, so the result is count although size * count bytes are
    // appended.
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

} // namespace

std::string WritePng(SDL_Surface& surface, const std::filesystem::path& path) {
    std::string encoded;
    SDL_RWops* stream = StringWriter(encoded);
    if (!stream) return fmt::format("screenshot {}: {}", path.string(), SDL_GetError());
    // The 1 gives the stream to the encoder to close, which runs the close callback above and
    // frees it; encoded must outlive that call.
    if (IMG_SavePNG_RW(&surface, stream, 1) != 0)
        return fmt::format("screenshot {}: the picture could not be encoded: {}", path.string(), IMG_GetError());
    try {
        AtomicReplace(path, encoded);
    } catch (const std::system_error& e) {
        return fmt::format("screenshot: {}", e.what());
    }
    return {};
}

std::string WriteRendererPng(SDL_Renderer* renderer, const std::filesystem::path& path) {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0)
        return fmt::format("screenshot {}: the screen size is unknown: {}", path.string(), SDL_GetError());
    // RGBA32 means the bytes lie as R, G, B, A on any machine, and the read below asks for the
    // same format.
    SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!pixels) return fmt::format("screenshot {}: {}", path.string(), SDL_GetError());
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels->pixels, pixels->pitch) != 0)
        return fmt::format("screenshot {}: the screen could not be read back: {}", path.string(), SDL_GetError());
    return WritePng(*pixels, path);
}

} // namespace hog
