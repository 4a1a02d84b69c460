/*
 * Runs the engine inside an SDL window. Open builds the window, renderer, scene and panel, then
 * hooks drawing into the engine as a frame step and adds a gate for loading levels. Each Frame
 * handles the waiting events, runs one engine frame, which calls back into DrawFrame, and then
 * waits as the target rate demands. Close takes the hooks and objects down again and copes with a
 * partly finished Open, which is how a failed one cleans up. The engine has to outlive the open
 * window, since Close still removes a hook from it.
 */
#include "platform/backend/sdl/DesktopHost.h"

#include "platform/app/Application.h"
#include "platform/backend/capture/PngFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/debug/DebugAids.h"
#include "platform/scene/SceneLoader.h"
#include "platform/time/Time.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

namespace hog {

namespace {

// Without a display SDL falls back to a driver that draws nowhere: a window there would
// play unseen at full speed. Only a player who names such a driver gets it.
bool ChosenByThePlayer(const char* driver) {
    std::string chosen = driver ? driver : "";
    if (chosen != "offscreen" && chosen != "dummy") return true;
    // The variable may list several drivers, separated by commas.
    std::string asked = SDL_getenv("SDL_VIDEODRIVER") ? SDL_getenv("SDL_VIDEODRIVER") : "";
    // Each pass compares one name of the list. With "x11,dummy" the pieces are 0 to 3 and 4 to 9;
    // the last has no comma after it, so the min turns npos into the length. The next start, 10,
    // is past the end and stops the loop. An unset variable gives one empty piece, which matches
    // no driver.
    for (size_t start = 0; start <= asked.size();) {
        size_t end = std::min(asked.find(',', start), asked.size());
        if (asked.compare(start, end - start, chosen) == 0) return true;
        start = end + 1;
    }
    Log::Error(fmt::format("desktop window: no display; SDL fell back to its \"{}\" video driver, which shows nothing",
                           chosen));
    return false;
}

} // namespace

DesktopHost::DesktopHost(Options options_) : options(std::move(options_)) {}

DesktopHost::~DesktopHost() { Close(); }

bool DesktopHost::Open(Engine& engine_) {
    // Set before OpenWindow, which hands the engine to the scene renderer.
    engine = &engine_;
    if (!OpenWindow()) {
        Close();
        return false;
    }
    sound.emplace(MixerOutput::Device::Default);
    // The hooks come only after OpenWindow has succeeded, because their callbacks use the scene
    // and the panel without checking them.
    drawStep = engine->AddFrameStep(FramePhase::Draw, [this] { DrawFrame(); });
    // The curtain over a loading level stays up until the level's art is rasterised.
    loadGate = SceneLoader::Current().AddLoadGate(
        [this](uint64_t builtInFrame) { return scene->CompleteSince(builtInFrame); });
    running = true;
    return true;
}

// Returns false once the host has stopped. The running flag is tested before each poll, so after a
// close event the rest of the queue is left unread and no further engine frame runs.
bool DesktopHost::Frame() {
    SDL_Event event;
    while (running && SDL_PollEvent(&event)) HandleEvent(event);
    if (!running) return false;
    engine->RunFrame();
    // The game may ask to quit during the frame it has just run; the engine is then shut down
    // here, without waiting for a next frame.
    if (engine->QuitRequested()) {
        engine->Quit();
        running = false;
        return false;
    }
    Pace();
    return true;
}

bool DesktopHost::OpenWindow() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(fmt::format("desktop window: the video system could not start: {}", SDL_GetError()));
        return false;
    }
    // Recorded at once, so that Close balances the successful start even when a later step of
    // opening fails.
    videoStarted = true;
    if (!ChosenByThePlayer(SDL_GetCurrentVideoDriver())) return false;
    window.reset(SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.Width,
                                  options.Height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) {
        Log::Error(
            fmt::format("desktop window {}x{}: cannot be opened: {}", options.Width, options.Height, SDL_GetError()));
        return false;
    }
    renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED));
    if (!renderer) {
        Log::Warning(fmt::format("desktop window: no accelerated drawing ({}); drawing in software", SDL_GetError()));
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer) {
        Log::Error(fmt::format("desktop window: no renderer can draw into it: {}", SDL_GetError()));
        return false;
    }
    Screen::SetTouchScreen(SDL_GetNumTouchDevices() > 0);
    scene = std::make_unique<SceneRenderer>(renderer.get(), *engine, RasterTiming::Background);
    panel = std::make_unique<DebugPanel>(window.get(), renderer.get());
    panel->SetToolWindow(options.ToolWindow);
    if (options.ScreenshotEveryFrames > 0)
        screenshots.emplace(options.ScreenshotEveryFrames, options.ScreenshotDirectory);
    // Gives Screen and the input translator their first sizes, before a window event has reported
    // one.
    UpdateScreenSize();
    return true;
}

// May be called at any stage and more than once: hook ids of -1 and empty pointers are skipped.
// The order matters, as the panel and the scene draw with the renderer, and the renderer belongs
// to the window.
void DesktopHost::Close() {
    running = false;
    if (drawStep >= 0) engine->RemoveFrameStep(drawStep);
    if (loadGate >= 0) SceneLoader::Current().RemoveLoadGate(loadGate);
    drawStep = loadGate = -1;
    sound.reset();
    panel.reset();
    scene.reset();
    renderer.reset();
    window.reset();
    // Forgotten along with the renderer, so that Pace sets the mode afresh on the next one.
    vsync.reset();
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted = false;
}

void DesktopHost::Stop() {
    engine->Quit();
    running = false;
}

void DesktopHost::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) return Stop();
    if (event.type == SDL_WINDOWEVENT) {
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: return Stop();
        case SDL_WINDOWEVENT_FOCUS_GAINED: engine->SetFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: engine->SetFocus(false); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: UpdateScreenSize(); break;
        default: break;
        }
    }
    // Handled before the panel gets the event, so F1 and F12 work even while ImGui has the
    // keyboard. Repeats are ignored, or holding F1 would flip the panel open and shut.
    if (event.type == SDL_KEYDOWN && !event.key.repeat) {
        if (event.key.keysym.sym == SDLK_F1 && DebugAids::Enabled()) panel->Toggle();
        if (event.key.keysym.sym == SDLK_F12) screenshotRequested = true;
    }
    // The panel never takes window events, so a loss of focus still reaches the translator, which
    // has to forget a held Ctrl then.
    if (panel->HandleEvent(event)) return;
    input.Apply(event, engine->LiveInput());
}

// Window units and pixels differ on dense displays: a 1280x720 window may have 2560x1440 pixels.
// Screen gets the pixels, while the translator needs both sizes to convert mouse positions. The
// dpi stays 0 when the display cannot tell it.
void DesktopHost::UpdateScreenSize() {
    int windowWidth = 0, windowHeight = 0, pixelWidth = 0, pixelHeight = 0;
    SDL_GetWindowSize(window.get(), &windowWidth, &windowHeight);
    if (SDL_GetRendererOutputSize(renderer.get(), &pixelWidth, &pixelHeight) != 0) {
        pixelWidth = windowWidth;
        pixelHeight = windowHeight;
    }
    float dpi = 0;
    int display = SDL_GetWindowDisplayIndex(window.get());
    if (float diagonal = 0; display >= 0 && SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) == 0)
        dpi = diagonal;
    Screen::Set(pixelWidth, pixelHeight, dpi);
    input.SetWindowSize(windowWidth, windowHeight, pixelWidth, pixelHeight);
}

void DesktopHost::DrawFrame() {
    scene->Draw();
    // Screenshots show the game without the panel over it.
    if (screenshotRequested) {
        // Cleared before the write, so a failing one is reported once and not tried again every
        // frame.
        screenshotRequested = false;
        std::filesystem::path path = engine->DataDirectory() / fmt::format("screenshot-{}.png", Time::FrameCount());
        if (std::string problem = WriteRendererPng(renderer.get(), path); problem.empty())
            Log::Info(fmt::format("screenshot written to {}", path.string()));
        else
            Log::Error(problem);
    }
    if (screenshots)
        screenshots->OnFrame(Time::FrameCount(), [this](const std::filesystem::path& path) {
            return WriteRendererPng(renderer.get(), path);
        });
    panel->Draw();
    // Comes last: SDL does not keep the renderer's contents valid after presenting, so the
    // screenshots above must read them first.
    SDL_RenderPresent(renderer.get());
}

// Nothing is presented here, so what the window shows does not change until the next DrawFrame.
std::string DesktopHost::Screenshot(const std::string& path) {
    if (!scene) return fmt::format("screenshot {}: the window is not open", path);
    scene->DrawComplete();
    return WriteRendererPng(renderer.get(), path);
}

void DesktopHost::Pace() {
    // An empty vsync differs from both true and false, so the first call always sets the mode;
    // later ones do so only when the rate crosses between paced and unpaced. At a rate of 60 vsync
    // is off and the pacer's delay, at most 1/60 s, is slept; at 0 vsync is on and the delay is 0.
    int rate = Time::TargetFrameRate();
    // Unpaced frames wait for the display where the renderer can; paced ones never do.
    if (bool wanted = rate <= 0; vsync != wanted) {
        SDL_RenderSetVSync(renderer.get(), wanted ? 1 : 0);
        vsync = wanted;
    }
    double wait = pacer.Delay(rate);
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

} // namespace hog
