#pragma once

#include "platform/core/Handle.h"
#include "platform/math/Vector.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hog {

class Button;
class CanvasGroup;
class GameLevel;
class Image;
class Object;
class Prefab;
class Text;

// The pieces both minigame screens share: the tutorial panel, the progress-bar stars,
// the floating number, the result sequence and the clock's text.
namespace MinigameScreen {

// "mm:ss" of the time left, the fraction of a second dropped; never negative.
std::string FormatTime(float seconds);

void HideGroup(CanvasGroup* group);
// Visible, interactable and blocking input.
void ShowTutorial(CanvasGroup* group);

// The continue button's own group (added when the button has none), transparent and
// letting input through, so the button cannot be pressed before it is shown.
CanvasGroup* PrepareContinueGroup(Button& button);

using StarsShown = std::map<const Image*, bool>;
void ResetProgressStars(const std::vector<Handle<Image>>& stars, StarsShown& shown);
// Bounces in, once each, the stars whose threshold the result now passes.
void ShowPassedProgressStars(const std::vector<Handle<Image>>& stars, StarsShown& shown, float result);

// A copy of the template rises 10 units from the point over a second, fades over half a
// second and is then removed, so a long game does not pile them up.
void FloatNumber(const Prefab& numberPrefab, Vector3 from);

// The keys of the result screen's words for 0, 1, 2 and 3 stars.
inline constexpr std::array<const char*, 4> ResultWords = {"minigame.result.0", "minigame.result.1",
                                                           "minigame.result.2", "minigame.result.3"};

struct ResultScreen {
    CanvasGroup* Screen = nullptr;
    Text* Title = nullptr;
    std::vector<Handle<Image>> Stars;
    std::vector<Handle<Text>> BonusLabels;
    CanvasGroup* ContinueGroup = nullptr;
    // The one-item screen writes "0" on its labels for a result below the first star.
    bool ZeroLabelsBelowFirstStar = false;
};
// Writes the words for the stars the result earned, fades the result screen in, bounces
// in those stars one after the other, writes the hint uses won, then fades in the
// continue button and makes it usable.
void PlayResult(const ResultScreen& screen, float result, Object& owner);

// The widgets both screens have, set in the editor under each screen's own field names,
// and what a screen keeps of them while it plays.
struct Widgets {
    Handle<CanvasGroup> TutorialGroup;
    Handle<Button> TutorialFinishButton;
    Handle<Image> ProgressBar;
    std::vector<Handle<Image>> ProgressStars;
    Handle<CanvasGroup> CongratsScreen;
    Handle<Button> ContinueButton;
    std::vector<Handle<Image>> ResultStars;
    Handle<Text> MapBonus;
    Handle<Text> EyeBonus;
    Handle<Text> HandBonus;
    Handle<Text> ResultTitle;
    std::shared_ptr<Prefab> NumberPrefab;

    StarsShown ProgressStarsShown;
    Handle<CanvasGroup> ContinueGroup;

    // The tutorial hidden, the bar empty, its stars down and the continue button hidden;
    // the tutorial's button then calls `tutorialFinished`, the continue button `finish`.
    void SetUp(std::function<void()> tutorialFinished, std::function<void()> finish);
    ResultScreen ResultParts() const;
    // The continue button's click: the result screen lets input through and the level completes.
    void FinishLevel(GameLevel* level) const;
};

} // namespace MinigameScreen

} // namespace hog
