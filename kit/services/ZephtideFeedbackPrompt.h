#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/curves/AnimationCurve.h"

#include <functional>
#include <string>

namespace hog {

class Button;
class CanvasGroup;
class TextInput;

// The feedback form: a multi-line text field with a send and a close button, opening
// and closing with a bounce of its panel (the first child) and a fade.
class ZephtideFeedbackPrompt : public Component {
    HOG_COMPONENT(ZephtideFeedbackPrompt)
public:
    void Show(std::function<void(const std::string&)> onValidate);

    void OnCreate() override;
    // Play stands still while the card is up.
    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& visitor) override;
    void VisitState(StateVisitor& visitor) const override;

    Handle<Button> validate;
    Handle<Button> cancel;
    Handle<TextInput> description;
    float fadeInDuration = 0.3f;
    AnimationCurve fadeInBounce = AnimationCurve::Linear(0, 1, 1, 1);
    float fadeOutDuration = 0.2f;
    AnimationCurve fadeOutBounce = AnimationCurve::Linear(0, 1, 1, 1);

private:
    void Validate();
    void Cancel();
    void Hide();

    Handle<CanvasGroup> group;
    std::function<void(const std::string&)> onValidate;
    // A second press while the form closes would send the same text twice.
    bool hiding = false;
};

} // namespace hog
