#pragma once

#include "platform/backend/render/CanvasLayer.h"
#include "platform/backend/render/FrameRecorder.h"
#include "platform/backend/render/QuadPainter.h"
#include "platform/backend/render/TextRenderer.h"
#include "platform/backend/render/TextureCache.h"
#include "platform/backend/render/WorldLayer.h"

namespace hog {

class Engine;

// Draws the engine's loaded scenes onto a renderer as the screen shows them: the main
// camera's view of the world, then the screen canvases. The window and the off-screen
// drawing share it, so both show the same pixels. Textures and fonts are kept for the
// renderer's life and freed with this object. With pictures made at once, what a frame
// shares with the frame before is copied from a kept part (FrameRecorder).
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, Engine& engine, RasterTiming timing = RasterTiming::Immediate);

    // One whole frame over the screen size; the caller presents or reads it back.
    void Draw();
    // A frame with every picture at its own raster, waiting for rasters being made in
    // the background, as a screenshot needs.
    void DrawComplete();
    // Whether a frame drawn after the given frame number had every picture at its own
    // raster.
    bool CompleteSince(uint64_t frame) const { return lastCompleteFrame > static_cast<int64_t>(frame); }

    TextureCache& Textures() { return textures; }
    const FrameRecorder& Frames() const { return frames; }

private:
    Engine& engine;
    QuadPainter painter;
    FrameRecorder frames;
    TextureCache textures;
    TextRenderer texts;
    WorldLayer world;
    CanvasLayer canvases;
    int64_t lastCompleteFrame = -1;
};

} // namespace hog
