/*
 * Finds the topmost collider under a point. Each collider added gets a slot whose number is also
 * its id in the grid; a query re-measures the slots that changed, takes candidates from the grid,
 * tests their exact shapes and compares draw orders. Slots hold plain pointers that every query
 * follows, so a collider must be removed before it is destroyed.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/DrawOrder.h"

#include <cassert>
#include <optional>

namespace hog {
namespace {

// About the size of a hidden object at the usual hundred pixels per unit.
constexpr float CellSize = 2;

} // namespace

PhysicsWorld::PhysicsWorld() : index(CellSize) {}

PhysicsWorld& PhysicsWorld::Current() { return Engine::Current().Statics<PhysicsWorld>(); }

void PhysicsWorld::Add(Collider2D& collider) {
    if (ids.contains(&collider)) return;
    uint32_t id = static_cast<uint32_t>(slots.size());
    if (!freeSlots.empty()) {
        id = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slots.emplace_back();
    }
    // Set before Measure runs, which reads the shape and transform through this pointer.
    slots[id].Collider = &collider;
    ids[&collider] = id;
    index.Insert(id, Measure(slots[id]));
}

void PhysicsWorld::Remove(Collider2D& collider) {
    auto found = ids.find(&collider);
    if (found == ids.end()) return;
    uint32_t id = found->second;
    ids.erase(found);
    index.Remove(id);
    // Emptied rather than erased, because the other ids are positions in this vector. The null
    // collider makes Refresh pass over the slot until Add hands the number out again.
    slots[id] = Slot{};
    freeSlots.push_back(id);
}

// Needs a slot that Measure has filled, so that the chain holds at least the collider's own
// transform.
bool PhysicsWorld::Unchanged(const Slot& slot) {
    if (slot.ShapeVersion != slot.Collider->ShapeVersion()) return false;
    // Equal locals all the way up compose to the same world transform. Past the collider's
    // own transform, which never changes, cached pointers are only compared, never
    // followed: the walk follows the live hierarchy.
    const Transform* live = slot.Chain.front().Of;
    for (const Placement& cached : slot.Chain) {
        // The pointers are compared first: if the chain has become shorter, live is null here and
        // must not be read.
        if (live != cached.Of || live->LocalPosition() != cached.Position || live->LocalRotation() != cached.Rotation ||
            live->LocalScale() != cached.Scale)
            return false;
        live = live->Parent();
    }
    // A parent left over means the former root now sits under another object.
    return live == nullptr;
}

Rect PhysicsWorld::Measure(Slot& slot) {
    slot.Chain.clear();
    for (const Transform* t = &slot.Collider->GetTransform(); t; t = t->Parent())
        slot.Chain.push_back({t, t->LocalPosition(), t->LocalRotation(), t->LocalScale()});
    slot.World = slot.Collider->GetTransform().LocalToWorld();
    slot.ShapeVersion = slot.Collider->ShapeVersion();
    return WorldBounds(slot.Collider->GetShape(), slot.World);
}

void PhysicsWorld::Refresh() {
    for (uint32_t id = 0; id < slots.size(); ++id) {
        Slot& slot = slots[id];
        if (slot.Collider && !Unchanged(slot)) index.Update(id, Measure(slot));
    }
}

Collider2D* PhysicsWorld::OverlapPoint(Vector2 worldPoint) {
    Refresh();
    index.Query(worldPoint, candidates);
    Collider2D* top = nullptr;
    std::optional<DrawOrder> topOrder;
    for (uint32_t id : candidates) {
        const Slot& slot = slots[id];
        assert(slot.Collider && "the grid holds an id without a collider");
        // The grid compares boxes only, so a point in the corner of a circle's box gets this far
        // and is dropped here.
        if (!ContainsPoint(slot.Collider->GetShape(), slot.World, worldPoint)) continue;
        DrawOrder order = DrawOrder::Of(slot.Collider->GetGameObject());
        if (!top || DrawOrder::IsAbove(order, *topOrder)) {
            top = slot.Collider;
            topOrder = std::move(order);
        }
    }
    return top;
}

} // namespace hog
