#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hog {

// Replaces the file's contents so that a crash at any moment leaves either the old or
// the new file: writes a temporary file beside it, syncs it, renames it over the file
// and syncs the directory. Throws std::system_error naming the file and the reason; the
// temporary file is removed then. If only the final directory sync fails, the new
// contents are already in place but not yet known to be durable, and it still throws.
void AtomicReplace(const std::filesystem::path& path, std::string_view contents);

// The whole file, or nullopt when it does not exist. Throws std::system_error naming the
// file and the reason when an existing file cannot be read.
std::optional<std::string> ReadFileText(const std::filesystem::path& path);

} // namespace hog
