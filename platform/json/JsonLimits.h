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

// Parses after the depth check: throws JsonTooDeep, or nlohmann's parse error.
template <class Json = nlohmann::ordered_json>
Json ParseBoundedJson(std::string_view text) {
    if (auto problem = JsonDepthProblem(text)) throw JsonTooDeep(*problem);
    return Json::parse(text);
}

// Parses without exceptions: a discarded value for text that is not JSON or nests too deep.
template <class Json = nlohmann::json>
Json ParseBoundedJsonOrDiscarded(std::string_view text) {
    if (JsonDepthProblem(text)) return Json(Json::value_t::discarded);
    return Json::parse(text, nullptr, false);
}

} // namespace hog
