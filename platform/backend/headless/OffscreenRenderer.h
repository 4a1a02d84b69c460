#pragma once

#include "platform/backend/render/SceneRenderer.h"
#include "platform/backend/render/SdlPointers.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace hog {

class Engine;

// Drawing without a display: a software renderer onto a surface of the screen's size,
// drawing as the window does. With immediate rasters (the default) its pixels depend on
// the scene alone; background rasters draw as the window's frames do.
class OffscreenRenderer {
public:
    struct Pixel {
        uint8_t r = 0, g = 0, b = 0, a = 0;
        constexpr bool operator==(const Pixel&) const = default;
    };

    explicit OffscreenRenderer(Engine& engine, RasterTiming timing = RasterTiming::Immediate);

    // Draws the engine's scenes at the screen's current size.
    void Draw();
    // The last drawing as a PNG file; returns the reason it could not, empty on success.
    std::string WritePng(const std::filesystem::path& path) const;
    // Draws and writes in one go, as the automation interface's screenshot command needs.
    std::string Screenshot(const std::string& path);

    int Width() const;
    int Height() const;
    // The pixel whose lower left corner is at screen point (x, y), origin at the bottom left.
    Pixel PixelAt(int x, int y) const;

    // Null until the first drawing, or when no surface of the screen's size could be made.
    SceneRenderer* Scene() { return scene.get(); }

private:
    void Resize(int width, int height);

    Engine& engine;
    RasterTiming timing;
    // Declared in the order they depend on each other, so they end in reverse.
    SurfacePtr surface;
    RendererPtr renderer;
    std::unique_ptr<SceneRenderer> scene;
    std::string problem;
    std::optional<std::pair<int, int>> failedSize;
};

} // namespace hog
