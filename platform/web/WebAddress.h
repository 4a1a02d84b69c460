#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hog {

struct WebAddressCheck {
    // Empty when the address may be used; otherwise why not, fit for a log line.
    std::string Refusal;
    bool Loopback = false;
};

// Outside addresses must use https; plain http is allowed only to this machine, where no
// one else can read or change the traffic. Any other scheme is refused.
WebAddressCheck CheckWebAddress(std::string_view url);

} // namespace hog
