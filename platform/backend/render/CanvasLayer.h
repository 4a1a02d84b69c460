#pragma once

namespace hog {

class Image;
class FrameRecorder;
class Text;
class TextRenderer;
class TextureCache;

// Every screen-space canvas over the world, back to front: images (pictures or plain
// rectangles, cut by their fill) and text labels, each faded by the canvas groups
// above it and clipped by the masks above it.
class CanvasLayer {
public:
    CanvasLayer(FrameRecorder& painter, TextureCache& textures, TextRenderer& texts);

    void Draw();

private:
    void DrawImage(const Image& image);
    void DrawText(const Text& text);

    FrameRecorder& painter;
    TextureCache& textures;
    TextRenderer& texts;
};

} // namespace hog
