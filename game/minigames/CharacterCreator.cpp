/*
 * Dresses a character by drawing a random sprite for each body part and setting it on that part's
 * renderer. SetSprites makes the draws and Dress applies them, passing over a missing renderer or
 * an index outside the list.
 */
#include "game/minigames/CharacterCreator.h"

#include "platform/core/Log.h"
#include "platform/math/Random.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"

namespace hog {

HOG_REGISTER_COMPONENT(CharacterCreator)

namespace {

using SpriteList = std::vector<std::shared_ptr<Sprite>>;

int RandomIndex(const SpriteList& list) { return Random::Range(0, static_cast<int>(list.size())); }

void Dress(const Handle<SpriteRenderer>& part, const SpriteList& list, int index) {
    if (SpriteRenderer* renderer = part.Get(); renderer && index >= 0 && index < static_cast<int>(list.size()))
        renderer->SetSprite(list[static_cast<size_t>(index)]);
}

} // namespace

void CharacterCreator::SetSprites() {
    // Legs are not required here: a character without a legs list is still dressed, and its legs
    // renderer keeps its sprite.
    if (heads.empty() || torso.empty() || hands.empty()) {
        Log::Warning("CharacterCreator: needs heads, torsos and hands to choose from", this);
        return;
    }
    // One draw serves both hands so that they match, and it comes first because a child's torso
    // reuses it. With 3 torsos, hand 2 gives a child torso 2, while hand 4 has no counterpart and
    // the torso is drawn at random.
    int handIndex = RandomIndex(hands);
    if (!legs.empty()) Dress(legsSprite, legs, RandomIndex(legs));
    Dress(headSprite, heads, RandomIndex(heads));
    // A child template lists its torsos and hands in matching sets.
    int torsoIndex = isChild && handIndex < static_cast<int>(torso.size()) ? handIndex : RandomIndex(torso);
    Dress(torsoSprite, torso, torsoIndex);
    Dress(handLeftSprite, hands, handIndex);
    Dress(handRightSprite, hands, handIndex);
}

void CharacterCreator::VisitFields(FieldVisitor& visitor) {
    visitor.Field("heads", heads);
    visitor.Field("torso", torso);
    visitor.Field("legs", legs);
    visitor.Field("hands", hands);
    visitor.Field("headSprite", headSprite);
    visitor.Field("torsoSprite", torsoSprite);
    visitor.Field("legsSprite", legsSprite);
    visitor.Field("handLeftSprite", handLeftSprite);
    visitor.Field("handRightSprite", handRightSprite);
    visitor.Field("isChild", isChild);
}

} // namespace hog
