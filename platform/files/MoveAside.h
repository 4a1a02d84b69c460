#pragma once

#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace hog {

// How many damaged copies of one file are kept; a file damaged at every start would
// otherwise fill the disk.
inline constexpr size_t KeptDamagedCopies = 10;

// Moves a file whose content is bad out of the way, keeping it for a developer to look
// at under its own name, "<name>.corrupt-<UTC time>-<counter>", and with it each
// "<name><companion>" as "<copy><companion>". Only the newest KeptDamagedCopies copies
// stay. Returns the new path. Throws std::system_error naming the file when it cannot be
// moved.
std::filesystem::path MoveAside(const std::filesystem::path& path,
                                std::initializer_list<std::string_view> companions = {});

// The damaged copies of the file kept beside it, oldest first.
std::vector<std::filesystem::path> DamagedCopiesOf(const std::filesystem::path& path);

} // namespace hog
