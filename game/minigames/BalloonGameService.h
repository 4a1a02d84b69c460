#pragma once

#include "game/level/GameMessages.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/curves/AnimationCurve.h"
#include "platform/math/Vector.h"

#include <vector>

namespace hog {

class AnimationRandomer;
class Balloon;
class CharacterCreator;
class GameLevel;

// The balloon game: once the tutorial is closed, characters inside the play area release
// balloons ever faster against the clock, and taps pop them. The end comes when the bar
// is full or the clock runs out, whichever is first; it is announced and rewarded once.
class BalloonGameService : public Component {
    HOG_COMPONENT(BalloonGameService)
public:
    bool BalloonGameTutorialShown = false;

    float Duration() const { return bonusLevelDuration; }
    int Points() const { return points; }
    float Timer() const { return timer; }
    int MaxCollectedBalloons() const { return maxCollectedBalloons; }
    float LevelNormalizedProgress() const;
    float LevelTimeNormalizedProgress() const;
    const AnimationCurve& BallonSpawnRateFactor() const { return ballonSpawnRateFactor; }
    const std::vector<Handle<CharacterCreator>>& BalloonsSources() const { return balloonsSources; }
    bool LevelFinished() const { return levelFinished; }

    void OnTutorialFinished(BalloonsMinigameMessages::TutorialFinished msg);
    // Whether the position lies within the box of the level's play area.
    bool IsCharacterInside(Vector3 position);
    // The characters of the scene that can release balloons.
    size_t CountBalloonSources() { return FindSources().size(); }
    // The designer's operation: names every character pivot that releases balloons
    // "Balloons Source".
    void RenameBalloonsSources();

    void Inject(Container& container) override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void VisitFields(FieldVisitor& visitor) override;
    void VisitState(StateVisitor& visitor) const override;

private:
    // The characters that may release balloons: those on an active pivot inside the play area.
    struct Source {
        AnimationRandomer* Pivot;
        CharacterCreator* Character;
    };
    std::vector<Source> FindSources();
    void ScheduleBalloon();
    void ReleaseBalloon();
    void HandleTap();
    void Pop(Balloon& balloon);
    void EndGame();

    int points = 0;
    float timer = 0;
    Vector2 balloonSpawnRateRange{0.25f, 0.5f};
    AnimationCurve ballonSpawnRateFactor = AnimationCurve::Linear(0, 1, 1, 0.1f);
    int maxCollectedBalloons = 100;
    float bonusLevelDuration = 60;
    GameLevel* gameLevel = nullptr;
    std::vector<Handle<CharacterCreator>> balloonsSources;
    float nextBalloonSpawnTime = -1;
    bool levelFinished = false;
};

} // namespace hog
