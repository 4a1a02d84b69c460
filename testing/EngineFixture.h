#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneLoader.h"
#include "testing/TempDirectory.h"

#include <gtest/gtest.h>
#include <memory>

namespace hog::test {

// A headless engine on a fresh data directory and a fresh content directory, with a
// manual clock that frames advance explicitly.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr double FrameSeconds = 1.0 / 60.0;

    void SetUp() override { StartEngine(); }
    void TearDown() override { engine.reset(); }

    void StartEngine(std::string projectContext = {}) {
        engine.reset();
        EngineOptions options;
        options.DataDirectory = data.Path();
        options.ContentDirectory = content.Path();
        engine = std::make_unique<Engine>(std::move(options));
        if (!projectContext.empty()) SceneLoader::Current().StartProjectContext(projectContext);
    }

    void Step(int frames = 1, double seconds = FrameSeconds) { engine->StepFrames(frames, seconds); }

    TempDirectory data;
    TempDirectory content;
    std::unique_ptr<Engine> engine;
};

} // namespace hog::test
