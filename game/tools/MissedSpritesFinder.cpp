/*
 * Lists the enabled, active sprite renderers of the scene that have no sprite, then moves them
 * under this object. Find fills the list and ParentBroken works on it as it stands, so Find has to
 * run first.
 */
#include "game/tools/MissedSpritesFinder.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"

namespace hog {

HOG_REGISTER_COMPONENT(MissedSpritesFinder)

void MissedSpritesFinder::Find() {
    BrokenSpriteRenderers.clear();
    for (SpriteRenderer* renderer : GetGameObject().GetScene().FindComponents<SpriteRenderer>(IncludeInactive::No))
        if (renderer->Enabled() && !renderer->GetSprite()) BrokenSpriteRenderers.emplace_back(renderer);
}

void MissedSpritesFinder::ParentBroken() {
    Transform& gathering = GetTransform();
    for (const Handle<SpriteRenderer>& entry : BrokenSpriteRenderers) {
        SpriteRenderer* renderer = entry.Get();
        // A renderer may have been destroyed since Find listed it.
        if (!renderer) continue;
        // Only the direct parent is checked for an Animator; with one further up, the renderer is
        // moved alone.
        Transform* parent = renderer->GetTransform().Parent();
        // An animated figure is moved whole: its clips animate the broken piece by place.
        Transform& moved =
            parent && parent->GetGameObject().GetComponent<Animator>() ? *parent : renderer->GetTransform();
        moved.SetParent(&gathering, KeepWorld::Yes);
    }
}

void MissedSpritesFinder::VisitFields(FieldVisitor& visitor) {
    visitor.Field("BrokenSpriteRenderers", BrokenSpriteRenderers);
}

} // namespace hog
