#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"

#include <algorithm>

namespace hog {

HOG_REGISTER_COMPONENT(CanvasGroup)

void CanvasGroup::SetAlpha(float value) { alpha = std::clamp(value, 0.0f, 1.0f); }

GroupState CanvasGroup::ApplyTo(GroupState parents) const {
    GroupState own{alpha, interactable, blocksRaycasts};
    if (ignoreParentGroups) return own;
    return {parents.Alpha * own.Alpha, parents.Interactable && own.Interactable,
            parents.BlocksRaycasts && own.BlocksRaycasts};
}

GroupState CanvasGroup::Resolve(const GameObject& object) {
    // Walking up, groups combine by product and conjunction, so their order does not
    // matter; only the first group that ignores its parents ends the walk.
    GroupState state;
    for (const GameObject* o = &object; o; o = o->Parent()) {
        for (CanvasGroup* group : o->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            state = group->ApplyTo(state);
            if (group->ignoreParentGroups) return state;
        }
    }
    return state;
}

void CanvasGroup::VisitFields(FieldVisitor& visitor) {
    visitor.Field("alpha", alpha);
    visitor.Field("interactable", interactable);
    visitor.Field("blocksRaycasts", blocksRaycasts);
    visitor.Field("ignoreParentGroups", ignoreParentGroups);
    alpha = std::clamp(alpha, 0.0f, 1.0f);
}

} // namespace hog
