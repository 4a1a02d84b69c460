#include "game/search/HidingSpot.h"

#include "platform/render/Sprite.h"
#include "platform/scene/FieldVisitor.h"

#include <cstdint>

namespace hog {
namespace {

// FNV-1a over the guid and the level number: the same on every platform and every run,
// which std::hash does not promise, so a resumed level shows what it showed before.
uint32_t Mix(std::string_view guid, int level) {
    uint32_t hash = 2166136261u;
    auto add = [&hash](uint8_t byte) {
        hash ^= byte;
        hash *= 16777619u;
    };
    for (char c : guid) add(static_cast<uint8_t>(c));
    auto number = static_cast<uint32_t>(level);
    for (int shift = 0; shift < 32; shift += 8) add(static_cast<uint8_t>(number >> shift));
    return hash;
}

} // namespace

void SpotCover::VisitFields(FieldVisitor& visitor) {
    visitor.Field("sprite", sprite);
    visitor.Field("position", position);
    visitor.Field("rotation", rotation);
    visitor.Field("scale", scale);
    visitor.Field("sortingOrder", sortingOrder);
}

void HidingSpot::VisitFields(FieldVisitor& visitor) {
    visitor.Field("position", position);
    visitor.Field("rotation", rotation);
    visitor.Field("scale", scale);
    visitor.Field("sortingOrder", sortingOrder);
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
