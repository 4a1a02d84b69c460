/*
 * Measures nesting before a recursive parser gets to build a value. CBOR is walked through the
 * library's event reader, which is told to stop at the first level too many, while JSON text is
 * scanned byte by byte with a counter. Both judge depth alone and leave malformed input for the
 * real parse to report.
 */
#include "platform/json/JsonLimits.h"

#include <fmt/format.h>

namespace hog {
namespace {

// Counts the nesting as the reader goes and stops it one level past the limit; the
// values themselves are dropped.
class DepthCount : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit DepthCount(std::size_t most) : limit(most) {}

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override { return Leave(); }
    // Stops the walk without marking it too deep, so broken CBOR gives no depth problem.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

    bool TooDeep() const { return tooDeep; }

private:
    bool Enter() {
        // With a limit of 256, the 257th open container sets the flag, and the false returned
        // makes the reader stop before going deeper.
        tooDeep = ++depth > limit;
        return !tooDeep;
    }
    bool Leave() {
        --depth;
        return true;
    }

    std::size_t limit;
    std::size_t depth = 0;
    bool tooDeep = false;
};

} // namespace

std::optional<std::string> CborDepthProblem(std::string_view bytes, std::size_t limit) {
    DepthCount count(limit);
    // The result is ignored because it is false for malformed input as well as for excess depth;
    // TooDeep tells them apart.
    nlohmann::json::sax_parse(bytes.begin(), bytes.end(), &count, nlohmann::json::input_format_t::cbor);
    if (count.TooDeep()) return fmt::format("nested deeper than {} levels", limit);
    return std::nullopt;
}

std::optional<std::string> JsonDepthProblem(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return fmt::format("nested deeper than {} levels (at byte {})", limit, i);
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The depth test above keeps a stray closing bracket from wrapping the unsigned count
            // round to a huge value.
            --depth;
        }
    }
    return std::nullopt;
}

} // namespace hog
