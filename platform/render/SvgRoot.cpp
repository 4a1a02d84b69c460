/*
 * Works out the pixel size of an SVG picture from its root tag alone, without an XML parser.
 * ReadSvgRoot moves a cursor over the text, steps past whatever may precede the root, and returns
 * the raw width, height and viewBox with their byte offsets. SvgSize then turns those strings into
 * numbers through SvgAbsoluteLength and SvgViewBox, so a bad value is reported there and not while
 * the tag is read. Failures are thrown as std::runtime_error.
 */
#include "platform/render/SvgRoot.h"

#include "platform/math/DecimalText.h"

#include <fmt/format.h>

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace hog {
namespace {

// Exactly the four characters XML counts as white space; unlike std::isspace this does not depend
// on the locale.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Reads the attributes of the first element, past the XML declaration, comments,
// processing instructions and a DOCTYPE; the rest of the document is never looked at.
class SvgRootReader {
public:
    // Keeps only a view, so the document must outlive the reader. The cursor moves forward only,
    // so a reader serves one Read.
    explicit SvgRootReader(std::string_view document) : text(document) {}

    SvgRoot Read() {
        // A UTF-8 byte order mark would hide the first '<'. Skipping it moves the cursor only, so
        // the recorded offsets still count from the start of the document.
        if (text.substr(0, 3) == "\xEF\xBB\xBF") at = 3;
        for (;;) {
            SkipSpace();
            if (at >= text.size() || text[at] != '<') throw std::runtime_error("not an SVG file (no root element)");
            if (StartsWith("<?"))
                SkipPast("?>");
            else if (StartsWith("<!--"))
                SkipPast("-->");
            else if (StartsWith("<!"))
                SkipDeclaration();
            else
                return ReadRoot();
        }
    }

private:
    // substr throws once the cursor is past the end, so callers check it against the size first.
    bool StartsWith(std::string_view prefix) const { return text.substr(at, prefix.size()) == prefix; }

    void SkipSpace() {
        while (at < text.size() && IsSpace(text[at])) ++at;
    }

    void SkipPast(std::string_view end) {
        size_t found = text.find(end, at);
        if (found == std::string_view::npos)
            throw std::runtime_error("not an SVG file (unterminated markup before the root)");
        at = found + end.size();
    }

    // A DOCTYPE may hold an internal subset in brackets with '>' inside it.
    void SkipDeclaration() {
        // In <!DOCTYPE svg [<!ENTITY a "b">]> the '>' after "b" is met at depth 1 and passed over;
        // ']' brings the depth back to 0 and the last '>' ends the declaration.
        int depth = 0;
        for (; at < text.size(); ++at) {
            char c = text[at];
            if (c == '[')
                ++depth;
            else if (c == ']')
                --depth;
            else if (c == '>' && depth <= 0) {
                ++at;
                return;
            }
        }
        throw std::runtime_error("not an SVG file (unterminated declaration before the root)");
    }

    // May return an empty name, as when the cursor stands on '=' or a lone '/'. ReadRoot refuses
    // that, which also keeps its loop from standing still.
    std::string_view ReadName() {
        size_t start = at;
        while (at < text.size() && !IsSpace(text[at]) && text[at] != '>' && text[at] != '/' && text[at] != '=') ++at;
        return text.substr(start, at - start);
    }

    SvgRoot ReadRoot() {
        ++at;
        std::string_view element = ReadName();
        // Drops a namespace prefix: in "svg:svg" the colon is at 3, so the local name starts at 4.
        std::string_view local =
            element.substr(element.find(':') == std::string_view::npos ? 0 : element.find(':') + 1);
        if (local != "svg") throw std::runtime_error(fmt::format("root element is <{}>, not <svg>", element));
        SvgRoot root;
        // For <svg width="5"> this is 4, and the width attribute spans [5, 14), quotes included.
        root.AfterName = at;
        for (;;) {
            SkipSpace();
            if (at >= text.size()) throw std::runtime_error("the <svg> tag is not closed");
            if (text[at] == '>' || StartsWith("/>")) return root;
            size_t begin = at;
            std::string_view name = ReadName();
            SkipSpace();
            if (name.empty() || at >= text.size() || text[at] != '=')
                throw std::runtime_error(fmt::format("malformed attribute \"{}\" in the <svg> tag", name));
            ++at;
            SkipSpace();
            if (at >= text.size() || (text[at] != '"' && text[at] != '\''))
                throw std::runtime_error(fmt::format("attribute {} of the <svg> tag has no quoted value", name));
            // The value runs to the next quote of the same kind, so the other kind may appear
            // inside it. It is stored as written, with entity references left undecoded.
            char quote = text[at++];
            size_t end = text.find(quote, at);
            if (end == std::string_view::npos)
                throw std::runtime_error(fmt::format("attribute {} of the <svg> tag is not closed", name));
            SvgRoot::Attribute attribute{std::string(text.substr(at, end - at)), begin, end + 1};
            at = end + 1;
            // Names match by exact case. Other attributes are checked for form and dropped; if one
            // of these three is repeated, the last one wins.
            if (name == "width")
                root.Width = std::move(attribute);
            else if (name == "height")
                root.Height = std::move(attribute);
            else if (name == "viewBox")
                root.ViewBox = std::move(attribute);
        }
    }

    std::string_view text;
    size_t at = 0;
};

// Takes the view by reference because callers go on reading in it after the number: a unit, or the
// next viewBox value.
std::optional<float> ParseNumber(std::string_view& text) {
    // The decimal form takes no leading '+', which SVG numbers may have.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    return TakeDecimal<float>(text);
}

} // namespace

SvgRoot ReadSvgRoot(std::string_view document) { return SvgRootReader(document).Read(); }

// Pixels for an absolute length; empty for a relative one (%, em, ex), which only a
// viewBox can resolve.
std::optional<float> SvgAbsoluteLength(const std::string& attribute, std::string_view name) {
    std::string_view rest = Trim(attribute);
    std::optional<float> number = ParseNumber(rest);
    if (!number) throw std::runtime_error(fmt::format("{} \"{}\" is not a length", name, attribute));
    struct Unit {
        std::string_view Suffix;
        float Pixels;
    };
    // At 96 pixels per inch, "12pt" gives 12 * 96 / 72 = 16 and "25.4mm" gives 96. Suffixes match
    // by exact case.
    static constexpr std::array<Unit, 7> Units{
        {{"", 1}, {"px", 1}, {"pt", 96.0f / 72}, {"pc", 16}, {"mm", 96 / 25.4f}, {"cm", 96 / 2.54f}, {"in", 96}}};
    for (const Unit& unit : Units)
        if (rest == unit.Suffix) {
            float pixels = *number * unit.Pixels;
            // Written as a negated comparison so that NaN is refused along with zero and negative
            // lengths.
            if (!(pixels > 0)) throw std::runtime_error(fmt::format("{} \"{}\" is not positive", name, attribute));
            return pixels;
        }
    if (rest == "%" || rest == "em" || rest == "ex") return std::nullopt;
    throw std::runtime_error(fmt::format("{} \"{}\" has an unknown unit", name, attribute));
}

std::array<float, 4> SvgViewBox(const std::string& attribute) {
    // Any run of white space and commas separates values, so "0 0 24 24" and "0,0,24,24" read
    // alike. After the fourth, only white space may follow. The origin may be negative, but width
    // and height must be above zero, which lets SvgSize divide by them.
    std::string_view rest = attribute;
    std::array<float, 4> values{};
    for (float& value : values) {
        while (!rest.empty() && (IsSpace(rest.front()) || rest.front() == ',')) rest.remove_prefix(1);
        std::optional<float> number = ParseNumber(rest);
        if (!number) throw std::runtime_error(fmt::format("viewBox \"{}\" is not four numbers", attribute));
        value = *number;
    }
    if (!Trim(rest).empty()) throw std::runtime_error(fmt::format("viewBox \"{}\" is not four numbers", attribute));
    if (!(values[2] > 0 && values[3] > 0))
        throw std::runtime_error(fmt::format("viewBox \"{}\" has no area", attribute));
    return values;
}

// A relative side counts as not given, but a malformed one throws even when a viewBox could have
// supplied the size. With both sides absolute the viewBox is not parsed at all.
Vector2 SvgSize(const SvgRoot& root) {
    std::optional<float> width = root.Width ? SvgAbsoluteLength(root.Width->Value, "width") : std::nullopt;
    std::optional<float> height = root.Height ? SvgAbsoluteLength(root.Height->Value, "height") : std::nullopt;
    if (width && height) return {*width, *height};
    if (!root.ViewBox) throw std::runtime_error("the <svg> root has no absolute width and height, nor a viewBox");
    // As renderers do: a single given side keeps the viewBox's aspect ratio.
    std::array<float, 4> view = SvgViewBox(root.ViewBox->Value);
    Vector2 box{view[2], view[3]};
    // With width 200 and a viewBox of "0 0 50 25" the height is 200 * 25 / 50 = 100.
    if (width) return {*width, *width * box.y / box.x};
    if (height) return {*height * box.x / box.y, *height};
    return box;
}

} // namespace hog
