/*
 * Computes the opacity and input permissions that canvas groups give an object, either one level
 * at a time from a known parent state or by walking up the ancestors. Both ways fold an object's
 * enabled groups through CombineOwn, so they agree.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"

#include <algorithm>

namespace hog {

HOG_REGISTER_COMPONENT(CanvasGroup)

void CanvasGroup::SetAlpha(float value) { alpha = std::clamp(value, 0.0f, 1.0f); }

namespace {
GroupState Combine(GroupState a, GroupState b) {
    return {a.Alpha * b.Alpha, a.Interactable && b.Interactable, a.BlocksRaycasts && b.BlocksRaycasts};
}
} // namespace

bool CanvasGroup::CombineOwn(const GameObject& object, GroupState& own) {
    bool ignoresParents = false;
    for (CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (!group->Enabled()) continue;
        own = Combine(own, GroupState{group->alpha, group->interactable, group->blocksRaycasts});
        // One such group is enough for the whole object. Its other enabled groups still combine;
        // only those of the ancestors are left out.
        ignoresParents = ignoresParents || group->ignoreParentGroups;
    }
    return ignoresParents;
}

GroupState CanvasGroup::Below(const GameObject& object, GroupState parents) {
    GroupState own;
    // An own alpha of 0.5 under parents at 0.5 gives 0.25, or stays 0.5 when the parents are
    // ignored.
    return CombineOwn(object, own) ? own : Combine(parents, own);
}

GroupState CanvasGroup::Resolve(const GameObject& object) {
    // Groups combine by product and conjunction, so walking up gives the same result as
    // walking down; a group that ignores its parents ends the walk.
    GroupState state;
    for (const GameObject* o = &object; o; o = o->Parent())
        if (CombineOwn(*o, state)) break;
    return state;
}

void CanvasGroup::VisitFields(FieldVisitor& visitor) {
    visitor.Field("alpha", alpha);
    visitor.Field("interactable", interactable);
    visitor.Field("blocksRaycasts", blocksRaycasts);
    visitor.Field("ignoreParentGroups", ignoreParentGroups);
    // The visitor may write alpha directly, past the clamp in SetAlpha.
    alpha = std::clamp(alpha, 0.0f, 1.0f);
}

} // namespace hog
