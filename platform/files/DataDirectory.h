#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace hog {

// Where the game keeps what must outlive a run: settings, saves, the log.
class DataDirectory {
public:
    // The explicit path (from --data-dir) when given; otherwise $XDG_DATA_HOME/<appName>,
    // or $HOME/.local/share/<appName> when XDG_DATA_HOME is unset, empty or relative.
    // Creates the directory with its parents and returns it as an absolute path. Throws
    // std::runtime_error naming the directory when it cannot be created or is no directory.
    static std::filesystem::path Resolve(const std::optional<std::filesystem::path>& explicitPath,
                                         std::string_view appName);
};

} // namespace hog
