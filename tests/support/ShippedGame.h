#pragma once

#include "platform/core/Engine.h"

#include <filesystem>
#include <memory>

namespace hog::test {

// An engine over the shipped content and project context, on its own data directory.
inline std::unique_ptr<Engine> ShippedGameEngine(const std::filesystem::path& dataDirectory) {
    EngineOptions options;
    options.DataDirectory = dataDirectory;
    options.ContentDirectory = HOG_CONTENT_DIR;
    options.ProjectContext = "prefabs/ProjectContext.json";
    return std::make_unique<Engine>(std::move(options));
}

} // namespace hog::test
