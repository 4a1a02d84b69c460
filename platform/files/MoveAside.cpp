/*
 * Renames a file to the first free ".corrupt" name beside it, leaving its contents untouched.
 */
#include "platform/files/MoveAside.h"

#include <fmt/format.h>

#include <system_error>

namespace hog {

std::filesystem::path MoveAside(const std::filesystem::path& path) {
    std::filesystem::path aside = path.string() + ".corrupt";
    // A rename replaces an existing file silently on POSIX, so taken names are skipped to preserve
    // copies kept earlier.
    for (int n = 2; std::filesystem::exists(aside); ++n) aside = fmt::format("{}.corrupt-{}", path.string(), n);
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    if (error)
        throw std::system_error(error, fmt::format("Cannot move \"{}\" aside to \"{}\"", path.string(), aside.string()));
    return aside;
}

} // namespace hog
