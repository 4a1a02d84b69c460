#pragma once

#include <filesystem>

namespace hog {

// Moves a file that cannot be read out of the way, keeping it for a developer to look at:
// "<name>.corrupt", or "<name>.corrupt-2" and up when earlier ones are there. Returns the
// new path. Throws std::system_error naming the file when it cannot be moved.
std::filesystem::path MoveAside(const std::filesystem::path& path);

} // namespace hog
