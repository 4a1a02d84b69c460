/*
 * Passes the point query on to the running engine's PhysicsWorld.
 */
#include "platform/physics/Physics2D.h"

#include "platform/physics/PhysicsWorld.h"

namespace hog {

Collider2D* Physics2D::OverlapPoint(Vector2 worldPoint) { return PhysicsWorld::Current().OverlapPoint(worldPoint); }

} // namespace hog
