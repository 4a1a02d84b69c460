#include "game/minigames/BalloonUiService.h"

#include "game/level/GameLevel.h"
#include "game/minigames/BalloonGameService.h"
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

HOG_REGISTER_COMPONENT(BalloonUiService)

namespace {

void ResetResultStar(Image& star) {
    star.GetTransform().SetLocalScale(Vector3());
    star.SetColor(Color::White());
}

} // namespace

void BalloonUiService::Inject(Container& container) {
    gameLevel = container.TryResolve<GameLevel>();
    balloonGameService = container.TryResolve<BalloonGameService>();
}

float BalloonUiService::Result() const { return balloonGameService ? balloonGameService->LevelNormalizedProgress() : 0.0f; }

void BalloonUiService::OnCreate() {
    if (!gameLevel) {
        Log::Error("BalloonUiService: no GameLevel in the level's container", this);
        return;
    }
    MessageBus& bus = gameLevel->MessageBus();
    bus.Subscribe<BalloonsMinigameMessages::ShowTutorial>([this](auto msg) { ShowTutorial(msg); });
    bus.Subscribe<BalloonsMinigameMessages::BalloonTaped>([this](auto msg) { BalloonTaped(msg); });
    bus.Subscribe<BalloonsMinigameMessages::BalloonGameEnded>([this](auto msg) { GameEnded(msg); });

    MinigameScreen::HideGroup(tutorialGroup.Get());
    if (Button* button = tutorialFinishButton.Get()) {
        GameLevel* level = gameLevel;
        button->OnClick.Add([level] { level->MessageBus().Publish(BalloonsMinigameMessages::TutorialFinished{}); });
    }
    if (Image* bar = progressBar.Get()) bar->SetFillAmount(0);
    MinigameScreen::ResetProgressStars(stars, progressStarsShowed);
    for (const Handle<Image>& star : stars)
        if (Image* image = star.Get()) ResetResultStar(*image);
    MinigameScreen::HideGroup(congratsScreen.Get());
    for (const Handle<Image>& star : congratsScreenStar)
        if (Image* image = star.Get()) ResetResultStar(*image);
    if (Button* button = continueButton.Get()) {
        continueButtonGroup.Reset(MinigameScreen::PrepareContinueGroup(*button));
        button->OnClick.Add([this] { InvokeLevelFinish(); });
    }
}

void BalloonUiService::OnUpdate() {
    if (!balloonGameService) return;
    if (Text* timer = timerUI.Get()) timer->SetText(MinigameScreen::FormatTime(balloonGameService->Timer()));
    // The count shows against the aim, as the one-item game's does.
    if (Text* count = balloonsCountUi.Get())
        count->SetText(fmt::format("{}/{}", balloonGameService->Points(), balloonGameService->MaxCollectedBalloons()));
    if (Image* bar = progressBar.Get()) bar->SetFillAmount(Result());
}

void BalloonUiService::ShowTutorial(BalloonsMinigameMessages::ShowTutorial) { MinigameScreen::ShowTutorial(tutorialGroup.Get()); }

void BalloonUiService::BalloonTaped(BalloonsMinigameMessages::BalloonTaped taped) {
    if (numberPrefab && taped.Balloon) MinigameScreen::FloatNumber(*numberPrefab, taped.Balloon->Position());
    MinigameScreen::ShowPassedProgressStars(stars, progressStarsShowed, Result());
}

void BalloonUiService::GameEnded(BalloonsMinigameMessages::BalloonGameEnded) {
    MinigameScreen::PlayResult({.Screen = congratsScreen.Get(),
                                .Title = resultTitle.Get(),
                                .Stars = congratsScreenStar,
                                .BonusLabels = {mapBonus, eyeBonus, handBonus},
                                .ContinueGroup = continueButtonGroup.Get()},
                               Result(), *this);
}

void BalloonUiService::InvokeLevelFinish() {
    if (CanvasGroup* screen = congratsScreen.Get()) screen->SetBlocksRaycasts(false);
    if (gameLevel) gameLevel->MessageBus().Publish(GameMessages::LevelCompleted{0});
}

void BalloonUiService::VisitFields(FieldVisitor& visitor) {
    visitor.Field("tutorialGroup", tutorialGroup);
    visitor.Field("tutorialFinishButton", tutorialFinishButton);
    visitor.Field("progressBar", progressBar);
    visitor.Field("timerUI", timerUI);
    visitor.Field("balloonsCountUi", balloonsCountUi);
    visitor.Field("stars", stars);
    visitor.Field("congratsScreen", congratsScreen);
    visitor.Field("continueButton", continueButton);
    visitor.Field("congratsScreenStar", congratsScreenStar);
    visitor.Field("mapBonus", mapBonus);
    visitor.Field("eyeBonus", eyeBonus);
    visitor.Field("handBonus", handBonus);
    visitor.Field("resultTitle", resultTitle);
    visitor.Field("numberPrefab", numberPrefab);
}

} // namespace hog
