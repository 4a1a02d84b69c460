/*
 * Rewrites the root tag of an SVG text: works out the width, height and viewBox of the area from
 * those of the whole picture, then copies the text around the old attributes.
 */
#include "platform/backend/render/SvgArea.h"

#include "platform/render/SvgRoot.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <vector>

namespace hog {

std::string SvgAreaDocument(std::string_view document, SDL_Point rasterSize, SDL_Rect area) {
    SvgRoot root = ReadSvgRoot(document);
    Vector2 size = SvgSize(root);
    std::array<float, 4> view =
        root.ViewBox ? SvgViewBox(root.ViewBox->Value) : std::array<float, 4>{0, 0, size.x, size.y};
    // User units to the picture's pixels: the viewBox stretched over the width and height
    // on each axis, as SDL_image's rasteriser draws it.
    double fitX = static_cast<double>(size.x) / view[2], fitY = static_cast<double>(size.y) / view[3];
    // The picture's pixels to the raster's.
    double raster = std::min(static_cast<double>(rasterSize.x) / size.x, static_cast<double>(rasterSize.y) / size.y);
    // Raster pixels over raster give picture pixels, and those over fitX give user units. A 100 by
    // 50 picture with viewBox 0 0 200 100 at 400 by 200 has raster 4 and fitX 0.5, so an area from
    // x 200, 100 wide, starts at unit 100 and spans 50.
    double left = view[0] + area.x / raster / fitX;
    double top = view[1] + area.y / raster / fitY;
    std::string sizing = fmt::format(R"( width="{}" height="{}" viewBox="{} {} {} {}")", area.w / raster,
                                     area.h / raster, left, top, area.w / (raster * fitX), area.h / (raster * fitY));

    std::vector<const SvgRoot::Attribute*> replaced;
    for (const auto* attribute : {&root.Width, &root.Height, &root.ViewBox})
        if (*attribute) replaced.push_back(&**attribute);
    // The attributes may stand in any order in the tag, while the copying below only moves
    // forward.
    std::sort(replaced.begin(), replaced.end(), [](auto* a, auto* b) { return a->Begin < b->Begin; });
    std::string part(document.substr(0, root.AfterName));
    part += sizing;
    size_t at = root.AfterName;
    for (const SvgRoot::Attribute* attribute : replaced) {
        part.append(document.substr(at, attribute->Begin - at));
        at = attribute->End;
    }
    part.append(document.substr(at));
    return part;
}

} // namespace hog
