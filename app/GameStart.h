#pragma once

#include "app/CommandLine.h"
#include "app/EditorMode.h"

#include <memory>

namespace hog {

class Engine;
class Host;

// What every host's run shares. Begin resolves the data directory, logs into it, starts
// the engine on the host's clock with the content and its project context, sets the
// screen and the host's platform, sends the game's links and data syncs to the host and
// begins loading the scene with build index 0. With --edit the editor opens its scene
// instead, and the engine keeps its data in the data directory's "editor" folder. Then
// the host opens, runs its frames, and the run finishes: the game quits in order and the
// host lets go before the engine ends.
class GameStart {
public:
    // Null when the game cannot start; the reason is logged. The host outlives the start.
    static std::unique_ptr<GameStart> Begin(const CommandLine& line, Host& host, const EditorFactory& editor = {});
    ~GameStart();
    GameStart(const GameStart&) = delete;
    GameStart& operator=(const GameStart&) = delete;

    Engine& GetEngine() { return *engine; }
    // With --edit, the editor on its scene.
    EditorMode* Editor() { return editing.get(); }

    // False when the host cannot open (logged by the host).
    bool OpenHost();
    // Opens the host and runs its frames until the run is over, then finishes. The exit
    // code: Finish's, or NoWindow when the host could not open.
    static constexpr int NoWindow = 3;
    int Run();
    // Quits the game in order (once) and closes the host. The exit code: 1 when a scene
    // failed to load, else 0.
    int Finish();

private:
    explicit GameStart(Host& host);

    Host& host;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<EditorMode> editing;
};

} // namespace hog
