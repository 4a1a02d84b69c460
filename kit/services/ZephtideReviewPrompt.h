#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/curves/AnimationCurve.h"
#include "platform/math/Vector.h"

#include <functional>
#include <memory>
#include <vector>

namespace hog {

class Button;
class CanvasGroup;
class Sprite;

// The star-rating dialog: a row of star buttons, a validate and a cancel button. It opens
// and closes with a bounce of its panel (the first child) and a fade; a tapped star
// bounces on its own.
class ZephtideReviewPrompt : public Component {
    HOG_COMPONENT(ZephtideReviewPrompt)
public:
    void Show(std::function<void(int)> onValidate, std::function<void()> onCancel);
    // What a tap on star `stars` (counting from 1) does.
    void SetRating(int stars);
    int Rating() const { return rating; }

    void OnCreate() override;
    // Play stands still while the card is up.
    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& visitor) override;
    void VisitState(StateVisitor& visitor) const override;

    Handle<Button> validate;
    Handle<Button> cancel;
    std::vector<Handle<Button>> stars;
    float fadeInDuration = 0.3f;
    AnimationCurve fadeInBounce = AnimationCurve::Linear(0, 1, 1, 1);
    float fadeOutDuration = 0.2f;
    AnimationCurve fadeOutBounce = AnimationCurve::Linear(0, 1, 1, 1);
    AnimationCurve starsBounce = AnimationCurve::Linear(0, 1, 1, 1);
    float starsBounceDuration = 0.25f;
    std::shared_ptr<Sprite> starsSprite;
    std::shared_ptr<Sprite> starsSelectedSprite;
    Color starsFaded{1, 1, 1, 0.5f};
    Color starsSelected{1, 1, 1, 1};

private:
    void Validate();
    void Cancel();
    void Hide();

    Handle<CanvasGroup> group;
    std::function<void(int)> onValidate;
    std::function<void()> onCancel;
    int rating = 0;
    // A second press while the dialog closes would answer twice.
    bool hiding = false;
};

} // namespace hog
