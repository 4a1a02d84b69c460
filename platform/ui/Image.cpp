/*
 * Works out which part of an image's rectangle is drawn and which part of the sprite appears
 * there. DrawRegion starts from the whole local rectangle, shrinks it to the sprite's proportions
 * if asked, then cuts it by the fill amount.
 */
#include "platform/ui/Image.h"

#include "platform/render/Sprite.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace hog {

HOG_REGISTER_COMPONENT(Image)

void Image::SetFillAmount(float value) { fillAmount = std::clamp(value, 0.0f, 1.0f); }

namespace {

// The largest rectangle of the sprite's proportions inside `area`, the free space
// shared out as the pivot says.
Rect FitAspect(Rect area, Vector2 pixelSize, Vector2 pivot) {
    // Also keeps the divisions below from dividing by zero.
    if (pixelSize.x <= 0 || pixelSize.y <= 0 || area.width <= 0 || area.height <= 0) return area;
    float spriteAspect = pixelSize.x / pixelSize.y;
    // The area is too wide, so height decides. A square sprite in a 200 by 100 area gets width
    // 100, and a pivot of 0.5 moves it right by 50.
    if (area.width / area.height > spriteAspect) {
        float width = area.height * spriteAspect;
        area.x += (area.width - width) * pivot.x;
        area.width = width;
    } else {
        float height = area.width / spriteAspect;
        area.y += (area.height - height) * pivot.y;
        area.height = height;
    }
    return area;
}

} // namespace

Image::Region Image::DrawRegion() const {
    RectTransform* rect = GetRectTransform();
    Region region{rect ? rect->LocalRect() : Rect{}};
    // Fitted before filling, so the fill amount is a fraction of the visible picture, not of the
    // whole rectangle.
    if (preserveAspect && sprite && rect) region.Local = FitAspect(region.Local, sprite->PixelSize(), rect->Pivot());
    if (type == ImageType::Filled) {
        if (fillMethod == FillMethod::Horizontal) {
            // Both rectangles are cut alike, so the picture is uncovered rather than squeezed.
            region.Local.width *= fillAmount;
            region.Uv.width = fillAmount;
        } else {
            region.Local.height *= fillAmount;
            region.Uv.height = fillAmount;
        }
    }
    return region;
}

void Image::VisitFields(FieldVisitor& visitor) {
    Graphic::VisitFields(visitor);
    visitor.Field("sprite", sprite);
    visitor.Field("type", type);
    visitor.Field("fillMethod", fillMethod);
    visitor.Field("fillAmount", fillAmount);
    visitor.Field("preserveAspect", preserveAspect);
    // The visitor gets the field itself, bypassing the setter's clamp.
    fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
}

} // namespace hog
