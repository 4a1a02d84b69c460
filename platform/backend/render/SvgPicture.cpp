/*
 * Builds the nanosvg parser and rasteriser into this file on SDL's C functions and wraps them.
 * Parse checks the root first, then makes the image that the object owns until its destructor.
 * Rasterise only reads that image and makes a rasteriser of its own for each call.
 */
#include "platform/backend/render/SvgPicture.h"

#include "platform/render/SvgRoot.h"

#include <SDL.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

// The rasteriser with the C library calls SDL_image maps onto SDL's, so that it parses
// and rounds as SDL_image's own copy does.
#define free SDL_free
// These come after the standard headers, whose own declarations the macros would otherwise rename.
#define malloc SDL_malloc
#undef memcpy
#define memcpy SDL_memcpy
#undef memset
#define memset SDL_memset
#define qsort SDL_qsort
#define realloc SDL_realloc
#define sscanf SDL_sscanf
#undef strchr
#define strchr SDL_strchr
#undef strcmp
#define strcmp SDL_strcmp
#undef strncmp
#define strncmp SDL_strncmp
#undef strncpy
// The contract differs from strncpy's: SDL_strlcpy ends the copy with a null within the given size
// and does not pad the rest.
#define strncpy SDL_strlcpy
#define strlen SDL_strlen
#define strstr SDL_strstr
#define strtol SDL_strtol
#define strtoll SDL_strtoll
#define acosf SDL_acosf
#define atan2f SDL_atan2f
#define cosf SDL_cosf
#define ceilf SDL_ceilf
#define fabs SDL_fabs
#define fabsf SDL_fabsf
#define floorf SDL_floorf
#define fmodf SDL_fmodf
#define pow SDL_pow
#define sinf SDL_sinf
#define sqrt SDL_sqrt
#define sqrtf SDL_sqrtf
#define tanf SDL_tanf
#define roundf SDL_roundf
#undef HAVE_STDIO_H

#define NSVG_EXPORT static
#define NANOSVG_IMPLEMENTATION
#include "platform/backend/render/internal/nanosvg.h"
#define NANOSVGRAST_IMPLEMENTATION
#include "platform/backend/render/internal/nanosvgrast.h"

namespace hog {

std::unique_ptr<SvgPicture> SvgPicture::Parse(std::string document, std::string& problem) {
    try {
        ReadSvgRoot(document);
    } catch (const std::runtime_error& unreadable) {
        problem = unreadable.what();
        return nullptr;
    }
    // nsvgParse writes into the text it is given, so it works on the copy taken by value.
    NSVGimage* parsed = nsvgParse(document.data(), "px", 96.0f);
    // Rasterise divides by both sizes, so a picture without a width or height must be turned away
    // here.
    if (!parsed || parsed->width <= 0.0f || parsed->height <= 0.0f) {
        if (parsed) nsvgDelete(parsed);
        problem = "Couldn't parse SVG image";
        return nullptr;
    }
    return std::unique_ptr<SvgPicture>(new SvgPicture(parsed));
}

SvgPicture::~SvgPicture() { nsvgDelete(image); }

SurfacePtr SvgPicture::Rasterise(SDL_Point rasterSize, SDL_Rect area) const {
    // As SDL_image scales a picture asked at a width and height.
    float scale = SDL_min(static_cast<float>(rasterSize.x) / image->width, static_cast<float>(rasterSize.y) / image->height);
    SurfacePtr part(SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_RGBA32));
    NSVGrasterizer* rasteriser = part ? nsvgCreateRasterizer() : nullptr;
    if (!rasteriser) return nullptr;
    // The offsets are applied after scaling, in raster pixels: an area starting at x 256 is
    // shifted by -256, so its first column lands in column 0 of the surface.
    nsvgRasterize(rasteriser, image, static_cast<float>(-area.x), static_cast<float>(-area.y), scale,
                  static_cast<unsigned char*>(part->pixels), part->w, part->h, part->pitch);
    nsvgDeleteRasterizer(rasteriser);
    return part;
}

} // namespace hog
