/*
 * Writes a random number into an animator's float parameter when the component starts, addressing
 * the parameter by a hash that is computed once and kept in the engine's statics.
 */
#include "game/tools/AnimatorRandomCycleOffset.h"

#include "game/tools/SameObjectReference.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/math/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"

#include <optional>

namespace hog {

HOG_REGISTER_COMPONENT(AnimatorRandomCycleOffset)

namespace {

struct OffsetHashState {
    // An optional, because a hash may be any int, 0 included, so no plain number could stand for
    // "not computed yet".
    std::optional<int> hash;
};

} // namespace

int AnimatorRandomCycleOffset::OFFSET_HASH() {
    auto& state = Engine::Current().Statics<OffsetHashState>();
    if (!state.hash) state.hash = Animator::StringToHash("Offset");
    return *state.hash;
}

bool AnimatorRandomCycleOffset::FillEmptyReferences() { return FillFromSameObject(animator, GetGameObject()); }

void AnimatorRandomCycleOffset::OnStart() {
    // Without an animator the component does nothing but warn.
    if (Animator* target = animator.Get())
        target->SetFloat(OFFSET_HASH(), Random::Value());
    else
        Log::Warning("AnimatorRandomCycleOffset: no animator", this);
}

void AnimatorRandomCycleOffset::VisitFields(FieldVisitor& visitor) { visitor.Field("animator", animator); }

} // namespace hog
