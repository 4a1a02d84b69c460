/*
 * Drives one reusable balloon from release to retirement: PlayAnimation stamps the start time and
 * starts the growth, OnUpdate lifts it along the speed curve, and Disable ends the flight.
 */
#include "game/minigames/Balloon.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/StateVisitor.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

#include <algorithm>

namespace hog {

HOG_REGISTER_COMPONENT(Balloon)

void Balloon::PlayAnimation() {
    spawnTime = static_cast<float>(Time::TimeSinceStart());
    Tweens::KillAll(GetTransform());
    Tweens::LocalScale(GetTransform(), Vector3::One(), 1.0f);
}

void Balloon::Disable() {
    // A growth still running would otherwise carry on into the balloon's next release.
    Tweens::KillAll(GetTransform());
    // Back to zero size, so that the next release has something to grow from.
    GetTransform().SetLocalScale(Vector3());
    GetGameObject().SetActive(false);
}

void Balloon::OnUpdate() {
    float age = static_cast<float>(Time::TimeSinceStart()) - spawnTime;
    // With maxSpeedLifetime 3, an age of 1.5 reads the curve at 0.5, and from 3 seconds on at 1. A
    // zero or negative setting goes straight to the curve's end and avoids the division.
    float along = maxSpeedLifetime > 0 ? std::clamp(age / maxSpeedLifetime, 0.0f, 1.0f) : 1.0f;
    Transform& transform = GetTransform();
    Vector3 position = transform.Position();
    position.y += speedCurve.Evaluate(along) * Time::DeltaTime();
    transform.SetPosition(position);
    if (age > LIFETIME) Disable();
}

void Balloon::VisitFields(FieldVisitor& visitor) {
    visitor.Field("maxSpeedLifetime", maxSpeedLifetime);
    visitor.Field("speedCurve", speedCurve);
}

void Balloon::VisitState(StateVisitor& visitor) const { visitor.State("spawnTime", spawnTime); }

} // namespace hog
