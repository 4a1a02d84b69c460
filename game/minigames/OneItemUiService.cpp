#include "game/minigames/OneItemUiService.h"

#include "game/minigames/OneItemGameService.h"
#include "game/search/HiddenObject.h"
#include "game/shell/GameLevel.h"
#include "platform/core/Container.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Prefab.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace hog {

HOG_REGISTER_COMPONENT(OneItemUiService)

void OneItemUiService::Inject(Container& container) {
    gameLevel = container.TryResolve<GameLevel>();
    gameService = container.TryResolve<OneItemGameService>();
}

float OneItemUiService::Result() const { return gameService ? gameService->LevelNormalizedProgress() : 0.0f; }

void OneItemUiService::OnStart() {
    if (!gameLevel) {
        Log::Error("OneItemUiService: no GameLevel in the level's container", this);
        return;
    }
    MessageBus& bus = gameLevel->MessageBus();
    bus.Subscribe<GameMessages::HiddenObjectFound>([this](auto msg) { ObjectFound(msg); });
    bus.Subscribe<SingleObjMiniGameMessages::ShowTutorial>([this](auto msg) { ShowTutorial(msg); });
    bus.Subscribe<SingleObjMiniGameMessages::OneItemGameEnded>([this](auto msg) { GameEnded(msg); });

    MinigameScreen::HideGroup(tutorialGroup.Get());
    if (Button* button = tutorialFinishButton.Get()) {
        GameLevel* level = gameLevel;
        button->OnClick.Add([level] { level->MessageBus().Publish(SingleObjMiniGameMessages::TutorialFinished{}); });
    }
    if (Button* button = continueButton.Get()) {
        continueButtonGroup.Reset(MinigameScreen::PrepareContinueGroup(*button));
        button->OnClick.Add([this] { InvokeLevelFinish(); });
    }
    MinigameScreen::ResetProgressStars(stars, progressStarsShowed);
    if (Text* counter = objectsCounter.Get()) counter->SetText(fmt::format("0/{0}", gameService ? gameService->MaxObjectsCount() : 0));
    if (Image* bar = progressBar.Get()) bar->SetFillAmount(0);
}

void OneItemUiService::OnUpdate() {
    if (!gameService) return;
    if (Text* time = timeUi.Get()) time->SetText(MinigameScreen::FormatTime(gameService->Timer()));
    ShowProgress();
}

void OneItemUiService::ShowProgress() {
    if (Text* counter = objectsCounter.Get())
        counter->SetText(fmt::format("{0}/{1}", gameService->FoundObjectsCount, gameService->MaxObjectsCount()));
    if (Image* bar = progressBar.Get()) bar->SetFillAmount(Result());
}

void OneItemUiService::ShowTutorial(SingleObjMiniGameMessages::ShowTutorial) { MinigameScreen::ShowTutorial(tutorialGroup.Get()); }

void OneItemUiService::ObjectFound(GameMessages::HiddenObjectFound taped) {
    if (numberPrefab && taped.ClickedObject) MinigameScreen::FloatNumber(*numberPrefab, taped.ClickedObject->GetTransform().Position());
    // This screen's frame came before the game's: the find shows in the frame it was made.
    if (gameService) ShowProgress();
    MinigameScreen::ShowPassedProgressStars(stars, progressStarsShowed, Result());
}

void OneItemUiService::GameEnded(SingleObjMiniGameMessages::OneItemGameEnded) {
    MinigameScreen::PlayResult({.Screen = congratsScreen.Get(),
                                .Stars = congratsScreenStars,
                                .BonusLabels = {mapBonus, eyeBonus, handBonus},
                                .ContinueGroup = continueButtonGroup.Get(),
                                .ZeroLabelsBelowFirstStar = true},
                               Result(), *this);
}

void OneItemUiService::InvokeLevelFinish() {
    if (CanvasGroup* screen = congratsScreen.Get()) screen->SetBlocksRaycasts(false);
    if (gameLevel) gameLevel->MessageBus().Publish(GameMessages::LevelCompleted{0});
}

void OneItemUiService::VisitFields(FieldVisitor& visitor) {
    visitor.Field("targetItem", targetItem);
    visitor.Field("tutorialGroup", tutorialGroup);
    visitor.Field("tutorialFinishButton", tutorialFinishButton);
    visitor.Field("progressBar", progressBar);
    visitor.Field("timeUi", timeUi);
    visitor.Field("objectsCounter", objectsCounter);
    visitor.Field("stars", stars);
    visitor.Field("congratsScreen", congratsScreen);
    visitor.Field("continueButton", continueButton);
    visitor.Field("congratsScreenStars", congratsScreenStars);
    visitor.Field("mapBonus", mapBonus);
    visitor.Field("eyeBonus", eyeBonus);
    visitor.Field("handBonus", handBonus);
    visitor.Field("numberPrefab", numberPrefab);
}

} // namespace hog
