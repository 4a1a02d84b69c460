#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "support/TempDirectory.h"

#include <memory>

namespace hog::test {

// An engine on the shipped content and project context over a 1280 x 720 screen, with
// its data in `data`; nothing is loaded yet.
inline std::unique_ptr<Engine> ShippedGameEngine(const TempDirectory& data) {
    EngineOptions options;
    options.DataDirectory = data.Path();
    options.ContentDirectory = HOG_CONTENT_DIR;
    options.ProjectContext = "prefabs/ProjectContext.json";
    auto engine = std::make_unique<Engine>(std::move(options));
    Screen::Set(1280, 720, 96);
    return engine;
}

} // namespace hog::test
