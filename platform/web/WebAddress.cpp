#include "platform/web/WebAddress.h"

#include "platform/web/UrlParts.h"

#include <fmt/format.h>

#include <arpa/inet.h>
#include <memory>

namespace hog {
namespace {

bool IsLoopbackHost(std::string host) {
    if (host == "localhost") return true;
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

} // namespace

WebAddressCheck CheckWebAddress(std::string_view url) {
    WebAddressCheck check;
    std::string text(url);
    std::optional<UrlParts> parts = SplitUrl(text);
    if (!parts) {
        check.Refusal = fmt::format("\"{}\" is not a web address", text);
        return check;
    }
    if (parts->Scheme.empty() || parts->Host.empty()) {
        check.Refusal = fmt::format("\"{}\" names no scheme or host", text);
        return check;
    }
    check.Loopback = IsLoopbackHost(parts->Host);
    std::string_view schemeName = parts->Scheme;
    if (schemeName == "https") return check;
    if (schemeName == "http" && check.Loopback) return check;
    if (schemeName == "http")
        check.Refusal = fmt::format("\"{}\" is plain http to another machine; only https is allowed", text);
    else
        check.Refusal = fmt::format("\"{}\" uses the scheme {}; only https is allowed", text, schemeName);
    return check;
}

} // namespace hog
