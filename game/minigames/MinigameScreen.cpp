/*
 * Drives the widgets of a minigame's screen from setup to the end of the level. Widgets::SetUp
 * hides what must not show yet and connects the two buttons; during play the progress stars and
 * floating numbers react to the caller. At the end ResultParts gathers the widgets for PlayResult,
 * which queues the fades and bounces in one tween sequence, and FinishLevel publishes the level's
 * completion. SetUp has to run before ResultParts, because it fills in the continue button's
 * group.
 */
#include "game/minigames/MinigameScreen.h"

#include "game/level/GameLevel.h"
#include "game/minigames/MinigameStars.h"
#include "kit/services/Texts.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/WorldText.h"
#include "platform/scene/Prefab.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace hog::MinigameScreen {
namespace {

constexpr float StarBounceSeconds = 0.25f;

// The tween starts from the star's current scale, so a star must be scaled down beforehand for the
// bounce to be seen.
Tween BounceIn(Image& star) {
    TweenSettings bounce;
    bounce.Easing = Ease::OutBounce;
    return Tweens::LocalScale(star.GetTransform(), Vector3::One(), StarBounceSeconds, bounce);
}

Tween FadeGroup(CanvasGroup& group, float alpha, float seconds) {
    return Tweens::Property<&CanvasGroup::Alpha, &CanvasGroup::SetAlpha>(group, alpha, seconds);
}

// Sets the two flags that PrepareContinueGroup clears; alpha is left to the caller.
void Usable(CanvasGroup& group) {
    group.SetInteractable(true);
    group.SetBlocksRaycasts(true);
}

} // namespace

// For example, 125.9 is cut to 125 and gives "02:05". Minutes wrap at 60, so the text suits times
// under an hour.
std::string FormatTime(float seconds) {
    int whole = seconds > 0 ? static_cast<int>(std::floor(seconds)) : 0;
    return fmt::format("{:02}:{:02}", (whole / 60) % 60, whole % 60);
}

// The object is deactivated as well as made transparent, so showing it again takes both steps, as
// ShowTutorial does.
void HideGroup(CanvasGroup* group) {
    if (!group) return;
    group->SetAlpha(0);
    group->GetGameObject().SetActive(false);
}

void ShowTutorial(CanvasGroup* group) {
    if (!group) return;
    group->SetAlpha(1);
    Usable(*group);
    group->GetGameObject().SetActive(true);
}

CanvasGroup* PrepareContinueGroup(Button& button) {
    CanvasGroup* group = button.GetGameObject().GetComponent<CanvasGroup>();
    if (!group) group = &button.GetGameObject().AddComponent<CanvasGroup>();
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
    return group;
}

void ResetProgressStars(const std::vector<Handle<Image>>& stars, StarsShown& shown) {
    for (const Handle<Image>& handle : stars) {
        Image* star = handle.Get();
        if (!star) continue;
        shown[star] = false;
        star->GetTransform().SetLocalScale(Vector3());
    }
}

void ShowPassedProgressStars(const std::vector<Handle<Image>>& stars, StarsShown& shown, float result) {
    for (size_t i = 0; i < stars.size() && i < MinigameStars::Thresholds.size(); ++i) {
        Image* star = stars[i].Get();
        // The comparison is strict, as in MinigameStars::For, so the bar and the final reward
        // agree: a result of exactly 0.5 shows one star, not two. A star with no entry in the map
        // yet reads as not shown.
        if (!star || result <= MinigameStars::Thresholds[i] || shown[star]) continue;
        shown[star] = true;
        BounceIn(*star);
    }
}

void FloatNumber(const Prefab& numberPrefab, Vector3 from) {
    GameObject& number = Instantiate(numberPrefab);
    Transform& transform = number.GetTransform();
    // Only x and y come from the point; z stays the template's own, which keeps the number at its
    // depth in the scene.
    transform.SetPosition({from.x, from.y, transform.Position().z});
    // The number can be destroyed while a tween is still running, so the callbacks go through a
    // handle and do nothing once it is gone.
    Handle<GameObject> floating(&number);
    TweenSettings rise;
    rise.OnComplete = [floating] {
        GameObject* risen = floating.Get();
        if (!risen) return;
        TweenSettings fade;
        fade.OnComplete = [floating] {
            if (GameObject* faded = floating.Get()) Engine::Current().Destroy(*faded);
        };
        if (WorldText* text = risen->GetComponentInChildren<WorldText>()) {
            Color clear = text->GetColor();
            clear.a = 0;
            Tweens::To<Color>(
                *text, [text] { return text->GetColor(); }, [text](Color c) { text->SetColor(c); }, clear, 0.5f, fade);
        } else {
            // Without a text to fade, the number waits the same half second, so it is removed
            // about 1.5 seconds after it appears either way.
            Tweens::DelayedCall(0.5f, fade.OnComplete);
        }
    };
    Tweens::Position(transform, transform.Position() + Vector3(0, 10, 0), 1.0f, rise);
}

void PlayResult(const ResultScreen& screen, float result, Object& owner) {
    if (!screen.Screen) return;
    CanvasGroup& congrats = *screen.Screen;
    congrats.GetGameObject().SetActive(true);
    Sequence sequence = Tweens::NewSequence({.Target = &owner});
    sequence.Append(FadeGroup(congrats, 1, 0.5f));
    // Queued behind the half-second fade, so the screen takes input only once it is fully visible.
    sequence.AppendCallback([&congrats] { Usable(congrats); });
    int stars = MinigameStars::For(result);
    // The four entries of ResultWords are indexed by star count, and the clamp keeps the index
    // inside the array.
    if (screen.Title) screen.Title->SetText(Texts::Get(ResultWords[static_cast<size_t>(std::clamp(stars, 0, 3))]));
    if (screen.ZeroLabelsBelowFirstStar && result < MinigameStars::Thresholds[0])
        for (const Handle<Text>& label : screen.BonusLabels)
            if (Text* text = label.Get()) text->SetText("0");
    // Each bounce is appended, so the stars follow one another a quarter second apart. The labels
    // are set while the sequence is being built, not as it plays, and end on the last count: 1, 2,
    // then 3 for three stars.
    for (int i = 0; i < stars && i < static_cast<int>(screen.Stars.size()); ++i) {
        if (Image* star = screen.Stars[static_cast<size_t>(i)].Get()) sequence.Append(BounceIn(*star));
        for (const Handle<Text>& label : screen.BonusLabels)
            if (Text* text = label.Get()) text->SetText(std::to_string(i + 1));
    }
    if (CanvasGroup* continueGroup = screen.ContinueGroup) {
        // The button becomes active and usable before its own fade starts. With three stars that
        // is 0.5 + 3 x 0.25 = 1.25 seconds into the sequence.
        sequence.AppendCallback([continueGroup] {
            continueGroup->GetGameObject().SetActive(true);
            Usable(*continueGroup);
        });
        sequence.Append(FadeGroup(*continueGroup, 1, 0.25f));
    }
}

void Widgets::SetUp(std::function<void()> tutorialFinished, std::function<void()> finish) {
    HideGroup(TutorialGroup.Get());
    if (Button* button = TutorialFinishButton.Get()) button->OnClick.Add(std::move(tutorialFinished));
    if (Button* button = ContinueButton.Get()) {
        // The group is kept because ResultParts hands it to PlayResult, which leaves out the
        // continue step when it is null.
        ContinueGroup.Reset(PrepareContinueGroup(*button));
        button->OnClick.Add(std::move(finish));
    }
    ResetProgressStars(ProgressStars, ProgressStarsShown);
    if (Image* bar = ProgressBar.Get()) bar->SetFillAmount(0);
}

// ZeroLabelsBelowFirstStar keeps its default of false here; a screen that wants the zeros sets it
// on the returned value.
ResultScreen Widgets::ResultParts() const {
    return {.Screen = CongratsScreen.Get(),
            .Title = ResultTitle.Get(),
            .Stars = ResultStars,
            .BonusLabels = {MapBonus, EyeBonus, HandBonus},
            .ContinueGroup = ContinueGroup.Get()};
}

void Widgets::FinishLevel(GameLevel* level) const {
    if (CanvasGroup* screen = CongratsScreen.Get()) screen->SetBlocksRaycasts(false);
    // Without a level only the message is left out; the screen has already stopped blocking input.
    if (level) level->MessageBus().Publish(GameMessages::LevelCompleted{0});
}

} // namespace hog::MinigameScreen
