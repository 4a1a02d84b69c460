#pragma once

#include "platform/backend/Host.h"
#include "platform/backend/audio/MixerOutput.h"
#include "platform/backend/capture/PeriodicScreenshots.h"
#include "platform/backend/render/SceneRenderer.h"
#include "platform/backend/render/SdlPointers.h"
#include "platform/backend/sdl/DebugPanel.h"
#include "platform/backend/sdl/FramePacer.h"
#include "platform/backend/sdl/InputTranslator.h"
#include "platform/backend/sdl/LinkOpener.h"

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
// pixels is the screen size. Sound goes to the default audio device, links to the
// desktop's program for them.
class DesktopHost final : public Host {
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

    explicit DesktopHost(Options options);
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Before Open: the window's title and a tool's window over the game.
    void SetTitle(std::string title) { options.Title = std::move(title); }
    void SetToolWindow(std::function<void()> draw) { options.ToolWindow = std::move(draw); }

    RuntimePlatform Platform() const override { return RuntimePlatform::Desktop; }
    std::unique_ptr<Clock> MakeClock() const override { return std::make_unique<SteadyClock>(); }
    bool Open(Engine& engine) override;
    // Frames end when the window is closed (the engine quits then) or the game has quit.
    bool Frame() override;
    void Close() override;
    void OpenLink(const std::string& url) override { links.Open(url); }

    // While running: draws the scene as it is now and writes it as a PNG file. Returns
    // the reason it could not, empty on success.
    std::string Screenshot(const std::string& path);

    bool DebugPanelOpen() const { return panel && panel->IsOpen(); }

private:
    bool OpenWindow();
    void HandleEvent(const SDL_Event& event);
    void Stop();
    void UpdateScreenSize();
    void DrawFrame();
    void Pace();

    Engine* engine = nullptr;
    Options options;
    bool videoStarted = false;
    bool running = false;
    int drawStep = -1;
    int loadGate = -1;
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
    std::optional<MixerOutput> sound;
    LinkOpener links;
};

} // namespace hog
