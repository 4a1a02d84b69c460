#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace hog {

// Replaces the file's contents so that a crash at any moment leaves either the old or
// the new file: writes a temporary file beside it, syncs it, renames it over the file
// and syncs the directory. Throws std::system_error naming the file and the reason; the
// temporary file is removed then. If only the final directory sync fails, the new
// contents are already in place but not yet known to be durable, and it still throws.
void AtomicReplace(const std::filesystem::path& path, std::string_view contents);

// The largest stored file read; the game writes none near it, and reading a larger one
// whole would take memory the player's device may not have.
inline constexpr std::uintmax_t MaximumStoredFileBytes = 16u << 20;

// An existing file that could not be opened or read: what it holds is unknown, so it is
// neither damaged nor to be replaced.
class FileUnreadable : public std::system_error {
public:
    using std::system_error::system_error;
};

// A file larger than MaximumStoredFileBytes: its content is bad, like any other damage.
class FileTooLarge : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The whole file, or nullopt when it does not exist. Throws FileUnreadable naming the file
// and the reason when an existing file cannot be read, and FileTooLarge when it is larger
// than maximumBytes.
std::optional<std::string> ReadFileText(const std::filesystem::path& path,
                                        std::uintmax_t maximumBytes = MaximumStoredFileBytes);

} // namespace hog
