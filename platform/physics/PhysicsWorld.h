#pragma once

#include "platform/math/Affine2.h"
#include "platform/physics/PointQueryIndex.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace hog {

class Collider2D;
class Transform;

// The enabled colliders of one engine run and the grid that finds them by point.
//
// Nothing tells a collider that its object moved, so every query first looks over each
// collider's chain of local placements up to its root and, where one of them or the
// shape changed, measures the collider again and moves its box in the grid. Comparing
// the locals needs no trigonometry and is cheap next to testing every shape exactly,
// and it keeps a query right straight after any move, even one made earlier in the
// same frame.
class PhysicsWorld {
public:
    PhysicsWorld();

    // The running engine's world.
    static PhysicsWorld& Current();

    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    size_t ColliderCount() const { return ids.size(); }

    // The collider drawn on top that contains the point (DrawOrder's rule), or null.
    Collider2D* OverlapPoint(Vector2 worldPoint);

private:
    // One transform's own values, as last measured.
    struct Placement {
        const Transform* Of = nullptr;
        Vector3 Position;
        float Rotation = 0;
        Vector3 Scale;
    };

    struct Slot {
        Collider2D* Collider = nullptr;
        // The collider's transform first, then each parent up to the root.
        std::vector<Placement> Chain;
        Affine2 World;
        uint64_t ShapeVersion = 0;
    };

    void Refresh();
    static bool Unchanged(const Slot& slot);
    static Rect Measure(Slot& slot);

    PointQueryIndex index;
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    std::unordered_map<const Collider2D*, uint32_t> ids;
    std::vector<uint32_t> candidates;
};

} // namespace hog
