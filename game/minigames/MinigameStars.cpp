#include "game/minigames/MinigameStars.h"

#include "game/hints/HintService.h"
#include "game/level/GameLevel.h"
#include "game/level/GameMessages.h"
#include "game/shell/App.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/settings/StoredSettings.h"
#include "platform/tween/Tweens.h"

#include <limits>

namespace hog {

float MinigameStars::Result(int achieved, int aimed) {
    // Aiming at nothing, any achievement has reached the aim and passes every threshold.
    if (aimed == 0) return achieved > 0 ? std::numeric_limits<float>::infinity() : 0;
    if (aimed < 0) return 0;
    return static_cast<float>(achieved) / static_cast<float>(aimed);
}

// 6 of 12 gives 0.5, which lies above the first threshold only: one star.
int MinigameStars::For(float result) {
    int stars = 0;
    for (float threshold : Thresholds)
        if (result > threshold) ++stars;
    return stars;
}

bool MinigameStars::PaidForCurrentLevel() { return StoredSettings::GetInt(PAID_LEVEL_KEY, -1) == App::CurrentLevel(); }

void MinigameStars::Grant(int stars) {
    if (stars <= 0 || PaidForCurrentLevel()) return;
    // Pending until the counts' commit, which writes both at once.
    StoredSettings::SetInt(PAID_LEVEL_KEY, App::CurrentLevel());
    HintService::IncreaseAllBonusesCount(stars);
}

void MinigameStars::MoveOn(GameLevel& level, const Component& game) {
    Log::Info("this level's stars were paid in an earlier run; it is not played again", &game);
    Handle<GameLevel> listening(&level);
    // A frame later, when the level root listens for the completion.
    Tweens::DelayedCall(
        0,
        [listening] {
            if (GameLevel* root = listening.Get()) root->MessageBus().Publish(GameMessages::LevelCompleted{0});
        },
        UpdateType::Unscaled);
}

} // namespace hog
