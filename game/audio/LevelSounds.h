#pragma once

#include "game/level/GameMessages.h"
#include "platform/core/Component.h"

#include <memory>

namespace hog {

class AudioClip;
class GameLevel;
class HiddenObjectsSearchService;

// The sounds of one level, played from its bus: a find, the find that completes its
// kind, a tap that hits nothing, the level completed, a balloon popped; and the place's
// music loop from the level's start. A level type without some of these messages simply
// never plays their sounds.
class LevelSounds : public Component {
    HOG_COMPONENT(LevelSounds)
public:
    void Inject(Container& container) override;
    void OnCreate() override;
    void OnStart() override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    void HandleFound(const GameMessages::HiddenObjectFound& msg);

    GameLevel* gameLevel = nullptr;
    HiddenObjectsSearchService* searchService = nullptr;
    std::shared_ptr<AudioClip> findSound;
    std::shared_ptr<AudioClip> kindCompleteSound;
    std::shared_ptr<AudioClip> missSound;
    std::shared_ptr<AudioClip> levelCompleteSound;
    std::shared_ptr<AudioClip> balloonPopSound;
    std::shared_ptr<AudioClip> music;
    // The loop plays under the effects, never over them.
    float musicVolume = 0.35f;
};

} // namespace hog
