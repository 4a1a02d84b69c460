#pragma once

#include "app/CommandLine.h"
#include "app/EditorMode.h"

namespace hog {

// The game in a desktop window on the real clock, until the window closes or the game
// quits. Returns the exit code; 3 when no window could be opened, so the caller can
// tell the player why.
class DesktopGame {
public:
    static constexpr int NoWindow = 3;
    // With --edit, the editor opens the scene in the window.
    static int Run(const CommandLine& line, const EditorFactory& editor = {});
};

} // namespace hog
