#include "game/level/GameLevel.h"

#include "game/search/HiddenObject.h"
#include "game/shell/App.h"
#include "game/shell/LevelTimeCounter.h"
#include "kit/services/ZephtideAnalyticsManager.h"
#include "platform/core/Engine.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/StateVisitor.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

#include <fmt/format.h>

namespace hog {

HOG_REGISTER_COMPONENT(GameLevel)

HiddenObjectTable GameLevel::GetAllHiddenObjects() const {
    HiddenObjectTable table;
    for (HiddenObject* object : Engine::Current().FindObjectsOfType<HiddenObject>(IncludeInactive::No))
        table.Add(object->Id(), object);
    return table;
}

void GameLevel::OnStart() {
    Time::SetTargetFrameRate(60);
    hiddenObjects = GetAllHiddenObjects();
    messageBus.Publish(GameMessages::GameLevelInitialization{&hiddenObjects});
    messageBus.Subscribe<GameMessages::LevelCompleted>([this](GameMessages::LevelCompleted msg) { HandleLevelCompletion(msg); });
}

void GameLevel::HandleLevelCompletion(GameMessages::LevelCompleted msg) {
    try {
        auto* counter = Engine::Current().FindObjectOfType<LevelTimeCounter>();
        if (!counter) throw std::runtime_error("no LevelTimeCounter in the loaded scenes");
        ZephtideAnalyticsManager::CustomTrackingEvent(fmt::format("LEVEL_TIME_{0}", App::CurrentLevel()), counter->LevelTime);
    } catch (const std::exception& e) {
        Log::Exception(e, this);
    }
    Handle<GameLevel> self(this);
    Tweens::DelayedCall(msg.Delay, [self] {
        if (GameLevel* level = self.Get()) level->RequestNextLevel();
    }, UpdateType::Unscaled);
}

// The shell subscribes to a level's bus only once the level's curtain has lifted, so a
// level completed sooner (restored with every object found) must wait for it.
bool GameLevel::ShellListens() const { return messageBus.HasSubscribers<GameMessages::LoadNextLevel>(); }

void GameLevel::RequestNextLevel() {
    if (ShellListens())
        messageBus.Publish(GameMessages::LoadNextLevel{});
    else
        Component::StartRoutine(RequestNextLevelOnceTheShellListens());
}

Routine GameLevel::RequestNextLevelOnceTheShellListens() {
    co_await Until{[this] { return ShellListens(); }};
    RequestNextLevel();
}

void GameLevel::VisitFields(FieldVisitor& visitor) { visitor.Field("confinerCollider", confinerCollider); }

void GameLevel::VisitState(StateVisitor& visitor) const {
    size_t count = 0;
    for (auto& [kind, list] : hiddenObjects) count += list.size();
    visitor.State("HiddenObjectCount", count);
    visitor.State("KindCount", hiddenObjects.KindCount());
}

} // namespace hog
