/*
 * Runs the star dialog from opening to answer. A tap on a star stores the rating and repaints the
 * row, validate passes the stored rating to one callback, cancel calls the other, and both then
 * close the dialog through Hide. The hiding flag blocks further answers until Show clears it.
 */
#include "kit/services/ZephtideReviewPrompt.h"

#include "kit/services/DialogAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/StateVisitor.h"
#include "platform/time/PlayClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace hog {

HOG_REGISTER_COMPONENT(ZephtideReviewPrompt)

void ZephtideReviewPrompt::OnEnable() { PlayClock::Hold(this); }
void ZephtideReviewPrompt::OnDisable() { PlayClock::Release(this); }

namespace {

// Null for an unassigned star and for one without an image, so callers check before painting.
Image* StarImage(const Handle<Button>& star) { return star ? star->GetGameObject().GetComponent<Image>() : nullptr; }

} // namespace

void ZephtideReviewPrompt::OnCreate() {
    if (validate) validate->OnClick.Add([this] { Validate(); });
    if (cancel) cancel->OnClick.Add([this] { Cancel(); });
    for (size_t i = 0; i < stars.size(); ++i) {
        if (!stars[i]) continue;
        // Stars are counted from 1, so index 0 gives rating 1. The number is captured by value,
        // which leaves each button with its own.
        const int k = static_cast<int>(i) + 1;
        stars[i]->OnClick.Add([this, k] { SetRating(k); });
        if (Image* image = StarImage(stars[i])) image->SetColor(starsFaded);
    }
    group.Reset(GetGameObject().GetComponent<CanvasGroup>());
}

void ZephtideReviewPrompt::Show(std::function<void(int)> validateCallback, std::function<void()> cancelCallback) {
    onValidate = std::move(validateCallback);
    onCancel = std::move(cancelCallback);
    GetGameObject().SetActive(true);
    // Stops a closing fade that is still running, whose end would deactivate the dialog just
    // opened.
    StopAllRoutines();
    hiding = false;
    StartRoutine(Bounce(DialogPanel(GetGameObject()), fadeInBounce, fadeInDuration));
    StartRoutine(Fade(group, fadeInDuration, 0, 1));
}

void ZephtideReviewPrompt::SetRating(int k) {
    rating = k;
    for (size_t i = 0; i < stars.size(); ++i) {
        Image* image = StarImage(stars[i]);
        if (!image) continue;
        // With k at 3, indices 0 to 2 are painted as selected and those from 3 on as faded.
        const bool selected = static_cast<int>(i) + 1 <= k;
        image->SetColor(selected ? starsSelected : starsFaded);
        image->SetSprite(selected ? starsSelectedSprite : starsSprite);
    }
    // Guards the index below. A number outside the row is still stored and painted, but no star
    // bounces.
    if (k < 1 || k > static_cast<int>(stars.size()) || !stars[k - 1]) return;
    Button& star = *stars[k - 1];
    // Ends the star's earlier bounce, so that quick taps do not leave two routines animating the
    // same button.
    star.StopAllRoutines();
    star.StartRoutine(Bounce(Handle<GameObject>(&star.GetGameObject()), starsBounce, starsBounceDuration));
}

void ZephtideReviewPrompt::Validate() {
    if (hiding) return;
    // Passes 0 if no star was ever tapped. The callback runs before the dialog starts to close.
    if (onValidate) onValidate(rating);
    Hide();
}

void ZephtideReviewPrompt::Cancel() {
    if (hiding) return;
    if (onCancel) onCancel();
    Hide();
}

void ZephtideReviewPrompt::Hide() {
    hiding = true;
    StartRoutine(Bounce(DialogPanel(GetGameObject()), fadeOutBounce, fadeOutDuration));
    // Deactivation waits for the end of the fade, and play stays held until then.
    StartRoutine(Fade(group, fadeOutDuration, 1, 0, [this] { GetGameObject().SetActive(false); }));
}

void ZephtideReviewPrompt::VisitFields(FieldVisitor& visitor) {
    visitor.Field("validate", validate);
    visitor.Field("cancel", cancel);
    visitor.Field("stars", stars);
    visitor.Field("fadeInDuration", fadeInDuration);
    visitor.Field("fadeInBounce", fadeInBounce);
    visitor.Field("fadeOutDuration", fadeOutDuration);
    visitor.Field("fadeOutBounce", fadeOutBounce);
    visitor.Field("starsBounce", starsBounce);
    visitor.Field("starsBounceDuration", starsBounceDuration);
    visitor.Field("starsSprite", starsSprite);
    visitor.Field("starsSelectedSprite", starsSelectedSprite);
    visitor.Field("starsFaded", starsFaded);
    visitor.Field("starsSelected", starsSelected);
}

void ZephtideReviewPrompt::VisitState(StateVisitor& visitor) const {
    visitor.State("rating", rating);
    visitor.State("hiding", hiding);
}

} // namespace hog
