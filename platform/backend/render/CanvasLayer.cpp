/*
 * Turns the screen's UI graphics into quads for the frame recorder. Draw walks them in draw order,
 * sets each one's clip first, then sends images and texts down separate paths that both end in a
 * single quad placed by the graphic's rectangle transform. Image textures come from the cache, and
 * text blocks from the text renderer.
 */
#include "platform/backend/render/CanvasLayer.h"

#include "platform/backend/render/FrameRecorder.h"
#include "platform/backend/render/TextRenderer.h"
#include "platform/backend/render/TextureCache.h"
#include "platform/core/ComponentCast.h"
#include "platform/render/Sprite.h"
#include "platform/ui/CanvasDrawOrder.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace hog {
namespace {

// The part of a texture that fractions of a picture (origin bottom left) name.
SDL_Rect SourceRect(const Rect& uv, const TextureCache::Texture& texture) {
    auto at = [](float fraction, int pixels) {
        return static_cast<int>(std::lround(fraction * static_cast<float>(pixels)));
    };
    // Edges are rounded, not sizes, so regions sharing an edge meet without a gap. The y axis is
    // flipped: for y 0 and height 0.25 of a texture 200 high, top is 150 and bottom 200.
    int left = at(uv.x, texture.Width), right = at(uv.xMax(), texture.Width);
    int top = at(1 - uv.yMax(), texture.Height), bottom = at(1 - uv.y, texture.Height);
    return {left, top, right - left, bottom - top};
}

} // namespace

CanvasLayer::CanvasLayer(FrameRecorder& painter_, TextureCache& textures_, TextRenderer& texts_)
    : painter(painter_),
      textures(textures_),
      texts(texts_) {}

void CanvasLayer::Draw() {
    for (const DrawnGraphic& drawn : ScreenGraphicsInDrawOrder()) {
        if (!painter.SetClip(drawn.Clip)) continue;
        if (auto* image = ComponentCast<const Image>(drawn.Element))
            DrawImage(*image);
        else if (auto* text = ComponentCast<const Text>(drawn.Element))
            DrawText(*text);
    }
    painter.SetClip(std::nullopt);
}

void CanvasLayer::DrawImage(const Image& image) {
    const RectTransform& rect = *image.GetRectTransform();
    Image::Region region = image.DrawRegion();
    Vector3 scale = rect.LossyScale();
    Quad quad;
    quad.Center = rect.LocalToWorld().TransformPoint(region.Local.Center());
    // A mirrored object has a negative scale; the size must stay positive or the check below would
    // drop it.
    quad.Size = {std::abs(region.Local.width * scale.x), std::abs(region.Local.height * scale.y)};
    quad.Rotation = rect.Rotation();
    quad.Tint = image.DrawColor();
    // Written as a negation so that a NaN size is rejected as well.
    if (!(quad.Size.x > 0 && quad.Size.y > 0)) return;
    if (const Sprite* sprite = image.GetSprite().get()) {
        // The whole picture's drawn size decides an SVG's raster, whatever part is shown.
        Vector2 whole{quad.Size.x / region.Uv.width, quad.Size.y / region.Uv.height};
        if (const TextureCache::Texture* texture = textures.Get(*sprite, whole)) {
            quad.Pieces = texture->Pieces;
            quad.Source = SourceRect(region.Uv, *texture);
            // Rounding can leave a very thin region without a single source pixel.
            if (quad.Source->w <= 0 || quad.Source->h <= 0) return;
        } else if (!sprite->ContentPath().empty()) {
            // A sprite that names content but has no texture draws nothing; one without a path
            // goes on as a plain tinted rectangle.
            return;
        }
    }
    painter.Draw(quad);
}

void CanvasLayer::DrawText(const Text& text) {
    const RectTransform& rect = *text.GetRectTransform();
    Rect local = rect.LocalRect();
    Vector3 scale = rect.LossyScale();
    float scaleX = std::abs(scale.x), scaleY = std::abs(scale.y);
    if (!(scaleX > 0 && scaleY > 0)) return;
    Vector2 align = AlignmentFraction(text.GetAlignment());
    const TextRenderer::Block* block =
        texts.Get(text.GetText(), text.ShownFontSize() * scaleY, local.width * scaleX, align.x);
    if (!block) return;
    // The block's place in the rectangle, in the rectangle's own units.
    Vector2 size{block->Width / scaleX, block->Height / scaleY};
    // With a width of 100, a block 40 wide and an alignment of 0.5, the block starts 30 in from
    // the left.
    Vector2 lower{local.x + align.x * (local.width - size.x), local.y + align.y * (local.height - size.y)};
    // Text too tall for its rectangle sits on the bottom edge, so its last lines stay in place and
    // the excess rises past the top.
    if (text.FollowsEnd() && size.y > local.height) lower.y = local.y;
    Quad quad;
    quad.Texture = block->Handle;
    quad.Center = rect.LocalToWorld().TransformPoint(lower + size / 2);
    quad.Size = {block->Width, block->Height};
    quad.Rotation = rect.Rotation();
    quad.Tint = text.DrawColor();
    painter.Draw(quad);
}

} // namespace hog
