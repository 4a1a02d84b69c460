/*
 * Shows a hand that turns each frame towards the nearest unfound object and goes away when its
 * time ends or nothing is left to find. Enabling checks for a target, then spends a use and scales
 * the hand up; the update looks for the target anew, turns the hand and counts down; ending scales
 * it to zero. The advert hold lasts from enabling to ending.
 */
#include "game/hints/HandHint.h"

#include "game/hints/NearestUnfoundObject.h"
#include "game/search/HiddenObject.h"
#include "game/search/HiddenObjectsSearchService.h"
#include "platform/camera/Camera.h"
#include "platform/core/Container.h"
#include "platform/core/GameObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <numbers>

namespace hog {

HOG_REGISTER_COMPONENT(HandHint)

namespace {
constexpr float HandScaleSeconds = 0.35f;
}

void HandHint::Inject(Container& container) {
    // The base looks up the GameLevel, without which no message can be published.
    HintBase::Inject(container);
    searchService = container.TryResolve<HiddenObjectsSearchService>();
}

void HandHint::OnCreate() {
    if (RectTransform* hand = handRect.Get()) {
        // The hand starts at scale zero so that the first use grows it; later uses find it already
        // active, as ending a hint only shrinks it.
        hand->GetGameObject().SetActive(false);
        hand->SetLocalScale({0, 0, 0});
    }
}

HiddenObject* HandHint::FindNearestObject() const { return NearestUnfoundObjectToCamera(searchService); }

void HandHint::Enable() {
    // With nothing left to find the hand has nowhere to point: no use is spent.
    if (isActive || !FindNearestObject()) return;
    if (!SpendUse()) return;
    isActive = true;
    remainingTime = duration;
    if (RectTransform* hand = handRect.Get()) {
        hand->GetGameObject().SetActive(true);
        ScaleHand(1, Ease::OutBounce);
    }
    SetAdvertBlocking(true);
}

void HandHint::OnUpdate() {
    if (!isActive) return;
    remainingTime -= Time::DeltaTime();
    HiddenObject* target = FindNearestObject();
    if (!target) {
        // The last object was found while the hand pointed at it.
        Disable();
        return;
    }
    PointAt(*target);
    if (remainingTime <= 0) Disable();
}

void HandHint::PointAt(const HiddenObject& target) {
    RectTransform* hand = handRect.Get();
    Camera* camera = Camera::Main();
    if (!hand || !camera) return;
    Vector3 screen = camera->WorldToScreenPoint(target.GetTransform().Position());
    Vector3 from = hand->Position();
    // Only the screen's x and y count. A target straight to the right, at dx 100 and dy 0, gives
    // -90 degrees, and one straight to the left gives 90.
    float dx = screen.x - from.x;
    float dy = screen.y - from.y;
    // The signed angle from up, counter-clockwise positive; a zero vector gives 0.
    float degrees = dx == 0 && dy == 0 ? 0.0f : std::atan2(-dx, dy) * 180.0f / std::numbers::pi_v<float>;
    hand->SetRotation(degrees);
}

void HandHint::Disable() {
    isActive = false;
    if (handRect) ScaleHand(0, Ease::InBounce);
    SetAdvertBlocking(false);
}

// Needs a live hand: both callers test the handle first.
void HandHint::ScaleHand(float size, Ease easing) {
    RectTransform& hand = *handRect.Get();
    // A hint used again within 0.35 seconds of ending still has its shrink running, and two tweens
    // would fight over the scale.
    Tweens::KillAll(hand);
    TweenSettings bounce;
    bounce.Easing = easing;
    Tweens::LocalScale(hand, {size, size, size}, HandScaleSeconds, bounce);
}

void HandHint::VisitFields(FieldVisitor& visitor) {
    HintBase::VisitFields(visitor);
    visitor.Field("duration", duration);
    visitor.Field("handRect", handRect);
}

} // namespace hog
