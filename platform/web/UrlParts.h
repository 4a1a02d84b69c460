#pragma once

#include <optional>
#include <string>

namespace hog {

struct UrlParts {
    // Lower case, without the ':'; either may be empty when the address has none.
    std::string Scheme;
    // As written in the address; an IPv6 address keeps its brackets.
    std::string Host;
};

// The parts of an absolute web address, by this build's URL parser (libcurl's, or the
// browser's); nullopt when the text is no address.
std::optional<UrlParts> SplitUrl(const std::string& url);

} // namespace hog
