#include "platform/backend/render/SceneRenderer.h"

#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/scene/AssetDatabase.h"
#include "platform/time/Time.h"

#include <cassert>

namespace hog {
namespace {

// A window's renderer draws onto the window's pixels; an off-screen one onto an RGBA32
// surface (OffscreenRenderer).
Uint32 ScreenFormat(SDL_Renderer* renderer) {
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    return window ? SDL_GetWindowPixelFormat(window) : static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32);
}

} // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer_, Engine& engine_, RasterTiming timing)
    : engine(engine_),
      painter(renderer_),
      // The window's zoom has a memory budget that a screen's worth more would break, and
      // its frames go on changing while a zoom's rasters come in the background.
      frames(renderer_, painter, ScreenFormat(renderer_), timing == RasterTiming::Immediate),
      textures(renderer_, AssetDatabase::Current(), timing),
      texts(renderer_),
      world(frames, textures, texts),
      canvases(frames, textures, texts) {}

void SceneRenderer::Draw() {
    assert(&Engine::Current() == &engine && "the scenes drawn are those of the running engine");
    // Whatever no camera covers stays black.
    frames.Begin(Screen::Width(), Screen::Height());
    textures.BeginFrame();
    if (const Camera* camera = Camera::Main()) world.Draw(engine, *camera);
    frames.SetClip(std::nullopt);
    canvases.Draw();
    frames.Finish();
    if (textures.FrameComplete()) lastCompleteFrame = static_cast<int64_t>(Time::FrameCount());
    textures.EndFrame();
    texts.EndFrame();
    painter.EndFrame();
}

void SceneRenderer::DrawComplete() {
    Draw();
    // A picture first seen at a new size is only asked for while drawing; the second
    // round draws what the first one asked for.
    for (int round = 0; round < 2 && !textures.FrameComplete(); ++round) {
        textures.FinishRasters();
        Draw();
    }
}

} // namespace hog
