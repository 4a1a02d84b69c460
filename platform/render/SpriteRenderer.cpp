/*
 * Works out the box a sprite fills, first in its object's space and then in the world. WorldBounds
 * builds on LocalBounds, so flips are applied before the object's transform.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"

#include <cmath>

namespace hog {

HOG_REGISTER_COMPONENT(SpriteRenderer)

Bounds SpriteRenderer::LocalBounds() const {
    if (!sprite) return {};
    Bounds local = sprite->LocalBounds();
    // The pivot is the origin, so mirroring about it negates the centre and leaves the size alone.
    if (flipX) local.center.x = -local.center.x;
    if (flipY) local.center.y = -local.center.y;
    return local;
}

Bounds SpriteRenderer::WorldBounds() const {
    Bounds local = LocalBounds();
    Affine2 world = GetTransform().LocalToWorld();
    Vector2 half = local.Extents().XY();
    Vector2 center = world.TransformPoint(local.center.XY());
    // The box around a transformed rectangle: each world axis takes the sum of the
    // absolute projections of the two half-axes.
    Vector2 axisX = world.AxisX * half.x;
    // Turned by 90 degrees, half-sizes 1 and 0.5 give axes (0, 1) and (-0.5, 0), so the extents
    // are 0.5 by 1.
    Vector2 axisY = world.AxisY * half.y;
    Vector2 extents{std::abs(axisX.x) + std::abs(axisY.x), std::abs(axisX.y) + std::abs(axisY.y)};
    float z = GetTransform().WorldZ();
    return {{center.x, center.y, z}, {extents.x * 2, extents.y * 2, 0}};
}

void SpriteRenderer::VisitFields(FieldVisitor& visitor) {
    visitor.Field("sprite", sprite);
    visitor.Field("color", color);
    visitor.Field("sortingOrder", sortingOrder);
    visitor.Field("flipX", flipX);
    visitor.Field("flipY", flipY);
}

} // namespace hog
