#pragma once

#include <SDL.h>

#include <string>
#include <string_view>

namespace hog {

// A part of an SVG picture as a document of its own: the whole picture rasterised at
// rasterSize (proportions kept, as SDL_image does), cut to area (in that raster's pixels,
// origin top left), is what the returned document gives rasterised at area's size. Only
// the root's width, height and viewBox change, so the shapes are the same and the part
// lands on the same pixel grid: parts side by side meet without a seam. The viewBox is
// taken as stretched over the width and height, as SDL_image draws it. Throws
// std::runtime_error, as ReadSvgRoot does, for a root it cannot read.
std::string SvgAreaDocument(std::string_view document, SDL_Point rasterSize, SDL_Rect area);

} // namespace hog
