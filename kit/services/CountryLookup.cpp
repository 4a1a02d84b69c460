#include "kit/services/CountryLookup.h"

#include <arpa/inet.h>

namespace hog {

std::optional<std::string> ParseCountryName(std::string_view answer) {
    constexpr std::string_view Name = "country_name";
    // Past the name: its closing quotation mark, the colon, one space, the opening one.
    constexpr std::string_view Between = "\": \"";
    const size_t at = answer.find(Name);
    if (at == std::string_view::npos) return std::nullopt;
    const size_t between = at + Name.size();
    if (answer.substr(between, Between.size()) != Between) return std::nullopt;
    const size_t start = between + Between.size();
    const size_t end = answer.find('"', start);
    if (end == std::string_view::npos) return std::nullopt;
    return std::string(answer.substr(start, end - start));
}

std::optional<std::string> ParseIpAddress(std::string_view answer) {
    constexpr std::string_view Space = " \t\r\n";
    const size_t first = answer.find_first_not_of(Space);
    if (first == std::string_view::npos) return std::nullopt;
    const size_t last = answer.find_last_not_of(Space);
    std::string address(answer.substr(first, last - first + 1));
    // The check below reads up to the first NUL byte only.
    if (address.find('\0') != std::string::npos) return std::nullopt;
    unsigned char buffer[16];
    if (inet_pton(AF_INET, address.c_str(), buffer) == 1 || inet_pton(AF_INET6, address.c_str(), buffer) == 1)
        return address;
    return std::nullopt;
}

} // namespace hog
