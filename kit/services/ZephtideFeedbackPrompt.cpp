/*
 * Runs the feedback form from opening to closing. Show stores the callback and activates the
 * object, the send button passes the text to that callback, and both buttons end in Hide, which
 * fades the form out and deactivates it. The hiding flag, set by Hide and cleared by Show, makes
 * presses during the closing fade do nothing.
 */
#include "kit/services/ZephtideFeedbackPrompt.h"

#include "kit/services/DialogAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/StateVisitor.h"
#include "platform/time/PlayClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TextInput.h"

namespace hog {

HOG_REGISTER_COMPONENT(ZephtideFeedbackPrompt)

void ZephtideFeedbackPrompt::OnEnable() { PlayClock::Hold(this); }
void ZephtideFeedbackPrompt::OnDisable() { PlayClock::Release(this); }

void ZephtideFeedbackPrompt::OnCreate() {
    if (validate) validate->OnClick.Add([this] { Validate(); });
    if (cancel) cancel->OnClick.Add([this] { Cancel(); });
    group.Reset(GetGameObject().GetComponent<CanvasGroup>());
}

void ZephtideFeedbackPrompt::Show(std::function<void(const std::string&)> callback) {
    onValidate = std::move(callback);
    GetGameObject().SetActive(true);
    // A fade-out left from an earlier Hide would deactivate the form at its end, so it is stopped
    // before the opening animations start.
    StopAllRoutines();
    hiding = false;
    StartRoutine(Bounce(DialogPanel(GetGameObject()), fadeInBounce, fadeInDuration));
    StartRoutine(Fade(group, fadeInDuration, 0, 1));
    if (description) description->ActivateInputField();
}

void ZephtideFeedbackPrompt::Validate() {
    if (hiding) return;
    // Without a text field the callback still runs, with an empty text.
    if (onValidate) onValidate(description ? description->GetText() : std::string());
    Hide();
}

void ZephtideFeedbackPrompt::Cancel() {
    if (hiding) return;
    Hide();
}

void ZephtideFeedbackPrompt::Hide() {
    hiding = true;
    StartRoutine(Bounce(DialogPanel(GetGameObject()), fadeOutBounce, fadeOutDuration));
    // The object stays active until the fade ends, because its routines do the fading;
    // deactivating it then releases the play clock.
    StartRoutine(Fade(group, fadeOutDuration, 1, 0, [this] { GetGameObject().SetActive(false); }));
}

void ZephtideFeedbackPrompt::VisitFields(FieldVisitor& visitor) {
    visitor.Field("validate", validate);
    visitor.Field("cancel", cancel);
    visitor.Field("description", description);
    visitor.Field("fadeInDuration", fadeInDuration);
    visitor.Field("fadeInBounce", fadeInBounce);
    visitor.Field("fadeOutDuration", fadeOutDuration);
    visitor.Field("fadeOutBounce", fadeOutBounce);
}

void ZephtideFeedbackPrompt::VisitState(StateVisitor& visitor) const { visitor.State("hiding", hiding); }

} // namespace hog
