#pragma once

#include "platform/backend/render/SdlPointers.h"

#include <memory>
#include <string>

struct NSVGimage;

namespace hog {

// An SVG document parsed once, from which any part of its raster at any size is made, so
// that the parts of one raster do not each parse the whole file again. The parser and the
// rasteriser are those SDL_image bundles, built as it builds them, so a part holds the
// pixels of SDL_image's whole raster there.
class SvgPicture {
public:
    // Null, with problem saying why, for a document whose root is not an SVG one or that
    // gives no picture.
    static std::unique_ptr<SvgPicture> Parse(std::string document, std::string& problem);
    ~SvgPicture();
    SvgPicture(const SvgPicture&) = delete;
    SvgPicture& operator=(const SvgPicture&) = delete;

    // The part area (in the raster's pixels, origin top left) of the picture rasterised at
    // rasterSize, proportions kept as SDL_image keeps them; null when no surface can be
    // made. Safe to call from several threads at once.
    SurfacePtr Rasterise(SDL_Point rasterSize, SDL_Rect area) const;

private:
    explicit SvgPicture(NSVGimage* parsed) : image(parsed) {}

    NSVGimage* image;
};

} // namespace hog
