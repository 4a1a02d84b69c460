#pragma once

#include "game/level/GameMessages.h"
#include "game/minigames/MinigameScreen.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <memory>
#include <vector>

namespace hog {

class BalloonGameService;
class Button;
class CanvasGroup;
class GameLevel;
class Image;
class Prefab;
class Text;

// The balloon game's screen: tutorial panel, clock, count, progress bar with its three
// stars, a number rising from each popped balloon, and the result screen whose continue
// button completes the level. It shows the game's state and grants nothing itself.
class BalloonUiService : public Component {
    HOG_COMPONENT(BalloonUiService)
public:
    void ShowTutorial(BalloonsMinigameMessages::ShowTutorial msg);
    void BalloonTaped(BalloonsMinigameMessages::BalloonTaped taped);
    void GameEnded(BalloonsMinigameMessages::BalloonGameEnded msg);
    // The continue button's click.
    void InvokeLevelFinish();

    void Inject(Container& container) override;
    void OnCreate() override;
    void OnUpdate() override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    float Result() const;

    Handle<CanvasGroup> tutorialGroup;
    Handle<Button> tutorialFinishButton;
    Handle<Image> progressBar;
    Handle<Text> timerUI;
    Handle<Text> balloonsCountUi;
    std::vector<Handle<Image>> stars;
    Handle<CanvasGroup> congratsScreen;
    Handle<Button> continueButton;
    std::vector<Handle<Image>> congratsScreenStar;
    GameLevel* gameLevel = nullptr;
    BalloonGameService* balloonGameService = nullptr;
    MinigameScreen::StarsShown progressStarsShowed;
    Handle<CanvasGroup> continueButtonGroup;
    Handle<Text> mapBonus;
    Handle<Text> eyeBonus;
    Handle<Text> handBonus;
    Handle<Text> resultTitle;
    std::shared_ptr<Prefab> numberPrefab;
};

} // namespace hog
