#pragma once

#include <SDL.h>

#include <functional>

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
    // A tool's window (the level editor's), drawn every frame with the panel's context;
    // it takes the pointer and keys it asks for whether the panel is open or not.
    void SetToolWindow(std::function<void()> draw) { toolWindow = std::move(draw); }

    // Gives the panel the event; true when the panel is open and takes it, so the game
    // should not see it. Releases of buttons and keys always reach the game, so that a
    // press it saw cannot stay held.
    bool HandleEvent(const SDL_Event& event);
    // Draws the panel over what the renderer holds, when it is open.
    void Draw();

private:
    ImGuiContext* context;
    bool open = false;
    std::function<void()> toolWindow;
};

} // namespace hog
