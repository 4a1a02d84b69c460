/*
 * Darkens the scene around the hidden objects for a limited time. OnStart gathers the renderers
 * once, Enable spends a use and darkens each of them, OnUpdate counts the time down, and Disable
 * gives the colours back. While the hint runs, startColors holds what has to be undone.
 */
#include "game/hints/EyeHint.h"

#include "game/comfort/ComfortSettings.h"
#include "game/search/HiddenObject.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/StateVisitor.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

#include <fmt/format.h>

namespace hog {

HOG_REGISTER_COMPONENT(EyeHint)

void EyeHint::OnStart() { CollectSprites(); }

void EyeHint::CollectSprites() {
    spriteRenderers.clear();
    for (auto& root : Engine::Current().ActiveScene().Roots())
        for (SpriteRenderer* renderer : root->GetComponentsInChildren<SpriteRenderer>(IncludeInactive::Yes))
            if (!renderer->GetGameObject().GetComponent<HiddenObject>()) spriteRenderers.emplace_back(renderer);
}

void EyeHint::Enable() {
    // A running hint is refused here, so an already darkened colour is never recorded as a
    // sprite's own.
    if (!SpendUse()) return;
    isActive = true;
    remainingTime = duration;
    TweenSettings pulse;
    pulse.Loops = -1;
    pulse.Looping = LoopType::Yoyo;
    bool stillDarkening = ComfortSettings::ReducedMotion();
    for (const Handle<SpriteRenderer>& handle : spriteRenderers) {
        SpriteRenderer* renderer = handle.Get();
        if (!renderer) continue;
        try {
            // The check comes before anything is stored or changed, so a sprite that fails it
            // keeps its colour and the loop goes on to the next.
            if (darkeningDuration <= 0)
                throw std::invalid_argument(
                    fmt::format("EyeHint: darkeningDuration {0} is not positive", darkeningDuration));
            Color start = renderer->GetColor();
            // Alpha is kept: with a factor of 0.7, (1, 0.5, 0.2, 1) becomes (0.7, 0.35, 0.14, 1).
            Color dark{start.r * darkeningFactor, start.g * darkeningFactor, start.b * darkeningFactor, start.a};
            // Recorded before the colour is touched, so Disable can restore the sprite even if
            // starting its tween throws.
            startColors.emplace_back(handle, start);
            // Less motion holds the scene darkened instead of pulsing it.
            if (stillDarkening)
                renderer->SetColor(dark);
            else
                colorAnimationTweens.push_back(Tweens::Property<&SpriteRenderer::GetColor, &SpriteRenderer::SetColor>(
                    *renderer, dark, darkeningDuration, pulse));
        } catch (const std::exception& e) {
            Log::Exception(e, renderer);
        }
    }
    SetAdvertBlocking(true);
}

void EyeHint::OnUpdate() {
    if (!isActive) return;
    remainingTime -= Time::DeltaTime();
    // The duration defaults to 0, which ends the hint at its first update; the scene's field sets
    // a longer one.
    if (remainingTime <= 0) Disable();
}

void EyeHint::Disable() {
    isActive = false;
    // The tweens must end before the colours are restored, or a running one would write over them.
    for (Tween& tween : colorAnimationTweens) tween.Kill(KillMode::Complete);
    colorAnimationTweens.clear();
    // Completing an endless pulse leaves it at the dark end: every sprite gets its own
    // colour back, so the next use darkens from it.
    for (auto& [handle, color] : startColors)
        if (SpriteRenderer* renderer = handle.Get()) renderer->SetColor(color);
    startColors.clear();
    SetAdvertBlocking(false);
}

void EyeHint::VisitFields(FieldVisitor& visitor) {
    HintBase::VisitFields(visitor);
    visitor.Field("darkeningFactor", darkeningFactor);
    visitor.Field("darkeningDuration", darkeningDuration);
    visitor.Field("duration", duration);
}

void EyeHint::VisitState(StateVisitor& visitor) const {
    HintBase::VisitState(visitor);
    visitor.State("SpriteCount", spriteRenderers.size());
    visitor.State("RunningTweens", colorAnimationTweens.size());
}

} // namespace hog
