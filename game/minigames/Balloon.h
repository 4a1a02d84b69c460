#pragma once

#include "platform/core/Component.h"
#include "platform/curves/AnimationCurve.h"

namespace hog {

// A balloon of the balloon game: released by a character, it grows to full size while
// rising faster and faster, and leaves by itself 15 seconds later if nobody pops it.
class Balloon : public Component {
    HOG_COMPONENT(Balloon)
public:
    static constexpr float LIFETIME = 15;

    // Releases the balloon where it stands.
    void PlayAnimation();
    // Takes the balloon out of play at once (back to the pool).
    void Disable();

    void OnUpdate() override;
    void VisitFields(FieldVisitor& visitor) override;
    void VisitState(StateVisitor& visitor) const override;

private:
    // Both come from the balloon's template; without them it does not rise.
    float maxSpeedLifetime = 0;
    AnimationCurve speedCurve;
    float spawnTime = 0;
};

} // namespace hog
