#include "platform/scene/JsonFile.h"

#include "platform/json/JsonLimits.h"

#include <fmt/format.h>

#include <fstream>
#include <system_error>

namespace hog {

JsonFile JsonFile::Read(const std::filesystem::path& file) {
    JsonFile result;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        result.Problem = "file not found";
        return result;
    }
    auto size = std::filesystem::file_size(file, error);
    if (!error && size > MaximumBytes) {
        result.Problem = fmt::format("{} bytes, more than the {} a content file may hold", size, MaximumBytes);
        return result;
    }
    std::ifstream in(file, std::ios::binary);
    // One read of the size found, rather than a character at a time.
    std::string text(error ? 0 : size, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (in.bad() || error) {
        result.Problem = "cannot be read";
        return result;
    }
    try {
        result.Document = ParseBoundedJson(text);
    } catch (const JsonTooDeep& e) {
        result.Problem = std::string("invalid JSON: ") + e.what();
    } catch (const nlohmann::json::exception& e) {
        result.Problem = std::string("invalid JSON: ") + e.what();
    }
    return result;
}

} // namespace hog
