/*
 * On creation, picks one clip from the list at random, makes it the player's default, and starts
 * playback from a random point. A missing player, an empty list or an empty chosen entry ends the
 * set-up with a warning, before the player is touched.
 */
#include "game/tools/AnimationRandomer.h"

#include "game/tools/SameObjectReference.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/math/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"

namespace hog {

HOG_REGISTER_COMPONENT(AnimationRandomer)

bool AnimationRandomer::FillEmptyReferences() { return FillFromSameObject(target, GetGameObject()); }

void AnimationRandomer::OnCreate() {
    ClipPlayer* player = target.Get();
    if (!player || clips.empty()) {
        Log::Warning("AnimationRandomer: needs a clip player and at least one clip", this);
        return;
    }
    // The list's size is the excluded upper bound: with three clips the index is 0, 1 or 2.
    const std::shared_ptr<AnimationClip>& chosen =
        clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
    if (!chosen) {
        Log::Warning("AnimationRandomer: an empty entry of the clip list was chosen", this);
        return;
    }
    player->SetDefaultClip(chosen);
    player->AddClip(chosen, chosen->Name());
    // Runs after AddClip so that the chosen clip's state is among those moved, and before Play so
    // that playback begins at the random point.
    for (ClipState& state : player->States()) state.SetNormalizedTime(Random::Value());
    player->Play();
}

void AnimationRandomer::VisitFields(FieldVisitor& visitor) {
    visitor.Field("target", target);
    visitor.Field("clips", clips);
}

} // namespace hog
