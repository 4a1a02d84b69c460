#include "platform/backend/browser/BrowserHost.h"

#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/scene/SceneLoader.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <fmt/format.h>

namespace hog {
namespace {

// A new tab, cut off from this page, so the linked page cannot reach back into the game.
EM_JS(void, OpenInNewTab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener,noreferrer"); });

EM_JS(int, SceneArrived, (const char* contentPath),
      { return Module.hogSceneArrived(UTF8ToString(contentPath)) ? 1 : 0; });

// The page's density (density.js) takes the new one; the resize event has SDL size the
// drawing buffer again, and its size change reaches the host as any other.
EM_JS(void, SetDensity, (double density), {
    Module.hogDensity = density;
    dispatchEvent(new Event("resize"));
});

double ScreenDensity() {
    return EM_ASM_DOUBLE({ return devicePixelRatio || 1; });
}

// The most drawing-buffer pixels per CSS pixel; a phone's third is hardly seen at arm's length.
constexpr double DensityCap = 2;

} // namespace

BrowserHost::BrowserHost() : density(ScreenDensity(), DensityCap) {}

BrowserHost::~BrowserHost() { Close(); }

void BrowserHost::Close() {
    sound.reset();
    if (!engine) return;
    SceneLoader::Current().SetSceneArrival({});
    if (videoStarted) SDL_DelEventWatch(LoseFocusAtOnce, this);
    if (drawStep >= 0) engine->RemoveFrameStep(drawStep);
    if (loadGate >= 0) SceneLoader::Current().RemoveLoadGate(loadGate);
    drawStep = loadGate = -1;
    scene.reset();
    renderer.reset();
    window.reset();
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted = false;
    engine = nullptr;
}

bool BrowserHost::Open(Engine& engine_) {
    engine = &engine_;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(fmt::format("web page: the video system could not start: {}", SDL_GetError()));
        return false;
    }
    videoStarted = true;
    SDL_AddEventWatch(LoseFocusAtOnce, this);
    // SDL asks for a depth buffer by default; its 2D drawing never tests depth, and the
    // browser would clear one the size of the canvas every frame.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    // The page sizes the canvas to the window; its size in CSS pixels is the window's.
    int width = EM_ASM_INT({ return window.innerWidth; });
    int height = EM_ASM_INT({ return window.innerHeight; });
    window.reset(SDL_CreateWindow("hog", 0, 0, width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) {
        Log::Error(fmt::format("web page: the canvas cannot be used: {}", SDL_GetError()));
        return false;
    }
    renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED));
    if (!renderer) {
        Log::Warning(fmt::format("web page: no WebGL drawing ({}); drawing in software", SDL_GetError()));
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer) {
        Log::Error(fmt::format("web page: no renderer can draw on the canvas: {}", SDL_GetError()));
        return false;
    }
    // A phone's or tablet's finger: the page's main pointer is a coarse one.
    Screen::SetTouchScreen(EM_ASM_INT({ return matchMedia("(pointer: coarse)").matches ? 1 : 0; }) != 0);
    Device::SetPrefersReducedMotion(
        EM_ASM_INT({ return matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0; }) != 0);
    // Desktop browsers offer the call without a motor behind it: only a phone's page vibrates.
    if (Screen::IsTouchScreen() && EM_ASM_INT({ return typeof navigator.vibrate == "function" ? 1 : 0; }) != 0)
        Device::SetVibrator([](int milliseconds) { EM_ASM({ navigator.vibrate($0); }, milliseconds); });
    // No worker threads here: every picture is rasterised when it is first drawn.
    scene = std::make_unique<SceneRenderer>(renderer.get(), *engine, RasterTiming::Immediate);
    drawStep = engine->AddFrameStep(FramePhase::Draw, [this] {
        scene->Draw();
        SDL_RenderPresent(renderer.get());
        // The page counts the frames drawn (its loading figures and tests read them).
        EM_ASM({
            if (Module.hogFramed) Module.hogFramed();
        });
    });
    // A level shown complete is the page's cue to fetch what comes after it.
    loadGate = SceneLoader::Current().AddLoadGate([this](uint64_t builtInFrame) {
        if (!scene->CompleteSince(builtInFrame)) return false;
        EM_ASM({
            if (Module.hogSceneShown) Module.hogSceneShown();
        });
        return true;
    });
    SceneLoader::Current().SetSceneArrival(
        [](const std::string& contentPath) { return SceneArrived(contentPath.c_str()) != 0; });
    UpdateScreenSize();
    return true;
}

bool BrowserHost::Frame() {
    double frameStart = emscripten_get_now();
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    if (engine->HasQuit()) return false;
    engine->RunFrame();
    GovernDensity(frameStart);
    if (!engine->QuitRequested()) return true;
    engine->Quit();
    return false;
}

void BrowserHost::GovernDensity(double frameStart) {
    double interval = lastFrameStart > 0 ? frameStart - lastFrameStart : DensityGovernor::StallMs;
    lastFrameStart = frameStart;
    if (!density.Frame(interval, emscripten_get_now() - frameStart)) return;
    Log::Info(fmt::format("web page: drawing at {} pixels per CSS pixel", density.Density()));
    SetDensity(density.Density());
}

void BrowserHost::OpenLink(const std::string& url) { OpenInNewTab(url.c_str()); }

// The page (app/browser/shell.html) owns the store and coalesces overlapping syncs.
void BrowserHost::SyncData() {
    EM_ASM({
        if (Module.hogSyncData) Module.hogSyncData();
    });
}

void BrowserHost::OpenSound() {
    if (!sound) sound = std::make_unique<MixerOutput>(MixerOutput::Device::Default);
}

void BrowserHost::PageClosing() {
    if (engine) engine->SetFocus(false);
}

// A hidden tab draws no more frames, and the browser may close it without a word, so
// what focus loss stores is stored as the tab hides, not at its next frame.
int BrowserHost::LoseFocusAtOnce(void* host, SDL_Event* event) {
    if (event->type == SDL_WINDOWEVENT &&
        (event->window.event == SDL_WINDOWEVENT_HIDDEN || event->window.event == SDL_WINDOWEVENT_FOCUS_LOST))
        static_cast<BrowserHost*>(host)->engine->SetFocus(false);
    return 0;
}

void BrowserHost::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT) {
        switch (event.window.event) {
        // A hidden tab is what a phone's home button is to an app.
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_FOCUS_LOST: engine->SetFocus(false); break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_FOCUS_GAINED: engine->SetFocus(true); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateScreenSize(); break;
        default: break;
        }
    }
    input.Apply(event, engine->LiveInput());
}

void BrowserHost::UpdateScreenSize() {
    int windowWidth = 0, windowHeight = 0, pixelWidth = 0, pixelHeight = 0;
    SDL_GetWindowSize(window.get(), &windowWidth, &windowHeight);
    if (SDL_GetRendererOutputSize(renderer.get(), &pixelWidth, &pixelHeight) != 0) {
        pixelWidth = windowWidth;
        pixelHeight = windowHeight;
    }
    // CSS pixels are 1/96 inch; the density is the drawing buffer's, which may be below the screen's.
    float dpi = 96.0f * static_cast<float>(emscripten_get_device_pixel_ratio());
    Screen::Set(pixelWidth, pixelHeight, dpi);
    input.SetWindowSize(windowWidth, windowHeight, pixelWidth, pixelHeight);
}

} // namespace hog
