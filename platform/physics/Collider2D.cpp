/*
 * Answers questions about one collider by passing its shape and the object's current world
 * transform to the shape functions, without the measurements PhysicsWorld keeps. Enabling and
 * disabling add it to and take it from the current engine's world.
 */
#include "platform/physics/Collider2D.h"

#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"

namespace hog {

Vector2 Collider2D::Offset() const {
    return std::visit([](const auto& concrete) { return concrete.Offset; }, shape);
}

void Collider2D::SetOffset(Vector2 value) {
    // PhysicsWorld compares this count, not the shape, so a write without it would leave the old
    // box in the grid.
    ++shapeVersion;
    std::visit([value](auto& concrete) { concrete.Offset = value; }, shape);
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    return ContainsPoint(shape, GetTransform().LocalToWorld(), worldPoint);
}

hog::Bounds Collider2D::Bounds() const {
    Rect box = WorldBounds(shape, GetTransform().LocalToWorld());
    Vector2 center = box.Center();
    return {{center.x, center.y, GetTransform().WorldZ()}, {box.width, box.height, 0}};
}

void Collider2D::OnEnable() { PhysicsWorld::Current().Add(*this); }

void Collider2D::OnDisable() { PhysicsWorld::Current().Remove(*this); }

} // namespace hog
