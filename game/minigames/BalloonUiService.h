#pragma once

#include "game/level/GameMessages.h"
#include "game/minigames/MinigameScreen.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace hog {

class BalloonGameService;
class GameLevel;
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

    MinigameScreen::Widgets screen;
    Handle<Text> timerUI;
    Handle<Text> balloonsCountUi;
    GameLevel* gameLevel = nullptr;
    BalloonGameService* balloonGameService = nullptr;
};

} // namespace hog
