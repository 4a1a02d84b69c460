#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace hog {

// The deepest nesting of arrays and objects that any reader of the game accepts. Reading,
// copying and writing a JSON value recurses once per level, so a hostile file or command
// nested far deeper would overflow the stack; nothing the game reads needs a tenth of it.
constexpr std::size_t MaximumJsonDepth = 256;

struct JsonTooDeep : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Why the text nests deeper than the limit, or nothing when it does not. A scan of the
// characters that never recurses, run before any parse.
std::optional<std::string> JsonDepthProblem(std::string_view text, std::size_t limit = MaximumJsonDepth);

// The same for a CBOR document, read without building it: nlohmann's binary reader
// recurses once per level too.
std::optional<std::string> CborDepthProblem(std::string_view bytes, std::size_t limit = MaximumJsonDepth);

// Builds the document as nlohmann's own parse does, and stops one level past the limit,
// so a document is read once rather than scanned first.
template <class Json>
class DepthBoundedBuilder {
public:
    using number_integer_t = typename Json::number_integer_t;
    using number_unsigned_t = typename Json::number_unsigned_t;
    using number_float_t = typename Json::number_float_t;
    using string_t = typename Json::string_t;
    using binary_t = typename Json::binary_t;

    DepthBoundedBuilder(Json& result, std::size_t most) : build(result, true), limit(most) {}

    bool null() { return build.null(); }
    bool boolean(bool value) { return build.boolean(value); }
    bool number_integer(number_integer_t value) { return build.number_integer(value); }
    bool number_unsigned(number_unsigned_t value) { return build.number_unsigned(value); }
    bool number_float(number_float_t value, const string_t& text) { return build.number_float(value, text); }
    bool string(string_t& value) { return build.string(value); }
    bool binary(binary_t& value) { return build.binary(value); }
    bool start_object(std::size_t size) { return Enter() && build.start_object(size); }
    bool key(string_t& value) { return build.key(value); }
    bool end_object() { return Leave() && build.end_object(); }
    bool start_array(std::size_t size) { return Enter() && build.start_array(size); }
    bool end_array() { return Leave() && build.end_array(); }
    template <class Exception>
    bool parse_error(std::size_t at, const std::string& token, const Exception& error) {
        return build.parse_error(at, token, error);
    }

private:
    bool Enter() { return ++depth <= limit; }
    bool Leave() {
        --depth;
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<Json> build;
    std::size_t limit;
    std::size_t depth = 0;
};

// Parses within the depth limit: throws JsonTooDeep, or nlohmann's parse error. A text
// that nests too deep is refused as too deep even where it is not JSON either.
template <class Json = nlohmann::ordered_json>
Json ParseBoundedJson(std::string_view text) {
    Json result;
    DepthBoundedBuilder<Json> builder(result, MaximumJsonDepth);
    bool complete = false;
    try {
        complete = Json::sax_parse(text, &builder);
    } catch (const nlohmann::json::exception&) {
        if (auto problem = JsonDepthProblem(text)) throw JsonTooDeep(*problem);
        throw;
    }
    // Only the depth stops the builder, and the scan finds the same bracket.
    if (!complete) throw JsonTooDeep(JsonDepthProblem(text).value_or("nested too deep"));
    return result;
}

// Parses without exceptions: a discarded value for text that is not JSON or nests too deep.
template <class Json = nlohmann::json>
Json ParseBoundedJsonOrDiscarded(std::string_view text) {
    if (JsonDepthProblem(text)) return Json(Json::value_t::discarded);
    return Json::parse(text, nullptr, false);
}

} // namespace hog
