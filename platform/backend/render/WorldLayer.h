#pragma once

#include "platform/math/Vector.h"

namespace hog {

class Camera;
class Engine;
class QuadPainter;
class SpriteRenderer;
class TextRenderer;
class TextureCache;
class WorldText;

// The world as one camera sees it: its background over its viewport, then every
// sprite and world text back to front by the shared draw order, clipped to the viewport.
class WorldLayer {
public:
    WorldLayer(QuadPainter& painter, TextureCache& textures, TextRenderer& texts);

    void Draw(const Engine& engine, const Camera& camera);

private:
    // zoomRoom: how many times larger the sprite may yet be drawn at the closest zoom.
    void DrawSprite(const SpriteRenderer& renderer, const Camera& camera, Rect viewport, float pixelsPerUnit,
                    float zoomRoom);
    void DrawText(const WorldText& text, const Camera& camera, float pixelsPerUnit);

    QuadPainter& painter;
    TextureCache& textures;
    TextRenderer& texts;
};

} // namespace hog
