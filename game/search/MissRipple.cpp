/*
 * Shows a spreading, fading ring at the pointer for each missed click the level publishes. A
 * template ring in the scene is kept switched off, and every miss animates a fresh copy of it, so
 * quick misses overlap without disturbing one another. Each copy is destroyed when its own fade
 * ends.
 */
#include "game/search/MissRipple.h"

#include "game/level/GameLevel.h"
#include "platform/core/Container.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/StateVisitor.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace hog {

HOG_REGISTER_COMPONENT(MissRipple)

void MissRipple::Inject(Container& container) { gameLevel = container.TryResolve<GameLevel>(); }

void MissRipple::OnCreate() {
    // Done before the level is checked, so the template stays hidden even when no misses can be
    // heard.
    if (Image* templateRing = ripple.Get()) templateRing->GetGameObject().SetActive(false);
    if (!gameLevel) {
        Log::Error("MissRipple: no GameLevel in the level's container; misses show nothing", this);
        return;
    }
    // The miss is published while the tap's frame is current, so the pointer is still there.
    gameLevel->MessageBus().Subscribe<GameMessages::MissedClick>(
        [this](GameMessages::MissedClick) { ShowAt(Input::PointerPosition()); });
}

void MissRipple::ShowAt(Vector2 screenPoint) {
    Image* templateRing = ripple.Get();
    if (!templateRing) return;
    GameObject& copy = Instantiate(templateRing->GetGameObject(), templateRing->GetTransform().Parent());
    Transform& transform = copy.GetTransform();
    // The screen point is used unconverted as the position, which fits a UI whose units are screen
    // pixels.
    transform.SetPosition({screenPoint.x, screenPoint.y, 0});
    transform.SetLocalScale({startScale, startScale, 1});
    // The copy comes from a switched-off template, so it has to be switched on.
    copy.SetActive(true);
    ++ripplesShown;
    auto* ring = copy.GetComponent<Image>();
    Color faded = ring->GetColor();
    // Only the alpha is changed, so the ring keeps its hue while it fades.
    faded.a = 0;
    Tweens::LocalScale(transform, {endScale, endScale, 1}, duration);
    TweenSettings fade;
    // The copy may be destroyed before its fade ends; the handle then gives null and nothing is
    // destroyed twice.
    Handle<GameObject> done(&copy);
    fade.OnComplete = [done] {
        if (GameObject* object = done.Get()) Engine::Current().Destroy(*object);
    };
    Tweens::Property<&Graphic::GetColor, &Graphic::SetColor>(*ring, faded, duration, fade);
}

void MissRipple::VisitFields(FieldVisitor& visitor) {
    visitor.Field("ripple", ripple);
    visitor.Field("duration", duration);
    visitor.Field("startScale", startScale);
    visitor.Field("endScale", endScale);
}

void MissRipple::VisitState(StateVisitor& visitor) const { visitor.State("RipplesShown", ripplesShown); }

} // namespace hog
