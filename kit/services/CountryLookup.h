#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hog {

// The country name in a geolocation answer, read as text: the value of the first
// "country_name" written as "country_name": "<name>", exactly one space after the
// colon. Nothing when the answer does not hold that form, however short or cut off.
std::optional<std::string> ParseCountryName(std::string_view answer);

// The public-IP echo's answer as an address fit to go into a lookup path: an IPv4 or IPv6
// address, surrounding white space removed; nothing for anything else.
std::optional<std::string> ParseIpAddress(std::string_view answer);

} // namespace hog
