#pragma once

#include "platform/math/Vector.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace hog {

class FieldVisitor;
class Sprite;
class Transform;

// Where a picture stands in its parent's space and where it sorts among the others: what a
// spot and its cover both hold.
struct SpotPlacement {
    Vector3 position;
    float rotation = 0;
    Vector3 scale{1, 1, 1};
    int sortingOrder = 0;

    // The transform's place; the sorting order is the caller's to read.
    static SpotPlacement Of(const Transform& transform);
    // Moves the transform there; the sorting order is the caller's to set.
    void Place(Transform& transform) const;
    void VisitFields(FieldVisitor& visitor);
};

// The decoration that covers a hidden object in one of its spots, shown only while the
// object takes that spot. Placed like the object, in its parent's space.
struct SpotCover : SpotPlacement {
    std::shared_ptr<Sprite> sprite;

    void VisitFields(FieldVisitor& visitor);
};

// Another place where a hidden object may hide: its transform, sorting order and tap
// outline there. The object's own authored values are its spot 0.
struct HidingSpot : SpotPlacement {
    std::vector<std::vector<Vector2>> paths;
    std::optional<SpotCover> cover;

    void VisitFields(FieldVisitor& visitor);
};

// Which of an object's `spotCount` spots level `level` shows, for a play order of
// `roundLength` levels: spot 0 throughout the first round, then, each time the place comes
// round again, another spot than the round before, drawn from the level number and the
// object's guid so that objects do not move in step. Always the same for the same level.
size_t ChooseSpot(int level, int roundLength, std::string_view guid, size_t spotCount);

} // namespace hog
