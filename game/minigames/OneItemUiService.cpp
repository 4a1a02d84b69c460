/*
 * Feeds the one-item game's state to the level's screen. Injection looks up the level and the
 * game, and the start subscribes to the level's message bus. After that each frame polls the game
 * for clock and counts, while messages bring up the tutorial, the number at a find and the result
 * screen. The player's clicks go back the other way, as a published message or as the level's
 * finish.
 */
#include "game/minigames/OneItemUiService.h"

#include "game/level/GameLevel.h"
#include "game/minigames/OneItemGameService.h"
#include "game/search/HiddenObject.h"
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

// Without a game the progress is 0. The bar, the stars and the result screen all take their value
// from here, so they agree.
float OneItemUiService::Result() const { return gameService ? gameService->LevelNormalizedProgress() : 0.0f; }

void OneItemUiService::OnStart() {
    // Returning here leaves the buttons unwired as well as the bus, since their set-up follows
    // below.
    if (!gameLevel) {
        Log::Error("OneItemUiService: no GameLevel in the level's container", this);
        return;
    }
    MessageBus& bus = gameLevel->MessageBus();
    bus.Subscribe<GameMessages::HiddenObjectFound>([this](auto msg) { ObjectFound(msg); });
    bus.Subscribe<SingleObjMiniGameMessages::ShowTutorial>([this](auto msg) { ShowTutorial(msg); });
    bus.Subscribe<SingleObjMiniGameMessages::OneItemGameEnded>([this](auto msg) { GameEnded(msg); });

    // The callback captures the level pointer itself, checked above, and so does not reach through
    // this component.
    GameLevel* level = gameLevel;
    screen.SetUp([level] { level->MessageBus().Publish(SingleObjMiniGameMessages::TutorialFinished{}); },
                 [this] { InvokeLevelFinish(); });
    // Gives the counter a value before the first update: a target of 12 reads "0/12", and a
    // missing game reads "0/0".
    if (Text* counter = objectsCounter.Get())
        counter->SetText(fmt::format("0/{0}", gameService ? gameService->MaxObjectsCount() : 0));
}

void OneItemUiService::OnUpdate() {
    if (!gameService) return;
    if (Text* time = timeUi.Get()) time->SetText(MinigameScreen::FormatTime(gameService->Timer()));
    ShowProgress();
}

// Reads the game without a null check, so callers must test gameService first, as OnUpdate and
// ObjectFound do.
void OneItemUiService::ShowProgress() {
    if (Text* counter = objectsCounter.Get())
        counter->SetText(fmt::format("{0}/{1}", gameService->FoundObjectsCount, gameService->MaxObjectsCount()));
    if (Image* bar = screen.ProgressBar.Get()) bar->SetFillAmount(Result());
}

void OneItemUiService::ShowTutorial(SingleObjMiniGameMessages::ShowTutorial) {
    MinigameScreen::ShowTutorial(screen.TutorialGroup.Get());
}

void OneItemUiService::ObjectFound(GameMessages::HiddenObjectFound taped) {
    // The rising number needs both the prefab and the clicked object; without either, the counter
    // and stars are still brought up to date.
    if (screen.NumberPrefab && taped.ClickedObject)
        MinigameScreen::FloatNumber(*screen.NumberPrefab, taped.ClickedObject->GetTransform().Position());
    // This screen's frame came before the game's: the find shows in the frame it was made.
    if (gameService) ShowProgress();
    MinigameScreen::ShowPassedProgressStars(screen.ProgressStars, screen.ProgressStarsShown, Result());
}

void OneItemUiService::GameEnded(SingleObjMiniGameMessages::OneItemGameEnded) {
    MinigameScreen::ResultScreen result = screen.ResultParts();
    result.ZeroLabelsBelowFirstStar = true;
    MinigameScreen::PlayResult(result, Result(), *this);
}

void OneItemUiService::InvokeLevelFinish() { screen.FinishLevel(gameLevel); }

// Several names differ from the members they fill: "stars" is ProgressStars, while
// "congratsScreenStars" is ResultStars. Renaming a member does not change the name the visitor
// sees.
void OneItemUiService::VisitFields(FieldVisitor& visitor) {
    visitor.Field("targetItem", targetItem);
    visitor.Field("tutorialGroup", screen.TutorialGroup);
    visitor.Field("tutorialFinishButton", screen.TutorialFinishButton);
    visitor.Field("progressBar", screen.ProgressBar);
    visitor.Field("timeUi", timeUi);
    visitor.Field("objectsCounter", objectsCounter);
    visitor.Field("stars", screen.ProgressStars);
    visitor.Field("congratsScreen", screen.CongratsScreen);
    visitor.Field("continueButton", screen.ContinueButton);
    visitor.Field("congratsScreenStars", screen.ResultStars);
    visitor.Field("mapBonus", screen.MapBonus);
    visitor.Field("eyeBonus", screen.EyeBonus);
    visitor.Field("handBonus", screen.HandBonus);
    visitor.Field("resultTitle", screen.ResultTitle);
    visitor.Field("numberPrefab", screen.NumberPrefab);
}

} // namespace hog
