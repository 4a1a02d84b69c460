/*
 * Splits an address with libcurl's URL parser: SplitUrl parses it into a handle that frees itself,
 * then Part copies out the scheme and the host.
 */
#include "platform/web/UrlParts.h"

#include <curl/curl.h>

#include <memory>

namespace hog {
namespace {

struct UrlDeleter {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};
struct TextDeleter {
    void operator()(char* text) const { curl_free(text); }
};

std::string Part(CURLU* handle, CURLUPart part) {
    char* value = nullptr;
    if (curl_url_get(handle, part, &value, 0) != CURLUE_OK) return {};
    // Frees libcurl's text only after the returned string has been copied from it.
    std::unique_ptr<char, TextDeleter> owned(value);
    return value;
}

} // namespace

std::optional<UrlParts> SplitUrl(const std::string& url) {
    std::unique_ptr<CURLU, UrlDeleter> handle(curl_url());
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
    return UrlParts{Part(handle.get(), CURLUPART_SCHEME), Part(handle.get(), CURLUPART_HOST)};
}

} // namespace hog
