#include "platform/backend/render/SceneRenderer.h"

#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"

#include <cassert>

namespace hog {

SceneRenderer::SceneRenderer(SDL_Renderer* renderer_, Engine& engine_)
    : renderer(renderer_),
      engine(engine_),
      painter(renderer_),
      textures(renderer_, engine_.Assets()),
      texts(renderer_),
      world(painter, textures, texts),
      canvases(painter, textures, texts) {}

void SceneRenderer::Draw() {
    assert(&Engine::Current() == &engine && "the scenes drawn are those of the running engine");
    painter.SetScreenSize(Screen::Width(), Screen::Height());
    // Whatever no camera covers stays black.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (const Camera* camera = Camera::Main()) world.Draw(engine, *camera);
    painter.SetClip(std::nullopt);
    canvases.Draw();
    texts.EndFrame();
}

} // namespace hog
