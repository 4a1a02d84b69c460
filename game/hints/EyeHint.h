#pragma once

#include "game/hints/HintBase.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector.h"
#include "platform/tween/Tween.h"

#include <vector>

namespace hog {

class SpriteRenderer;

// For a while, every sprite of the scene except the hidden objects pulses darker and
// back (with less motion, stays darker), so that the hidden objects stand out.
class EyeHint : public HintBase {
    HOG_COMPONENT(EyeHint)
public:
    void Enable() override;

    void OnStart() override;
    void OnUpdate() override;
    void VisitFields(FieldVisitor& visitor) override;
    void VisitState(StateVisitor& visitor) const override;

private:
    void Disable();
    void CollectSprites();

    float darkeningFactor = 0.7f;
    float darkeningDuration = 1.75f;
    float duration = 0;
    std::vector<Handle<SpriteRenderer>> spriteRenderers;
    std::vector<Tween> colorAnimationTweens;
    // Each darkened sprite's own colour, given back when the hint ends.
    std::vector<std::pair<Handle<SpriteRenderer>, Color>> startColors;
};

} // namespace hog
