/*
 * Turns text into white surfaces and measures it by the same path. LayoutOf picks the whole font
 * size, wrap width and alignment, Render draws with them in the font that Font opens or finds, and
 * Extent renders too and reads the size off the surface. A library that does not start, or a font
 * file that does not open, marks the font as broken, and Render gives null from then on.
 */
#include "platform/backend/render/TextRaster.h"

#include "platform/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace hog {

TextRaster::Library::Library() {
    Ready = TTF_Init() == 0;
    if (!Ready) Log::Error(fmt::format("text drawing: the font library could not start: {}", TTF_GetError()));
}

TextRaster::Library::~Library() {
    if (Ready) TTF_Quit();
}

TextRaster::TextRaster(std::filesystem::path fontFile_) : fontFile(std::move(fontFile_)), fontBroken(!library.Ready) {}

TextRaster::Layout TextRaster::LayoutOf(float fontPixels, float wrapWidth, float alignX) {
    Layout layout;
    layout.Size = std::min(static_cast<int>(std::lround(fontPixels)), LargestFontPixels);
    layout.Stretch = layout.Size > 0 ? fontPixels / static_cast<float>(layout.Size) : 1;
    // Stretch makes up for both the cap and the rounding: 300 pixels give Size 256 and Stretch
    // 1.171875, so a wrap width of 600 becomes 512 font pixels. A positive width wraps at 1 or
    // more, since 0 stands for no wrapping.
    layout.Wrap = wrapWidth > 0 ? std::max(1, static_cast<int>(std::floor(wrapWidth / layout.Stretch))) : 0;
    layout.Align = alignX < 0.25f   ? TTF_WRAPPED_ALIGN_LEFT
                   : alignX < 0.75f ? TTF_WRAPPED_ALIGN_CENTER
                                    : TTF_WRAPPED_ALIGN_RIGHT;
    return layout;
}

TTF_Font* TextRaster::Font(int pixels) {
    if (fontBroken) return nullptr;
    if (auto found = fonts.find(pixels); found != fonts.end()) return found->second.get();
    FontPtr font(TTF_OpenFont(fontFile.c_str(), pixels));
    if (!font) {
        Log::Error(fmt::format("font {}: cannot be opened: {}; text is not drawn", fontFile.string(), TTF_GetError()));
        // Every size comes from the same file, so one failure stands for them all and is logged
        // once.
        fontBroken = true;
        return nullptr;
    }
    return fonts.emplace(pixels, std::move(font)).first->second.get();
}

SurfacePtr TextRaster::Render(const std::string& text, const Layout& layout) {
    if (text.empty() || layout.Size < 1) return nullptr;
    TTF_Font* font = Font(layout.Size);
    if (!font) return nullptr;
    // The alignment is a setting of the font, which texts of one size share, so it is set again
    // for each rendering.
    TTF_SetFontWrappedAlign(font, layout.Align);
    return SurfacePtr(TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                     static_cast<Uint32>(layout.Wrap)));
}

Vector2 TextRaster::Extent(const std::string& text, float fontPixels, float wrapWidth) {
    // Written this way round, the test refuses NaN too.
    if (!(fontPixels >= 1)) return {};
    Layout layout = LayoutOf(fontPixels, wrapWidth, 0);
    SurfacePtr surface = Render(text, layout);
    if (!surface) return {};
    return {static_cast<float>(surface->w) * layout.Stretch, static_cast<float>(surface->h) * layout.Stretch};
}

char32_t TextRaster::MissingGlyph(std::string_view text) {
    TTF_Font* font = Font(LargestFontPixels / 8);
    if (!font) return 0;
    // UTF-8 decoded by hand: SDL_ttf asks for one code point at a time.
    for (size_t at = 0; at < text.size();) {
        auto lead = static_cast<unsigned char>(text[at]);
        int length = lead < 0x80 ? 1 : lead >> 5 == 6 ? 2 : lead >> 4 == 14 ? 3 : 4;
        // The mask keeps the lead byte's share of the code point. The bytes C3 A9 have length 2
        // and mask 1F, which leaves 3, and 3 << 6 | 29 gives E9 (all in hexadecimal).
        char32_t point = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int i = 1; i < length && at + i < text.size(); ++i)
            point = point << 6 | (static_cast<unsigned char>(text[at + i]) & 0x3F);
        at += static_cast<size_t>(length);
        if (point != '\n' && !TTF_GlyphIsProvided32(font, point)) return point;
    }
    return 0;
}

} // namespace hog
