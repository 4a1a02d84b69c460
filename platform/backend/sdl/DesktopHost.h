#pragma once

#include "platform/backend/capture/PeriodicScreenshots.h"
#include "platform/backend/render/SceneRenderer.h"
#include "platform/backend/render/SdlPointers.h"
#include "platform/backend/sdl/DebugPanel.h"
#include "platform/backend/sdl/FramePacer.h"
#include "platform/backend/sdl/InputTranslator.h"
#include "platform/time/Clock.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hog {

class Engine;

// The game in a desktop window: it feeds the window's events to the engine, runs a frame,
// draws it and waits for the next one at the target frame rate (the display's refresh
// when there is none). F1 opens the debug panel where the debugging aids are on, F12
// writes screenshot-<frame>.png into the data directory. The window's drawable size in
// pixels is the screen size.
class DesktopHost {
public:
    struct Options {
        std::string Title = "hog";
        // In the desktop's window units; high-density displays draw more pixels.
        int Width = 1280;
        int Height = 720;
        // Every this many frames a screenshot goes into ScreenshotDirectory; 0: none.
        int ScreenshotEveryFrames = 0;
        std::filesystem::path ScreenshotDirectory;
        // A tool's Dear ImGui window drawn over the game every frame (DebugPanel).
        std::function<void()> ToolWindow;
    };

    DesktopHost(Engine& engine, Options options);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Runs until the window is closed (the engine quits then) or the game asks to quit.
    // Returns 0 after a quit in order, 1 when no window could be opened (logged).
    int Run();

    // While running: draws the scene as it is now and writes it as a PNG file. Returns
    // the reason it could not, empty on success.
    std::string Screenshot(const std::string& path);

    bool DebugPanelOpen() const { return panel && panel->IsOpen(); }

private:
    bool Open();
    void Close();
    void HandleEvent(const SDL_Event& event);
    void Stop();
    void UpdateScreenSize();
    void DrawFrame();
    void Pace();

    Engine& engine;
    Options options;
    bool videoStarted = false;
    bool running = false;
    bool screenshotRequested = false;
    std::optional<bool> vsync;
    WindowPtr window;
    RendererPtr renderer;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<DebugPanel> panel;
    InputTranslator input;
    SteadyClock paceClock;
    FramePacer pacer{paceClock};
    std::optional<PeriodicScreenshots> screenshots;
};

} // namespace hog
