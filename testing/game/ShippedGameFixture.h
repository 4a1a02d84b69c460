#pragma once

#include "game/level/GameLevel.h"
#include "game/shell/App.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/sdk/Sdks.h"
#include "testing/RecordingAnalyticsSdk.h"
#include "testing/TempDirectory.h"
#include "testing/game/ShippedGame.h"

#include <gtest/gtest.h>

#include <memory>

namespace hog::test {

// The shipped game on its own content, started from its bootstrap scene as the player
// starts it, with recording analytics.
class ShippedGameFixture : public ::testing::Test {
protected:
    void TearDown() override { engine.reset(); }

    // A new run of the game on the same stored data.
    void Start() {
        engine.reset();
        engine = ShippedGameEngine(data);
        Sdks::Install(std::make_unique<RecordingAnalyticsSdk>());
        Sdks::Install(std::make_unique<RecordingSecondAnalyticsSdk>());
    }

    void Step(int frames = 1, double seconds = 1.0 / 60) { engine->StepFrames(frames, seconds); }

    // From the bootstrap scene until the level is up and the shell listens to it.
    bool StartTheGame() {
        SceneLoader::Current().LoadSceneAsync(0);
        return StepUntilIdleInALevel();
    }
    bool StepUntilIdleInALevel() {
        for (int frame = 0; frame < 3600; ++frame) {
            Step();
            App* shell = engine->FindObjectOfType<App>();
            if (shell && !shell->IsLoading() && engine->FindObjectOfType<GameLevel>()) return true;
        }
        return false;
    }
    // After a completion: through its moment and the curtain, until the next level is up.
    bool StepUntilTheNextLevel() {
        for (int frame = 0; frame < 600; ++frame) {
            Step();
            App* shell = engine->FindObjectOfType<App>();
            if (shell && shell->IsLoading()) return StepUntilIdleInALevel();
        }
        return false;
    }

    TempDirectory data;
    std::unique_ptr<Engine> engine;
};

} // namespace hog::test
