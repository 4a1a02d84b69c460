#pragma once

#include "app/CommandLine.h"
#include "platform/app/Application.h"
#include "platform/time/Clock.h"

#include <filesystem>
#include <memory>

namespace hog {

class Engine;
class SceneLoadOperation;

// What every host does first: resolve the data directory, log into it, start the engine
// on the content with its project context, set the screen and the platform, and begin
// loading the scene with build index 0. With --edit the editor loads its scene instead, and
// the engine keeps its data in the data directory's "editor" folder.
class GameStart {
public:
    // Null when the game cannot start; the reason is logged.
    static std::unique_ptr<GameStart> Begin(const CommandLine& line, std::unique_ptr<Clock> clock,
                                            RuntimePlatform platform);
    ~GameStart();
    GameStart(const GameStart&) = delete;
    GameStart& operator=(const GameStart&) = delete;

    Engine& GetEngine() { return *engine; }

private:
    GameStart() = default;

    std::unique_ptr<Engine> engine;
};

} // namespace hog
