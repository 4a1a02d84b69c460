#include "platform/render/ImageSize.h"

#include "platform/math/DecimalText.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace hog {
namespace {

// Signature, then the IHDR chunk's length and type, then width and height.
constexpr size_t PngHeaderBytes = 8 + 4 + 4 + 4 + 4;
constexpr size_t SvgFirstBytes = 4096;

std::runtime_error Problem(std::string text) { return std::runtime_error(std::move(text)); }

// At most maxBytes from the start of the file.
std::string ReadStart(const std::filesystem::path& file, size_t maxBytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Problem(std::filesystem::exists(file) ? "cannot be read" : "file not found");
    std::string bytes;
    char buffer[4096];
    while (bytes.size() < maxBytes) {
        in.read(buffer, static_cast<std::streamsize>(std::min(sizeof buffer, maxBytes - bytes.size())));
        if (in.gcount() <= 0) break;
        bytes.append(buffer, static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) throw Problem("cannot be read");
    return bytes;
}

// ---------------------------------------------------------------- PNG

uint32_t BigEndian32(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

Vector2 PngSize(std::string_view bytes) {
    static constexpr std::string_view Signature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.size() < Signature.size() || bytes.substr(0, Signature.size()) != Signature)
        throw Problem("not a PNG file (bad signature)");
    if (bytes.size() < PngHeaderBytes) throw Problem("PNG header is truncated");
    if (bytes.substr(12, 4) != "IHDR") throw Problem("PNG does not start with an IHDR chunk");
    uint32_t width = BigEndian32(bytes, 16);
    uint32_t height = BigEndian32(bytes, 20);
    // The format caps both at 2^31 - 1; a larger value means a corrupt header.
    if (width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX)
        throw Problem(fmt::format("PNG size {}x{} is invalid", width, height));
    return {static_cast<float>(width), static_cast<float>(height)};
}

// ---------------------------------------------------------------- SVG

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

struct SvgRoot {
    std::optional<std::string> Width, Height, ViewBox;
};

// Reads the attributes of the first element, past the XML declaration, comments,
// processing instructions and a DOCTYPE; the rest of the document is never looked at.
class SvgRootReader {
public:
    explicit SvgRootReader(std::string_view document) : text(document) {}

    SvgRoot Read() {
        if (text.substr(0, 3) == "\xEF\xBB\xBF") at = 3;
        for (;;) {
            SkipSpace();
            if (at >= text.size() || text[at] != '<') throw Problem("not an SVG file (no root element)");
            if (StartsWith("<?")) SkipPast("?>");
            else if (StartsWith("<!--")) SkipPast("-->");
            else if (StartsWith("<!")) SkipDeclaration();
            else return ReadRoot();
        }
    }

private:
    bool StartsWith(std::string_view prefix) const { return text.substr(at, prefix.size()) == prefix; }

    void SkipSpace() {
        while (at < text.size() && IsSpace(text[at])) ++at;
    }

    void SkipPast(std::string_view end) {
        size_t found = text.find(end, at);
        if (found == std::string_view::npos) throw Problem("not an SVG file (unterminated markup before the root)");
        at = found + end.size();
    }

    // A DOCTYPE may hold an internal subset in brackets with '>' inside it.
    void SkipDeclaration() {
        int depth = 0;
        for (; at < text.size(); ++at) {
            char c = text[at];
            if (c == '[') ++depth;
            else if (c == ']') --depth;
            else if (c == '>' && depth <= 0) {
                ++at;
                return;
            }
        }
        throw Problem("not an SVG file (unterminated declaration before the root)");
    }

    std::string_view ReadName() {
        size_t start = at;
        while (at < text.size() && !IsSpace(text[at]) && text[at] != '>' && text[at] != '/' && text[at] != '=') ++at;
        return text.substr(start, at - start);
    }

    SvgRoot ReadRoot() {
        ++at;
        std::string_view element = ReadName();
        std::string_view local = element.substr(element.find(':') == std::string_view::npos ? 0 : element.find(':') + 1);
        if (local != "svg") throw Problem(fmt::format("root element is <{}>, not <svg>", element));
        SvgRoot root;
        for (;;) {
            SkipSpace();
            if (at >= text.size()) throw Problem("the <svg> tag is not closed");
            if (text[at] == '>' || StartsWith("/>")) return root;
            std::string_view name = ReadName();
            SkipSpace();
            if (name.empty() || at >= text.size() || text[at] != '=')
                throw Problem(fmt::format("malformed attribute \"{}\" in the <svg> tag", name));
            ++at;
            SkipSpace();
            if (at >= text.size() || (text[at] != '"' && text[at] != '\''))
                throw Problem(fmt::format("attribute {} of the <svg> tag has no quoted value", name));
            char quote = text[at++];
            size_t end = text.find(quote, at);
            if (end == std::string_view::npos) throw Problem(fmt::format("attribute {} of the <svg> tag is not closed", name));
            std::string value(text.substr(at, end - at));
            at = end + 1;
            if (name == "width") root.Width = value;
            else if (name == "height") root.Height = value;
            else if (name == "viewBox") root.ViewBox = value;
        }
    }

    std::string_view text;
    size_t at = 0;
};

std::optional<float> ParseNumber(std::string_view& text) {
    // The decimal form takes no leading '+', which SVG numbers may have.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    return TakeDecimal<float>(text);
}

// Pixels for an absolute length; empty for a relative one (%, em, ex), which only a
// viewBox can resolve.
std::optional<float> AbsoluteLength(const std::string& attribute, std::string_view name) {
    std::string_view rest = Trim(attribute);
    std::optional<float> number = ParseNumber(rest);
    if (!number) throw Problem(fmt::format("{} \"{}\" is not a length", name, attribute));
    struct Unit {
        std::string_view Suffix;
        float Pixels;
    };
    static constexpr std::array<Unit, 7> Units{{{"", 1}, {"px", 1}, {"pt", 96.0f / 72}, {"pc", 16},
                                                {"mm", 96 / 25.4f}, {"cm", 96 / 2.54f}, {"in", 96}}};
    for (const Unit& unit : Units)
        if (rest == unit.Suffix) {
            float pixels = *number * unit.Pixels;
            if (!(pixels > 0)) throw Problem(fmt::format("{} \"{}\" is not positive", name, attribute));
            return pixels;
        }
    if (rest == "%" || rest == "em" || rest == "ex") return std::nullopt;
    throw Problem(fmt::format("{} \"{}\" has an unknown unit", name, attribute));
}

Vector2 ViewBoxSize(const std::string& attribute) {
    std::string_view rest = attribute;
    std::array<float, 4> values{};
    for (float& value : values) {
        while (!rest.empty() && (IsSpace(rest.front()) || rest.front() == ',')) rest.remove_prefix(1);
        std::optional<float> number = ParseNumber(rest);
        if (!number) throw Problem(fmt::format("viewBox \"{}\" is not four numbers", attribute));
        value = *number;
    }
    if (!Trim(rest).empty()) throw Problem(fmt::format("viewBox \"{}\" is not four numbers", attribute));
    if (!(values[2] > 0 && values[3] > 0)) throw Problem(fmt::format("viewBox \"{}\" has no area", attribute));
    return {values[2], values[3]};
}

Vector2 SvgSize(std::string_view text) {
    SvgRoot root = SvgRootReader(text).Read();
    std::optional<float> width = root.Width ? AbsoluteLength(*root.Width, "width") : std::nullopt;
    std::optional<float> height = root.Height ? AbsoluteLength(*root.Height, "height") : std::nullopt;
    if (width && height) return {*width, *height};
    if (!root.ViewBox) throw Problem("the <svg> root has no absolute width and height, nor a viewBox");
    // As renderers do: a single given side keeps the viewBox's aspect ratio.
    Vector2 box = ViewBoxSize(*root.ViewBox);
    if (width) return {*width, *width * box.y / box.x};
    if (height) return {*height * box.x / box.y, *height};
    return box;
}

} // namespace

Vector2 ReadImageSize(const std::filesystem::path& file, ImageFormat format) {
    if (format == ImageFormat::Png) return PngSize(ReadStart(file, PngHeaderBytes));
    // The root tag is near the start, so most files need only their first block read. A
    // size found in it is the one the whole file gives; anything else reads the whole
    // file, so that its problem is told as before.
    std::string start = ReadStart(file, SvgFirstBytes);
    if (start.size() < SvgFirstBytes) return SvgSize(start);
    try {
        return SvgSize(start);
    } catch (const std::runtime_error&) {
        return SvgSize(ReadStart(file, SIZE_MAX));
    }
}

} // namespace hog
