#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace hog::test {

// A picture of one flat colour, as an SVG file's text.
inline std::string FlatSvg(int width, int height, const std::string& colour) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\"><rect width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\" fill=\"" + colour + "\"/></svg>";
}

// A scene object that shows the sprite at (x, y) with the sorting order.
inline nlohmann::ordered_json PictureObject(const std::string& name, const std::string& sprite, float x, float y,
                                            int sorting) {
    return {{"name", name},
            {"transform", {{"position", {x, y, 0}}}},
            {"components",
             {{{"type", "SpriteRenderer"}, {"fields", {{"sprite", sprite}, {"sortingOrder", sorting}}}}}}};
}

} // namespace hog::test
