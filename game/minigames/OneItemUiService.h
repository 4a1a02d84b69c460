#pragma once

#include "game/level/GameMessages.h"
#include "game/minigames/MinigameScreen.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace hog {

class GameLevel;
class Image;
class OneItemGameService;
class Text;

// The one-item game's screen: the picture of the item to find, tutorial panel, clock,
// found/target counter, progress bar with its three stars, a number rising from each
// find, and the result screen whose continue button completes the level.
class OneItemUiService : public Component {
    HOG_COMPONENT(OneItemUiService)
public:
    // Starts before the game, whose start announces the tutorial: the bus keeps no
    // message for a later subscriber, and a lost tutorial would hold the game for good.
    int UpdateOrder() const override { return -1; }

    Image* TargetItem() const { return targetItem.Get(); }

    void ObjectFound(GameMessages::HiddenObjectFound taped);
    void ShowTutorial(SingleObjMiniGameMessages::ShowTutorial msg);
    void GameEnded(SingleObjMiniGameMessages::OneItemGameEnded msg);
    // The continue button's click.
    void InvokeLevelFinish();

    void Inject(Container& container) override;
    void OnStart() override;
    void OnUpdate() override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    float Result() const;
    // The found/target counter and the bar, from the game as it is now.
    void ShowProgress();

    GameLevel* gameLevel = nullptr;
    OneItemGameService* gameService = nullptr;
    MinigameScreen::Widgets screen;
    Handle<Image> targetItem;
    Handle<Text> timeUi;
    Handle<Text> objectsCounter;
};

} // namespace hog
