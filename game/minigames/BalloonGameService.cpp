/*
 * Drives the balloon game from tutorial to reward. At start it collects the characters that can
 * release balloons, sets the clock and asks for the tutorial over the level's message bus; the
 * answer lets the per-frame update run. That update alternates between scheduling a release and
 * carrying it out, counts the clock down and turns taps into pops. Both the clock and the pop
 * count can end the game, and `levelFinished` keeps the end from happening twice. The screen
 * learns of pops and of the end through messages.
 */
#include "game/minigames/BalloonGameService.h"

#include "game/level/GameLevel.h"
#include "game/minigames/Balloon.h"
#include "game/minigames/BalloonsPool.h"
#include "game/minigames/CharacterCreator.h"
#include "game/minigames/MinigameStars.h"
#include "game/minigames/PlayArea.h"
#include "game/search/UiUtilities.h"
#include "game/tools/AnimationRandomer.h"
#include "platform/camera/Camera.h"
#include "platform/core/Container.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/StateVisitor.h"
#include "platform/time/Time.h"

namespace hog {

HOG_REGISTER_COMPONENT(BalloonGameService)

float BalloonGameService::LevelNormalizedProgress() const {
    return MinigameStars::Result(points, maxCollectedBalloons);
}

float BalloonGameService::LevelTimeNormalizedProgress() const {
    // Rises from 0 to 1 as the clock runs down: with 60 seconds in all and 15 left it is 0.75. A
    // duration of zero counts as already over, which avoids dividing by it.
    return bonusLevelDuration > 0 ? (bonusLevelDuration - timer) / bonusLevelDuration : 1.0f;
}

void BalloonGameService::Inject(Container& container) { gameLevel = container.TryResolve<GameLevel>(); }

void BalloonGameService::OnCreate() {
    points = 0;
    timer = 0;
}

void BalloonGameService::OnStart() {
    if (!gameLevel) {
        Log::Error("BalloonGameService: no GameLevel in the level's container", this);
        return;
    }
    gameLevel->MessageBus().Subscribe<BalloonsMinigameMessages::TutorialFinished>(
        [this](BalloonsMinigameMessages::TutorialFinished msg) { OnTutorialFinished(msg); });
    balloonsSources.clear();
    // Kept as handles rather than pointers, so that a character destroyed during play is noticed
    // when a balloon is due.
    for (const Source& source : FindSources()) balloonsSources.emplace_back(source.Character);
    // Without a source the game still runs its clock to the end, so the player can go on.
    if (balloonsSources.empty())
        Log::Error("BalloonGameService: no character inside the play area to release balloons; none will rise", this);
    // A level already paid for is not played again. The clock stays at 0 and `levelFinished` is
    // set, so OnUpdate neither releases balloons nor grants a second reward.
    if (MinigameStars::PaidForCurrentLevel()) {
        levelFinished = true;
        MinigameStars::MoveOn(*gameLevel, *this);
        return;
    }
    timer = bonusLevelDuration;
    if (!BalloonGameTutorialShown) gameLevel->MessageBus().Publish(BalloonsMinigameMessages::ShowTutorial{});
}

void BalloonGameService::OnTutorialFinished(BalloonsMinigameMessages::TutorialFinished) {
    BalloonGameTutorialShown = true;
}

bool BalloonGameService::IsCharacterInside(Vector3 position) {
    // Looks the level up from the scene when none was injected, and keeps it for later calls.
    if (!gameLevel) gameLevel = LevelRootOf(GetGameObject().GetScene());
    std::optional<Bounds> area = PlayAreaBounds(gameLevel);
    return area && InsidePlayArea(*area, position);
}

// Searches the scene afresh on every call. The pivot's position decides whether a character
// counts, although balloons later start from the CharacterCreator found beneath it.
std::vector<BalloonGameService::Source> BalloonGameService::FindSources() {
    std::vector<Source> sources;
    for (AnimationRandomer* pivot : GetGameObject().GetScene().FindComponents<AnimationRandomer>(IncludeInactive::No)) {
        auto* creator = pivot->GetGameObject().GetComponentInChildren<CharacterCreator>(IncludeInactive::No);
        if (creator && IsCharacterInside(pivot->GetTransform().Position())) sources.push_back({pivot, creator});
    }
    return sources;
}

void BalloonGameService::RenameBalloonsSources() {
    for (const Source& source : FindSources()) source.Pivot->GetGameObject().SetName("Balloons Source");
}

void BalloonGameService::OnUpdate() {
    // Holds everything back, the clock included, until the tutorial has been closed.
    if (!BalloonGameTutorialShown) return;
    // A negative time means that no release is planned.
    if (nextBalloonSpawnTime < 0) ScheduleBalloon();
    // Tested before the countdown, so the end comes on the frame after the clock crosses zero. In
    // between, the timer may be slightly negative, and the checks below stop releases and taps.
    if (timer <= 0) {
        if (!levelFinished) EndGame();
        timer = 0;
        return;
    }
    timer -= Time::DeltaTime();
    if (timer > 0 && nextBalloonSpawnTime >= 0 && static_cast<float>(Time::TimeSinceStart()) > nextBalloonSpawnTime) {
        ReleaseBalloon();
        // Cleared even if no balloon could be released, so the next attempt waits for a fresh
        // interval instead of repeating every frame.
        nextBalloonSpawnTime = -1;
    }
    if (timer > 0 && Input::PrimaryDown() && !UiUtilities::IsPointerOverUIObject()) HandleTap();
}

void BalloonGameService::ScheduleBalloon() {
    float interval = Random::Range(balloonSpawnRateRange.x, balloonSpawnRateRange.y);
    // Shortens the wait as the game goes on. With the default curve the factor is 0.55 at half
    // time, so a drawn interval of 0.4 seconds becomes 0.22.
    float factor = ballonSpawnRateFactor.Evaluate(LevelTimeNormalizedProgress());
    nextBalloonSpawnTime = static_cast<float>(Time::TimeSinceStart()) + interval * factor;
}

void BalloonGameService::ReleaseBalloon() {
    std::vector<CharacterCreator*> alive;
    for (const Handle<CharacterCreator>& source : balloonsSources)
        if (CharacterCreator* creator = source.Get()) alive.push_back(creator);
    if (alive.empty()) return;
    CharacterCreator& source = *alive[static_cast<size_t>(Random::Range(0, static_cast<int>(alive.size())))];
    BalloonsPool* pool = BalloonsPool::SharedInstance();
    GameObject* free = pool ? pool->GetPooledObject() : nullptr;
    // An empty pool just skips this release.
    if (!free) return;
    // Position and scale are set before activation, so a reused balloon does not appear at its
    // former place or size.
    free->GetTransform().SetPosition(source.GetTransform().Position());
    free->GetTransform().SetLocalScale(Vector3());
    free->SetActive(true);
    if (auto* balloon = free->GetComponent<Balloon>()) balloon->PlayAnimation();
}

void BalloonGameService::HandleTap() {
    Camera* camera = Camera::Main();
    if (!camera) return;
    Vector3 world = camera->ScreenToWorldPoint(Vector3(Input::PointerPosition()));
    Collider2D* hit = Physics2D::OverlapPoint(world.XY());
    if (!hit) return;
    if (auto* balloon = hit->GetGameObject().GetComponent<Balloon>()) Pop(*balloon);
}

// The order matters. The point is counted first, so handlers see a result that includes this pop,
// and the balloon is disabled only after Publish returns, because they read its transform.
void BalloonGameService::Pop(Balloon& balloon) {
    points += 1;
    gameLevel->MessageBus().Publish(
        BalloonsMinigameMessages::BalloonTaped{static_cast<float>(points), &balloon.GetTransform()});
    balloon.Disable();
    if (points >= maxCollectedBalloons && !levelFinished) EndGame();
}

void BalloonGameService::EndGame() {
    // Marked first, so that a failing handler of the end cannot bring a second reward.
    levelFinished = true;
    // Granted before the announcement, so a handler that throws cannot cost the player the stars.
    MinigameStars::Grant(MinigameStars::For(LevelNormalizedProgress()));
    gameLevel->MessageBus().Publish(BalloonsMinigameMessages::BalloonGameEnded{});
}

void BalloonGameService::VisitFields(FieldVisitor& visitor) {
    visitor.Field("balloonSpawnRateRange", balloonSpawnRateRange);
    visitor.Field("ballonSpawnRateFactor", ballonSpawnRateFactor);
    visitor.Field("maxCollectedBalloons", maxCollectedBalloons);
    visitor.Field("bonusLevelDuration", bonusLevelDuration);
}

void BalloonGameService::VisitState(StateVisitor& visitor) const {
    visitor.State("Points", points);
    visitor.State("Timer", timer);
    visitor.State("BalloonGameTutorialShown", BalloonGameTutorialShown);
    visitor.State("BalloonsSources", balloonsSources.size());
    visitor.State("levelFinished", levelFinished);
}

} // namespace hog
