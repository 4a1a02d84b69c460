#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>

namespace hog {

// A content file read and parsed as JSON. Touches nothing but the file, so it may run on
// a worker thread.
struct JsonFile {
    // A level's scene is a few hundred kilobytes; a file far larger is refused before it
    // is read, so it cannot take the memory and time of the whole game.
    static constexpr std::uintmax_t MaximumBytes = 16u << 20;

    nlohmann::ordered_json Document;
    // Empty on success; otherwise "file not found", "cannot be read" or "invalid JSON: ...".
    std::string Problem;

    static JsonFile Read(const std::filesystem::path& file);
};

} // namespace hog
