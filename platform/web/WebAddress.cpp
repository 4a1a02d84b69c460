/*
 * Decides whether an address may be requested: CheckWebAddress has libcurl parse it, notes whether
 * the host is this machine, then judges the scheme. The ways out that refuse fill Refusal; the
 * others leave it empty.
 */
#include "platform/web/WebAddress.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <arpa/inet.h>
#include <memory>

namespace hog {
namespace {

struct UrlDeleter {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};
struct TextDeleter {
    void operator()(char* text) const { curl_free(text); }
};
using UrlText = std::unique_ptr<char, TextDeleter>;

UrlText Part(CURLU* handle, CURLUPart part) {
    char* value = nullptr;
    if (curl_url_get(handle, part, &value, 0) != CURLUE_OK) return nullptr;
    return UrlText(value);
}

// Judges the host by its text without looking it up, so a name other than localhost counts as
// another machine even if it resolves to 127.0.0.1.
bool IsLoopbackHost(std::string host) {
    if (host == "localhost") return true;
    // inet_pton takes IPv6 addresses without brackets, so [::1] is tried as ::1.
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
    std::unique_ptr<CURLU, UrlDeleter> handle(curl_url());
    std::string text(url);
    // With no flags set libcurl does not guess a scheme, so "example.com" fails here.
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
        check.Refusal = fmt::format("\"{}\" is not a web address", text);
        return check;
    }
    UrlText scheme = Part(handle.get(), CURLUPART_SCHEME);
    UrlText host = Part(handle.get(), CURLUPART_HOST);
    if (!scheme || !host) {
        check.Refusal = fmt::format("\"{}\" names no scheme or host", text);
        return check;
    }
    check.Loopback = IsLoopbackHost(host.get());
    std::string_view schemeName = scheme.get();
    if (schemeName == "https") return check;
    if (schemeName == "http" && check.Loopback) return check;
    if (schemeName == "http")
        check.Refusal = fmt::format("\"{}\" is plain http to another machine; only https is allowed", text);
    else
        check.Refusal = fmt::format("\"{}\" uses the scheme {}; only https is allowed", text, schemeName);
    return check;
}

} // namespace hog
