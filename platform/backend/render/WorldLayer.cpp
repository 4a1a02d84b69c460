/*
 * Draws a scene's sprites and texts as one camera sees them, within its viewport. Draw works out
 * the pixels per world unit once, gathers what is enabled into one list sorted back to front, and
 * sends each item to DrawSprite or DrawText. Both build a Quad in screen pixels for the painter: a
 * sprite's picture comes from the texture cache, which is told the part on the screen, and a
 * text's from the text renderer.
 */
#include "platform/backend/render/WorldLayer.h"

#include "platform/backend/render/FrameRecorder.h"
#include "platform/backend/render/TextRenderer.h"
#include "platform/backend/render/TextureCache.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/DrawOrder.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace hog {
namespace {

// Exactly one of the two pointers is set. They are borrowed from the engine's objects, so a list
// serves a single Draw.
struct WorldItem {
    DrawOrder Order;
    const SpriteRenderer* Sprite = nullptr;
    const WorldText* Text = nullptr;
};

std::vector<WorldItem> ItemsBackToFront(const Engine& engine) {
    std::vector<WorldItem> items;
    for (SpriteRenderer* renderer : engine.FindObjectsOfType<SpriteRenderer>())
        if (renderer->Enabled() && renderer->GetSprite())
            items.push_back({DrawOrder::Of(renderer->GetGameObject(), renderer->SortingOrder()), renderer, nullptr});
    for (WorldText* text : engine.FindObjectsOfType<WorldText>())
        if (text->Enabled() && !text->GetText().empty())
            items.push_back({DrawOrder::Of(text->GetGameObject(), text->SortingOrder()), nullptr, text});
    // The swapped arguments put the lowest item first. The sort is stable, so items of equal order
    // stay as gathered, sprites before texts.
    std::stable_sort(items.begin(), items.end(),
                     [](const WorldItem& a, const WorldItem& b) { return DrawOrder::IsAbove(b.Order, a.Order); });
    return items;
}

Vector2 ScreenPoint(const Camera& camera, Vector2 world) { return camera.WorldToScreenPoint(Vector3(world)).XY(); }

// The fraction is added on every side, so 0.5 doubles the width and height about the same centre.
Rect Grown(Rect area, float fraction) {
    float x = area.width * fraction, y = area.height * fraction;
    return {area.x - x, area.y - y, area.width + 2 * x, area.height + 2 * y};
}

// The part of the quad's picture that may lie in the screen rectangle, as fractions from
// the picture's top left; none when it surely lies outside. A turned quad gets the
// picture's rectangle about the area's corners, which holds all of it that is inside.
std::optional<PicturePart> PartIn(const Quad& quad, Rect area) {
    // Starting from the far ends loses nothing, as the result is clamped to 0 to 1 anyway.
    float left = 1, right = 0, top = 1, bottom = 0;
    for (Vector2 corner : {Vector2{area.x, area.y}, Vector2{area.xMax(), area.y}, Vector2{area.x, area.yMax()},
                           Vector2{area.xMax(), area.yMax()}}) {
        // Turning the corner back by the quad's rotation puts it in the picture's own upright
        // frame.
        Vector2 local = (corner - quad.Center).Rotated(-quad.Rotation);
        // Screen y grows upwards while v grows down from the picture's top, hence the opposite
        // signs. The quad's sides must be above zero here, which DrawSprite checks before calling.
        float u = local.x / quad.Size.x + 0.5f, v = 0.5f - local.y / quad.Size.y;
        left = std::min(left, u), right = std::max(right, u);
        top = std::min(top, v), bottom = std::max(bottom, v);
    }
    PicturePart part{std::max(left, 0.0f), std::max(top, 0.0f), std::min(right, 1.0f), std::min(bottom, 1.0f)};
    // Written as a negation so that a NaN counts as outside too.
    if (!(part.Left < part.Right && part.Top < part.Bottom)) return std::nullopt;
    // The part so far is as seen on the screen; a flip swaps it to the picture's own side. With a
    // horizontal flip, the left quarter seen, 0 to 0.25, is 0.75 to 1 of the file.
    if (quad.Flip & SDL_FLIP_HORIZONTAL) part = {1 - part.Right, part.Top, 1 - part.Left, part.Bottom};
    if (quad.Flip & SDL_FLIP_VERTICAL) part = {part.Left, 1 - part.Bottom, part.Right, 1 - part.Top};
    return part;
}

} // namespace

WorldLayer::WorldLayer(FrameRecorder& painter_, TextureCache& textures_, TextRenderer& texts_)
    : painter(painter_),
      textures(textures_),
      texts(texts_) {}

void WorldLayer::Draw(const Engine& engine, const Camera& camera) {
    Rect viewport = camera.PixelRect();
    if (!painter.SetClip(viewport)) return;
    painter.Fill(viewport, camera.BackgroundColor());
    float pixelsPerUnit = ScreenPoint(camera, {1, 0}).x - ScreenPoint(camera, {0, 0}).x;
    if (!(pixelsPerUnit > 0)) return;
    float closest = camera.ClosestOrthographicSize();
    // How much larger the closest zoom would draw things than now: at size 10 with a closest of 4
    // it is 2.5, so a sprite 200 pixels wide may be rasterised for up to 500. Without a closer
    // zoom it is 1.
    float zoomRoom = closest > 0 && closest < camera.OrthographicSize() ? camera.OrthographicSize() / closest : 1;
    for (const WorldItem& item : ItemsBackToFront(engine)) {
        if (item.Sprite) DrawSprite(*item.Sprite, camera, viewport, pixelsPerUnit, zoomRoom);
        if (item.Text) DrawText(*item.Text, camera, pixelsPerUnit);
    }
}

void WorldLayer::DrawSprite(const SpriteRenderer& renderer, const Camera& camera, Rect viewport, float pixelsPerUnit,
                            float zoomRoom) {
    const Sprite& sprite = *renderer.GetSprite();
    const Transform& transform = renderer.GetTransform();
    Bounds local = renderer.LocalBounds();
    Vector3 scale = transform.LossyScale();
    Quad quad;
    quad.Center = ScreenPoint(camera, transform.LocalToWorld().TransformPoint(local.center.XY()));
    // The sizes drop the sign of the scale, which goes into the flip below instead.
    quad.Size = {std::abs(local.size.x * scale.x) * pixelsPerUnit, std::abs(local.size.y * scale.y) * pixelsPerUnit};
    quad.Rotation = transform.Rotation();
    // A negative scale mirrors the picture as a flip does; both cancel out.
    bool mirrorX = renderer.FlipX() != (scale.x < 0);
    bool mirrorY = renderer.FlipY() != (scale.y < 0);
    quad.Flip = static_cast<SDL_RendererFlip>((mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0));
    quad.Tint = renderer.GetColor();
    if (sprite.ContentPath().empty()) return painter.Draw(quad);
    // A sprite beyond half a view of the screen is neither drawn nor kept rasterised; one
    // nearer is, so that a pan finds it ready.
    if (!(quad.Size.x > 0 && quad.Size.y > 0) || !PartIn(quad, Grown(viewport, 0.5f))) return;
    // A sprite only in the margin has no part on the screen. It passes an empty part, because a
    // default PicturePart would mean the whole picture.
    std::optional<PicturePart> shown = PartIn(quad, viewport);
    const TextureCache::Texture* texture =
        textures.Get(sprite, quad.Size, quad.Size * zoomRoom, shown.value_or(PicturePart{0, 0, 0, 0}));
    if (!texture || texture->Pieces.empty()) return;
    quad.Pieces = texture->Pieces;
    // Its tiles may be a part of it alone.
    quad.Source = SDL_Rect{0, 0, texture->Width, texture->Height};
    painter.Draw(quad);
}

void WorldLayer::DrawText(const WorldText& text, const Camera& camera, float pixelsPerUnit) {
    const Transform& transform = text.GetTransform();
    // The font size follows the vertical scale alone, so text is laid out at the size it is drawn
    // and not stretched sideways.
    float fontPixels = text.FontSize() * std::abs(transform.LossyScale().y) * pixelsPerUnit;
    Vector2 align = AlignmentFraction(text.GetAlignment());
    const TextRenderer::Block* block = texts.Get(text.GetText(), fontPixels, 0, align.x);
    if (!block) return;
    // The alignment point of the block sits at the object; the block turns about it.
    Vector2 anchor = ScreenPoint(camera, transform.Position().XY());
    // From the alignment point to the block's centre, before turning: a fraction of 0.5 gives no
    // offset, while 0 across a block 200 wide puts the centre 100 pixels to the right.
    Vector2 toCenter{(0.5f - align.x) * block->Width, (0.5f - align.y) * block->Height};
    Quad quad;
    quad.Texture = block->Handle;
    quad.Center = anchor + toCenter.Rotated(transform.Rotation());
    quad.Size = {block->Width, block->Height};
    quad.Rotation = transform.Rotation();
    quad.Tint = text.GetColor();
    painter.Draw(quad);
}

} // namespace hog
