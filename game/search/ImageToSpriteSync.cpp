/*
 * Copies a scene sprite's picture, screen position and screen size onto a UI image, once per Sync
 * call. If the target, rectangle, image or camera is missing, the UI image is left as it was.
 */
#include "game/search/ImageToSpriteSync.h"

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace hog {

HOG_REGISTER_COMPONENT(ImageToSpriteSync)

void ImageToSpriteSync::Sync() {
    SpriteRenderer* target = Target.Get();
    RectTransform* rect = selfRect.Get();
    Image* image = selfRenderer.Get();
    Camera* camera = Camera::Main();
    if (!target || !rect || !image || !camera) return;
    image->SetSprite(target->GetSprite());
    // A target without a sprite clears the picture but leaves the rectangle alone.
    if (!target->GetSprite()) return;

    Vector3 scale = target->GetTransform().LossyScale();
    Vector3 half = target->GetSprite()->LocalBounds().Extents();
    Vector2 e{half.x * scale.x, half.y * scale.y};
    // The corners are placed around the world origin, not around the sprite. Only their distance
    // matters, and under an orthographic camera it is the same everywhere: corners at x 300 and
    // 500 give a width of 200.
    Vector3 corner1 = camera->WorldToScreenPoint({-e.x, e.y, 0});
    Vector3 corner2 = camera->WorldToScreenPoint({e.x, -e.y, 0});
    Vector2 size{std::abs(corner1.x - corner2.x), std::abs(corner1.y - corner2.y)};

    Vector3 screen = camera->WorldToScreenPoint(target->GetTransform().Position());
    // Drops the camera depth so that it cannot enter the parent's conversion.
    screen.z = 0;
    Transform* parent = rect->Parent();
    Vector3 local = parent ? parent->InverseTransformPoint(screen) : screen;
    rect->SetAnchoredPosition({local.x, local.y});
    // The size is in screen pixels; a scaled canvas counts in its own, larger or smaller, units.
    Vector3 units = parent ? parent->LossyScale() : Vector3::One();
    // 200 pixels under a parent scaled by 2 become 100 units. The absolute value keeps sizes
    // positive under a mirrored parent; the scale must not be zero.
    rect->SetSize({size.x / std::abs(units.x), size.y / std::abs(units.y)});
}

void ImageToSpriteSync::VisitFields(FieldVisitor& visitor) {
    visitor.Field("Target", Target);
    visitor.Field("SelfRect", selfRect);
    visitor.Field("SelfRenderer", selfRenderer);
}

} // namespace hog
