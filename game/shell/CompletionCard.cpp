/*
 * Runs the card shown when a level completes. Show fills in the texts and starts a delay, after
 * which Appear activates the card and animates it in. A tap reaches Skip, which hands control back
 * through the stored callback, while Hide takes the card down. The showing counter ties a pending
 * delay to the Show that started it.
 */
#include "game/shell/CompletionCard.h"

#include "game/shell/LevelResultCaption.h"
#include "kit/services/Texts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/StateVisitor.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>
#include <utility>

namespace hog {

HOG_REGISTER_COMPONENT(CompletionCard)

namespace {

void SetLine(const Handle<Text>& text, std::string line) {
    if (Text* shown = text.Get()) shown->SetText(std::move(line));
}

} // namespace

void CompletionCard::OnCreate() {
    if (Button* button = skip.Get()) button->OnClick.Add([this] { Skip(); });
    if (GameObject* shown = card.Get()) shown->SetActive(false);
}

// The texts are set while the card may still be inactive, so it comes up complete. Levels count
// from 0 here, so Level 4 reads as 5. With NewBest set, BestSeconds is not used.
void CompletionCard::Show(const Result& result, std::function<void()> skipped) {
    onSkip = std::move(skipped);
    SetLine(title, Texts::Format(titleFormat, fmt::arg("level", result.Level + 1)));
    SetLine(time, Texts::Format(timeFormat, fmt::arg("time", LevelResultCaption::FormatTime(result.Seconds))));
    if (result.NewBest)
        SetLine(best, Texts::Get(newBestText));
    else
        SetLine(best, Texts::Format(bestFormat, fmt::arg("time", LevelResultCaption::FormatTime(result.BestSeconds))));
    // Each Show and Hide raises the counter, so an older delay no longer matches. Show takes token
    // 1; if Hide then makes it 2, the delayed call finds 1 != 2 and leaves the card down.
    int token = ++showing;
    // The call holds a handle rather than this, as the component may be gone when the delay ends.
    Handle<CompletionCard> self(this);
    Tweens::DelayedCall(
        appearAfter,
        [self, token] {
            CompletionCard* shown = self.Get();
            if (shown && shown->showing == token) shown->Appear();
        },
        UpdateType::Unscaled);
}

void CompletionCard::Appear() {
    GameObject* shown = card.Get();
    if (!shown) return;
    shown->SetActive(true);
    TweenSettings unscaled;
    unscaled.Timing = UpdateType::Unscaled;
    if (CanvasGroup* fade = group.Get()) {
        fade->SetAlpha(0);
        Tweens::Property<&CanvasGroup::Alpha, &CanvasGroup::SetAlpha>(*fade, 1.0f, fadeSeconds, unscaled);
    }
    if (GameObject* bouncing = panel.Get()) {
        TweenSettings bounce = unscaled;
        bounce.Easing = Ease::OutBack;
        // Starts at 0.7 so there is a size to grow from; OutBack overshoots full size briefly
        // before settling at 1. With fadeSeconds at 0.25 the bounce lasts 0.5 seconds, twice the
        // fade.
        bouncing->GetTransform().SetLocalScale({0.7f, 0.7f, 1});
        Tweens::LocalScale(bouncing->GetTransform(), {1, 1, 1}, fadeSeconds * 2, bounce);
    }
}

void CompletionCard::Skip() {
    // A tap during the delay does nothing, although onSkip is already stored.
    if (!Shown()) return;
    // Emptied before the call, so a second tap finds nothing to run, and the callback may call
    // Hide or Show without destroying the function being run.
    auto skipped = std::move(onSkip);
    onSkip = nullptr;
    if (skipped) skipped();
}

void CompletionCard::Hide() {
    ++showing;
    onSkip = nullptr;
    if (GameObject* shown = card.Get()) shown->SetActive(false);
}

bool CompletionCard::Shown() const {
    const GameObject* shown = card.Get();
    return shown && shown->ActiveSelf();
}

void CompletionCard::VisitFields(FieldVisitor& visitor) {
    visitor.Field("card", card);
    visitor.Field("group", group);
    visitor.Field("panel", panel);
    visitor.Field("title", title);
    visitor.Field("time", time);
    visitor.Field("best", best);
    visitor.Field("skip", skip);
    visitor.Field("appearAfter", appearAfter);
    visitor.Field("fadeSeconds", fadeSeconds);
    visitor.Field("titleFormat", titleFormat);
    visitor.Field("timeFormat", timeFormat);
    visitor.Field("bestFormat", bestFormat);
    visitor.Field("newBestText", newBestText);
}

void CompletionCard::VisitState(StateVisitor& visitor) const {
    visitor.State("Shown", Shown());
    for (auto [name, text] : {std::pair{"Title", &title}, std::pair{"Time", &time}, std::pair{"Best", &best}}) {
        const Text* line = text->Get();
        visitor.State(name, line ? line->GetText() : std::string());
    }
}

} // namespace hog
