#pragma once

#include "platform/backend/Host.h"
#include "platform/backend/audio/MixerOutput.h"
#include "platform/backend/render/SceneRenderer.h"
#include "platform/backend/render/SdlPointers.h"
#include "platform/backend/sdl/InputTranslator.h"
#include "platform/render/DensityGovernor.h"

#include <memory>

namespace hog {

class Engine;

// The game in a browser tab: the page's canvas is the window, and the browser calls
// Frame once per display refresh (the page must never block, so there is no loop and
// no pacing here). A hidden tab is a lost focus; links open in a new tab; a write into
// the data directory is copied back into the page's IndexedDB store. Browsers start
// sound only from a player's gesture, so the page opens it on the first touch or key.
// A scene loads once the page has its files (the later places arrive while the first is
// played), and the drawing buffer's density follows what the frames can keep up with.
class BrowserHost final : public Host {
public:
    BrowserHost();
    ~BrowserHost() override;
    BrowserHost(const BrowserHost&) = delete;
    BrowserHost& operator=(const BrowserHost&) = delete;

    RuntimePlatform Platform() const override { return RuntimePlatform::Web; }
    std::unique_ptr<Clock> MakeClock() const override { return std::make_unique<SteadyClock>(); }
    // False after logging why the canvas cannot be drawn on.
    bool Open(Engine& engine) override;
    // False once the game has quit, after which the page stops calling.
    bool Frame() override;
    void Close() override;
    void OpenLink(const std::string& url) override;
    void SyncData() override;

    // Opens the audio output, once; called from within a gesture's event.
    void OpenSound();
    // The page is going away: what focus loss stores is stored now.
    void PageClosing();

private:
    static int LoseFocusAtOnce(void* host, SDL_Event* event);
    void HandleEvent(const SDL_Event& event);
    void UpdateScreenSize();
    void GovernDensity(double frameStart);

    Engine* engine = nullptr;
    bool videoStarted = false;
    int drawStep = -1;
    int loadGate = -1;
    WindowPtr window;
    RendererPtr renderer;
    std::unique_ptr<SceneRenderer> scene;
    InputTranslator input;
    std::unique_ptr<MixerOutput> sound;
    DensityGovernor density;
    double lastFrameStart = 0;
};

} // namespace hog
