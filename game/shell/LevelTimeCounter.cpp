/*
 * Adds up the play clock's frame times into the level's total, saves and restores that total under
 * the component's guid, and reports it to whoever asks on the level's message bus. Loading
 * replaces the total, and OnUpdate then counts on from the restored value.
 */
#include "game/shell/LevelTimeCounter.h"

#include "game/level/GameLevel.h"
#include "game/persistence/SavingService.h"
#include "game/shell/App.h"
#include "platform/core/Container.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/StateVisitor.h"
#include "platform/time/PlayClock.h"

#include <fmt/format.h>

namespace hog {

HOG_REGISTER_COMPONENT(LevelTimeCounter)

namespace {
// Initialising this constant registers the record type with TypedJson at static initialisation;
// the value itself is not read, hence maybe_unused.
[[maybe_unused]] const bool registeredRecord = TypedJson::Register<LevelTimeCounter::LevelTimeData>();
}

void LevelTimeCounter::LevelTimeData::WriteMembers(nlohmann::ordered_json& object) const {
    object["LevelTime"] = TypedJson::Float(LevelTime);
}

void LevelTimeCounter::LevelTimeData::ReadMembers(const nlohmann::ordered_json& object) {
    LevelTime = TypedJson::ReadFloat(object, "LevelTime");
}

void LevelTimeCounter::Inject(Container& container) { gameLevel = container.TryResolve<GameLevel>(); }

void LevelTimeCounter::OnCreate() {
    // Without a GameLevel the counter still counts and saves; it only leaves requests unanswered.
    if (!gameLevel) return;
    Handle<LevelTimeCounter> self(this);
    gameLevel->MessageBus().Subscribe<GameMessages::LevelTimeRequest>([self](GameMessages::LevelTimeRequest request) {
        LevelTimeCounter* counter = self.Get();
        // The first answer stands: a counter leaves an answered request alone. A destroyed counter
        // is caught by the handle, and an inactive one stays silent. Answer is a pointer, so the
        // write reaches the sender although the request is passed by value.
        if (counter && !*request.Answer && counter->GetGameObject().ActiveInHierarchy())
            *request.Answer = GameMessages::LevelTime{App::CurrentLevel(), counter->LevelTime};
    });
}

void LevelTimeCounter::OnUpdate() { LevelTime += PlayClock::DeltaTime(); }

void LevelTimeCounter::SaveData(SavingService& service) {
    LevelTimeData record;
    record.LevelTime = LevelTime;
    service.AddSaveData("", guid, record);
    Log::Info(fmt::format("Save level time {0}", LevelTime), this);
}

void LevelTimeCounter::LoadData(SavingService& service) {
    // With no record under this guid, the time counted so far is kept.
    if (auto record = service.LoadSaveData<LevelTimeData>("", guid)) {
        LevelTime = record->LevelTime;
        Log::Info(fmt::format("Load level time {0}", LevelTime), this);
    }
}

void LevelTimeCounter::VisitFields(FieldVisitor& visitor) { visitor.Field("guid", guid); }

void LevelTimeCounter::VisitState(StateVisitor& visitor) const { visitor.State("LevelTime", LevelTime); }

} // namespace hog
