/*
 * Draws the engine's scene into a memory surface through SDL's software renderer, for screenshots
 * and reading pixels. Draw compares the surface with the current Screen size and has Resize
 * rebuild surface, renderer and scene when they differ. The pixel and size readers see the last
 * drawing, while Screenshot draws first.
 */
#include "platform/backend/headless/OffscreenRenderer.h"

#include "platform/backend/capture/PngFile.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"

#include <fmt/format.h>

#include <cassert>

namespace hog {

OffscreenRenderer::OffscreenRenderer(Engine& engine_, RasterTiming timing_) : engine(engine_), timing(timing_) {}

void OffscreenRenderer::Resize(int width, int height) {
    // The scene uses the renderer and the renderer uses the surface, so they are released in that
    // order before the surface is replaced.
    scene.reset();
    renderer.reset();
    surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (surface) renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) {
        problem = fmt::format("off-screen drawing at {}x{}: {}", width, height, SDL_GetError());
        Log::Error(problem + "; nothing is drawn");
        surface.reset();
        // Draw skips this size until the screen takes another; meanwhile Width and Height give 0
        // and WritePng returns the problem.
        failedSize = {width, height};
        return;
    }
    problem.clear();
    failedSize.reset();
    scene = std::make_unique<SceneRenderer>(renderer.get(), engine, timing);
}

void OffscreenRenderer::Draw() {
    int width = Screen::Width(), height = Screen::Height();
    bool sameSize = surface && surface->w == width && surface->h == height;
    // A size that failed is not tried again every frame.
    if (!sameSize && failedSize != std::pair{width, height}) Resize(width, height);
    if (scene) scene->Draw();
}

std::string OffscreenRenderer::WritePng(const std::filesystem::path& path) const {
    if (!surface)
        return fmt::format("screenshot {}: {}", path.string(), problem.empty() ? "nothing has been drawn" : problem);
    return hog::WritePng(*surface, path);
}

std::string OffscreenRenderer::Screenshot(const std::string& path) {
    Draw();
    return WritePng(path);
}

int OffscreenRenderer::Width() const { return surface ? surface->w : 0; }
int OffscreenRenderer::Height() const { return surface ? surface->h : 0; }

OffscreenRenderer::Pixel OffscreenRenderer::PixelAt(int x, int y) const {
    assert(surface && x >= 0 && y >= 0 && x < surface->w && y < surface->h && "a pixel of the drawing");
    // Rows are stored top first but y counts from the bottom: at height 100, y = 0 reads row 99.
    // The pitch is a row's length in bytes, which may exceed width * 4.
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + (surface->h - 1 - y) * surface->pitch;
    const uint8_t* at = row + x * 4;
    return {at[0], at[1], at[2], at[3]};
}

} // namespace hog
