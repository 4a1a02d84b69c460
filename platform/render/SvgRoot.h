#pragma once

#include "platform/math/Vector.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace hog {

// The sizing attributes of an SVG document's root element, and where they are in it.
struct SvgRoot {
    struct Attribute {
        std::string Value;
        // The whole name="value" in the document: [Begin, End).
        size_t Begin = 0;
        size_t End = 0;
    };
    std::optional<Attribute> Width, Height, ViewBox;
    // Just past the element's name in the document.
    size_t AfterName = 0;
};

// Reads the attributes of the first element, past the XML declaration, comments,
// processing instructions and a DOCTYPE; the rest of the document is never looked at.
// Throws std::runtime_error whose text is the reason.
SvgRoot ReadSvgRoot(std::string_view document);

// Pixels for an absolute length (at 96 per inch); empty for a relative one (%, em, ex),
// which only a viewBox can resolve. Throws for what is not a positive length.
std::optional<float> SvgAbsoluteLength(const std::string& attribute, std::string_view name);
// A viewBox's x, y, width and height; throws unless it is four numbers with an area.
std::array<float, 4> SvgViewBox(const std::string& attribute);
// The picture's pixel size: its absolute width and height, else what its viewBox gives.
Vector2 SvgSize(const SvgRoot& root);

} // namespace hog
