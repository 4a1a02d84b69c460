#pragma once

#include "platform/math/Vector.h"

#include <filesystem>

namespace hog {

enum class ImageFormat { Png, Svg };

// The pixel size of an image file, read from its header without decoding it: a PNG's
// IHDR chunk, or an SVG root's width and height (absolute units at 96 per inch), else its
// viewBox. Throws std::runtime_error whose text is the reason, without the file's name.
Vector2 ReadImageSize(const std::filesystem::path& file, ImageFormat format);

} // namespace hog
