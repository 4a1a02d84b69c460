#include "platform/scene/JsonFile.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace hog {

JsonFile JsonFile::Read(const std::filesystem::path& file) {
    JsonFile result;
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file, ignored)) {
        result.Problem = "file not found";
        return result;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) {
        result.Problem = "cannot be read";
        return result;
    }
    try {
        result.Document = nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        result.Problem = std::string("invalid JSON: ") + e.what();
    }
    return result;
}

} // namespace hog
