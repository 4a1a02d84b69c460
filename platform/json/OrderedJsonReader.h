#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

namespace hog {

// Parses text into an ordered JSON value in linear time. nlohmann's own parse looks up
// every member name among the members read so far, so an object of n members takes n²
// steps: a long-played save would take minutes. Here members are appended in file order;
// a member name given twice is kept twice and a lookup finds the first. The nesting limit
// of every reader applies. Throws JsonTooDeep or nlohmann's parse error.
nlohmann::ordered_json ReadOrderedJson(std::string_view text);

} // namespace hog
