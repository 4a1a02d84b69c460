#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace hog {

// A content file read and parsed as JSON. Touches nothing but the file, so it may run on
// a worker thread.
struct JsonFile {
    nlohmann::ordered_json Document;
    // Empty on success; otherwise "file not found", "cannot be read" or "invalid JSON: ...".
    std::string Problem;

    static JsonFile Read(const std::filesystem::path& file);
};

} // namespace hog
