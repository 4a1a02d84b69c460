#include "platform/backend/render/SceneRenderer.h"

#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/scene/AssetDatabase.h"
#include "platform/time/Time.h"

#include <cassert>

namespace hog {

SceneRenderer::SceneRenderer(SDL_Renderer* renderer_, Engine& engine_, RasterTiming timing)
    : renderer(renderer_),
      engine(engine_),
      painter(renderer_),
      textures(renderer_, AssetDatabase::Current(), timing),
      texts(renderer_),
      world(painter, textures, texts),
      canvases(painter, textures, texts) {}

void SceneRenderer::Draw() {
    assert(&Engine::Current() == &engine && "the scenes drawn are those of the running engine");
    painter.SetScreenSize(Screen::Width(), Screen::Height());
    textures.BeginFrame();
    // Whatever no camera covers stays black.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (const Camera* camera = Camera::Main()) world.Draw(engine, *camera);
    painter.SetClip(std::nullopt);
    canvases.Draw();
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
