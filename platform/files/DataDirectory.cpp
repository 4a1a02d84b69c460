/*
 * Picks the folder for lasting data, then makes sure it exists. An explicit path wins and leaves
 * the environment unread; without one DefaultLocation tries two variables in turn and throws if
 * neither helps.
 */
#include "platform/files/DataDirectory.h"

#include <fmt/format.h>

#include <cassert>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace hog {
namespace {

std::filesystem::path DefaultLocation(std::string_view appName) {
    // Relative values are invalid by the XDG rules and must be ignored.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome && std::filesystem::path(dataHome).is_absolute())
        return std::filesystem::path(dataHome) / appName;
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / appName;
    throw std::runtime_error("Cannot find a data directory: neither XDG_DATA_HOME nor HOME is set (use --data-dir)");
}

} // namespace

std::filesystem::path DataDirectory::Resolve(const std::optional<std::filesystem::path>& explicitPath,
                                             std::string_view appName) {
    assert(!appName.empty());
    // A relative explicit path is resolved against the current directory here, so a later change
    // of that directory does not move the data.
    const std::filesystem::path directory =
        std::filesystem::absolute(explicitPath ? *explicitPath : DefaultLocation(appName));
    std::error_code error;
    // Gives a clearer message when a file is in the way; a folder that already exists passes both
    // this and create_directories without error.
    if (std::filesystem::exists(directory, error) && !std::filesystem::is_directory(directory, error))
        throw std::runtime_error(fmt::format("Data directory \"{}\" is not a directory", directory.string()));
    std::filesystem::create_directories(directory, error);
    if (error)
        throw std::runtime_error(
            fmt::format("Cannot create data directory \"{}\": {}", directory.string(), error.message()));
    return directory;
}

} // namespace hog
