#pragma once

#include "platform/math/Vector.h"

#include <functional>
#include <optional>

namespace hog {

class Object;
class HiddenObject;
class HiddenObjectTable;
class SavingService;

// The general game's messages, travelling on a level's bus.
struct GameMessages {
    struct LoadNextLevel {};
    struct RegisterAdvBlocker {
        Object* Blocker = nullptr;
        bool BlockingState = false;
    };
    struct GameLevelInitialization {
        const HiddenObjectTable* objects = nullptr;
    };
    // Every hidden object on an active object adds itself to the table, in the order the
    // objects were created: the order of the scene.
    struct HiddenObjectRollCall {
        HiddenObjectTable* Objects = nullptr;
    };
    struct LevelTime {
        int Level = 0;
        float Seconds = 0;
    };
    // The level's time counter answers, unless a counter before it has.
    struct LevelTimeRequest {
        std::optional<LevelTime>* Answer = nullptr;
    };
    struct HiddenObjectFound {
        HiddenObject* ClickedObject = nullptr;
    };
    struct CameraTeleportRequest {
        Vector3 Target;
    };
    struct RvRequest {
        std::function<void()> SuccessCallback;
    };
    struct MissedClick {};
    struct LevelCompleted {
        float Delay = 0;
        explicit LevelCompleted(float delay = 0) : Delay(delay) {}
    };
    struct SaveDataRequest {
        hog::SavingService* SavingService = nullptr;
    };
    struct LoadDataRequest {
        hog::SavingService* SavingService = nullptr;
    };
    struct GameDataLoaded {};
    struct ForceUpdateUI {};
};

// The balloon minigame's messages.
struct BalloonsMinigameMessages {
    struct ShowTutorial {};
    struct TutorialFinished {};
    struct BalloonTaped {
        float Points = 0;
        class Transform* Balloon = nullptr;
    };
    struct BalloonGameEnded {};
};

// The one-item minigame's messages.
struct SingleObjMiniGameMessages {
    struct ShowTutorial {};
    struct TutorialFinished {};
    struct OneItemGameEnded {};
};

} // namespace hog
