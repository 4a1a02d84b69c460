/*
 * Takes a level from gathering its hidden objects to asking for the next level. Questions go out
 * on the bus with a pointer to a local variable that the subscribers fill in, so the answer must
 * be there when Publish returns. On completion the level's time is reported, the delay runs, and
 * LoadNextLevel is published once it has a subscriber.
 */
#include "game/level/GameLevel.h"

#include "kit/services/ZephtideAnalyticsManager.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/StateVisitor.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

#include <fmt/format.h>

#include <optional>
#include <stdexcept>

namespace hog {

HOG_REGISTER_COMPONENT(GameLevel)

HiddenObjectTable GameLevel::GetAllHiddenObjects() {
    HiddenObjectTable table;
    messageBus.Publish(GameMessages::HiddenObjectRollCall{&table});
    return table;
}

void GameLevel::OnStart() {
    Time::SetTargetFrameRate(60);
    hiddenObjects = GetAllHiddenObjects();
    // Subscribers get a pointer to the member, not to a temporary table, so it stays valid while
    // the level lives.
    messageBus.Publish(GameMessages::GameLevelInitialization{&hiddenObjects});
    messageBus.Subscribe<GameMessages::LevelCompleted>(
        [this](GameMessages::LevelCompleted msg) { HandleLevelCompletion(msg); });
}

void GameLevel::HandleLevelCompletion(GameMessages::LevelCompleted msg) {
    // A level without a time counter makes AskLevelTime throw; catching it here keeps the tracking
    // from stopping the move to the next level. Level 7 is reported as LEVEL_TIME_7.
    try {
        GameMessages::LevelTime time = AskLevelTime();
        ZephtideAnalyticsManager::CustomTrackingEvent(fmt::format("LEVEL_TIME_{0}", time.Level), time.Seconds);
    } catch (const std::exception& e) {
        Log::Exception(e, this);
    }
    // The level may be destroyed during the delay; the handle then gives null and nothing is
    // requested. The delay runs on unscaled time, so slowed or paused game time does not stretch
    // it.
    Handle<GameLevel> self(this);
    Tweens::DelayedCall(
        msg.Delay,
        [self] {
            if (GameLevel* level = self.Get()) level->RequestNextLevel();
        },
        UpdateType::Unscaled);
}

GameMessages::LevelTime GameLevel::AskLevelTime() {
    std::optional<GameMessages::LevelTime> time;
    messageBus.Publish(GameMessages::LevelTimeRequest{&time});
    if (!time) throw std::runtime_error("no LevelTimeCounter in the level");
    return *time;
}

// The shell subscribes to a level's bus only once the level's curtain has lifted, so a
// level completed sooner (restored with every object found) must wait for it.
bool GameLevel::ShellListens() const { return messageBus.HasSubscribers<GameMessages::LoadNextLevel>(); }

void GameLevel::RequestNextLevel() {
    // A message published with no subscriber would reach nobody, and the game would stay on the
    // finished level.
    if (ShellListens())
        messageBus.Publish(GameMessages::LoadNextLevel{});
    else
        Component::StartRoutine(RequestNextLevelOnceTheShellListens());
}

Routine GameLevel::RequestNextLevelOnceTheShellListens() {
    // Checked again until a subscriber appears; RequestNextLevel then takes its publishing branch.
    co_await Until{[this] { return ShellListens(); }};
    RequestNextLevel();
}

void GameLevel::VisitFields(FieldVisitor& visitor) { visitor.Field("confinerCollider", confinerCollider); }

void GameLevel::VisitState(StateVisitor& visitor) const {
    size_t count = 0;
    // Sums the lists of all kinds: two kinds with 3 and 4 objects give a HiddenObjectCount of 7
    // and a KindCount of 2.
    for (auto& [kind, list] : hiddenObjects) count += list.size();
    visitor.State("HiddenObjectCount", count);
    visitor.State("KindCount", hiddenObjects.KindCount());
}

} // namespace hog
