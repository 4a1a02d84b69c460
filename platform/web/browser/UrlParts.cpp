#include "platform/web/UrlParts.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

// "scheme\nhost" of the address by the browser's own parser, or null when it is none.
// JavaScript: clang-format would lay it out as C++ and change its tokens.
// clang-format off
EM_JS(char*, HogSplitUrl, (const char* text), {
    var url;
    try {
        url = new URL(UTF8ToString(text));
    } catch (error) {
        return 0;
    }
    var parts = url.protocol.replace(/:$/, "") + "\n" + url.hostname;
    var bytes = lengthBytesUTF8(parts) + 1;
    var into = _malloc(bytes);
    stringToUTF8(parts, into, bytes);
    return into;
});
// clang-format on

namespace hog {

std::optional<UrlParts> SplitUrl(const std::string& url) {
    std::unique_ptr<char, decltype(&std::free)> parts(HogSplitUrl(url.c_str()), &std::free);
    if (!parts) return std::nullopt;
    std::string text(parts.get());
    size_t line = text.find('\n');
    return UrlParts{text.substr(0, line), text.substr(line + 1)};
}

} // namespace hog
