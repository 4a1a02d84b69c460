/*
 * Turns messages from a level's bus into sound effects and starts the level's music. Injection
 * supplies the level and the search service, creation subscribes to the bus, and the music waits
 * for the start. Most messages map straight to one clip, but a find first asks the search service
 * for its kind's counts to choose between two. The clips and the music volume come in through the
 * visited fields.
 */
#include "game/audio/LevelSounds.h"

#include "game/level/GameLevel.h"
#include "game/search/HiddenObject.h"
#include "game/search/HiddenObjectsSearchService.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Container.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"

namespace hog {

HOG_REGISTER_COMPONENT(LevelSounds)

void LevelSounds::Inject(Container& container) {
    gameLevel = container.TryResolve<GameLevel>();
    // May stay null without an error; finds then use the ordinary find sound.
    searchService = container.TryResolve<HiddenObjectsSearchService>();
}

void LevelSounds::OnCreate() {
    if (!gameLevel) {
        Log::Error("LevelSounds: no GameLevel in the level's container; the level is silent", this);
        return;
    }
    MessageBus& bus = gameLevel->MessageBus();
    bus.Subscribe<GameMessages::HiddenObjectFound>([this](GameMessages::HiddenObjectFound msg) { HandleFound(msg); });
    bus.Subscribe<GameMessages::MissedClick>([this](GameMessages::MissedClick) { Audio::PlayEffect(missSound); });
    bus.Subscribe<GameMessages::LevelCompleted>(
        [this](GameMessages::LevelCompleted) { Audio::PlayEffect(levelCompleteSound); });
    bus.Subscribe<BalloonsMinigameMessages::BalloonTaped>(
        [this](BalloonsMinigameMessages::BalloonTaped) { Audio::PlayEffect(balloonPopSound); });
}

void LevelSounds::OnStart() { Audio::PlayMusic(music, musicVolume); }

void LevelSounds::HandleFound(const GameMessages::HiddenObjectFound& msg) {
    // The search service has counted the find before publishing it.
    const HiddenObjectsSearchService::Counts* counts =
        searchService && msg.ClickedObject ? searchService->FoundCountsOf(msg.ClickedObject->Id()) : nullptr;
    // With x as found and y as the goal, 2 of 3 plays the find sound and 3 of 3 the completing
    // one. Without counts, because the service, the object or its entry is missing, the find
    // counts as ordinary.
    bool kindDone = counts && counts->x >= counts->y;
    Audio::PlayEffect(kindDone ? kindCompleteSound : findSound);
}

void LevelSounds::VisitFields(FieldVisitor& visitor) {
    visitor.Field("findSound", findSound);
    visitor.Field("kindCompleteSound", kindCompleteSound);
    visitor.Field("missSound", missSound);
    visitor.Field("levelCompleteSound", levelCompleteSound);
    visitor.Field("balloonPopSound", balloonPopSound);
    visitor.Field("music", music);
    visitor.Field("musicVolume", musicVolume);
}

} // namespace hog
