#pragma once

#include <SDL.h>

struct ImGuiContext;

namespace hog {

// The developer's overlay in the desktop window, opened and closed with F1: a Dear
// ImGui window of the registered debug options, drawn over the game.
class DebugPanel {
public:
    DebugPanel(SDL_Window* window, SDL_Renderer* renderer);
    ~DebugPanel();
    DebugPanel(const DebugPanel&) = delete;
    DebugPanel& operator=(const DebugPanel&) = delete;

    void Toggle() { open = !open; }
    bool IsOpen() const { return open; }

    // Gives the panel the event; true when the panel is open and takes it, so the game
    // should not see it. Releases of buttons and keys always reach the game, so that a
    // press it saw cannot stay held.
    bool HandleEvent(const SDL_Event& event);
    // Draws the panel over what the renderer holds, when it is open.
    void Draw();

private:
    ImGuiContext* context;
    bool open = false;
};

} // namespace hog
