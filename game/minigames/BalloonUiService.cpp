/*
 * Shows the balloon game's state on screen. The clock, the count and the bar are polled from the
 * game service each frame, while the tutorial, the floating numbers and the final result are
 * triggered by messages from the level's bus. In the other direction, closing the tutorial
 * publishes the message that starts the game's clock. Most of the display work is handed to the
 * shared MinigameScreen, with this component supplying the progress value.
 */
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

// Puts a star in its hidden starting state: scaled to nothing, with its tint back to white.
void ResetResultStar(Image& star) {
    star.GetTransform().SetLocalScale(Vector3());
    star.SetColor(Color::White());
}

} // namespace

void BalloonUiService::Inject(Container& container) {
    gameLevel = container.TryResolve<GameLevel>();
    balloonGameService = container.TryResolve<BalloonGameService>();
}

// Gives 0 without a game service, so the bar and the stars can be asked for at any time.
float BalloonUiService::Result() const {
    return balloonGameService ? balloonGameService->LevelNormalizedProgress() : 0.0f;
}

// Subscribes here because the game service publishes ShowTutorial from its OnStart, and the bus
// keeps no messages for late subscribers. Without a level nothing is wired, and the screen only
// shows the polled values.
void BalloonUiService::OnCreate() {
    if (!gameLevel) {
        Log::Error("BalloonUiService: no GameLevel in the level's container", this);
        return;
    }
    MessageBus& bus = gameLevel->MessageBus();
    bus.Subscribe<BalloonsMinigameMessages::ShowTutorial>([this](auto msg) { ShowTutorial(msg); });
    bus.Subscribe<BalloonsMinigameMessages::BalloonTaped>([this](auto msg) { BalloonTaped(msg); });
    bus.Subscribe<BalloonsMinigameMessages::BalloonGameEnded>([this](auto msg) { GameEnded(msg); });

    for (const Handle<Image>& star : screen.ProgressStars)
        if (Image* image = star.Get()) ResetResultStar(*image);
    MinigameScreen::HideGroup(screen.CongratsScreen.Get());
    for (const Handle<Image>& star : screen.ResultStars)
        if (Image* image = star.Get()) ResetResultStar(*image);
    GameLevel* level = gameLevel;
    // The first callback publishes TutorialFinished, on which the game service sets
    // BalloonGameTutorialShown and begins counting down. The second leaves the level.
    screen.SetUp([level] { level->MessageBus().Publish(BalloonsMinigameMessages::TutorialFinished{}); },
                 [this] { InvokeLevelFinish(); });
}

void BalloonUiService::OnUpdate() {
    if (!balloonGameService) return;
    if (Text* timer = timerUI.Get()) timer->SetText(MinigameScreen::FormatTime(balloonGameService->Timer()));
    // The count shows against the aim, as the one-item game's does.
    if (Text* count = balloonsCountUi.Get())
        count->SetText(fmt::format("{}/{}", balloonGameService->Points(), balloonGameService->MaxCollectedBalloons()));
    // The bar uses the same progress value as the stars and the reward, so all three agree.
    if (Image* bar = screen.ProgressBar.Get()) bar->SetFillAmount(Result());
}

void BalloonUiService::ShowTutorial(BalloonsMinigameMessages::ShowTutorial) {
    MinigameScreen::ShowTutorial(screen.TutorialGroup.Get());
}

void BalloonUiService::BalloonTaped(BalloonsMinigameMessages::BalloonTaped taped) {
    // The balloon is still in place at this moment, since the game service disables it only after
    // this handler returns. The number therefore floats up from where the balloon was popped.
    if (screen.NumberPrefab && taped.Balloon)
        MinigameScreen::FloatNumber(*screen.NumberPrefab, taped.Balloon->Position());
    // The pop is already counted in Result, so a star reached by this very balloon shows at once.
    // ProgressStarsShown is passed along to carry over between pops which stars have been dealt
    // with.
    MinigameScreen::ShowPassedProgressStars(screen.ProgressStars, screen.ProgressStarsShown, Result());
}

void BalloonUiService::GameEnded(BalloonsMinigameMessages::BalloonGameEnded) {
    MinigameScreen::PlayResult(screen.ResultParts(), Result(), *this);
}

void BalloonUiService::InvokeLevelFinish() { screen.FinishLevel(gameLevel); }

// The parts held in `screen` are exposed as fields of this component, some under keys unlike their
// member names: "stars" is ProgressStars and "congratsScreenStar" is ResultStars.
void BalloonUiService::VisitFields(FieldVisitor& visitor) {
    visitor.Field("tutorialGroup", screen.TutorialGroup);
    visitor.Field("tutorialFinishButton", screen.TutorialFinishButton);
    visitor.Field("progressBar", screen.ProgressBar);
    visitor.Field("timerUI", timerUI);
    visitor.Field("balloonsCountUi", balloonsCountUi);
    visitor.Field("stars", screen.ProgressStars);
    visitor.Field("congratsScreen", screen.CongratsScreen);
    visitor.Field("continueButton", screen.ContinueButton);
    visitor.Field("congratsScreenStar", screen.ResultStars);
    visitor.Field("mapBonus", screen.MapBonus);
    visitor.Field("eyeBonus", screen.EyeBonus);
    visitor.Field("handBonus", screen.HandBonus);
    visitor.Field("resultTitle", screen.ResultTitle);
    visitor.Field("numberPrefab", screen.NumberPrefab);
}

} // namespace hog
