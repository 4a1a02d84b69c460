#include "game/search/HidingSpot.h"

#include "platform/core/Transform.h"
#include "platform/math/Fnv1a.h"
#include "platform/render/Sprite.h"
#include "platform/scene/FieldVisitor.h"

#include <cstdint>

namespace hog {
namespace {

// Over the guid and the level number, so a resumed level shows what it showed before.
uint32_t Mix(std::string_view guid, int level) {
    const auto number = static_cast<uint32_t>(level);
    const char bytes[] = {static_cast<char>(number), static_cast<char>(number >> 8), static_cast<char>(number >> 16),
                          static_cast<char>(number >> 24)};
    return Fnv1a(std::string_view(bytes, sizeof bytes), Fnv1a(guid));
}

} // namespace

SpotPlacement SpotPlacement::Of(const Transform& transform) {
    return {transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale()};
}

void SpotPlacement::Place(Transform& transform) const {
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(rotation);
    transform.SetLocalScale(scale);
}

void SpotPlacement::VisitFields(FieldVisitor& visitor) {
    visitor.Field("position", position);
    visitor.Field("rotation", rotation);
    visitor.Field("scale", scale);
    visitor.Field("sortingOrder", sortingOrder);
}

void SpotCover::VisitFields(FieldVisitor& visitor) {
    visitor.Field("sprite", sprite);
    SpotPlacement::VisitFields(visitor);
}

void HidingSpot::VisitFields(FieldVisitor& visitor) {
    SpotPlacement::VisitFields(visitor);
    visitor.Field("paths", paths);
    visitor.Field("cover", cover);
}

size_t ChooseSpot(int level, int roundLength, std::string_view guid, size_t spotCount) {
    if (spotCount < 2 || roundLength <= 0 || level < roundLength) return 0;
    // Each round steps on from the round before by 1 to spotCount - 1 spots, so it never
    // shows the spot the player found the object in last time.
    // Counted up to the level itself without passing it, so the largest level cannot overflow.
    size_t spot = 0;
    for (int visit = level % roundLength + roundLength;; visit += roundLength) {
        spot = (spot + 1 + Mix(guid, visit) % (spotCount - 1)) % spotCount;
        if (visit > level - roundLength) return spot;
    }
}

} // namespace hog
