#pragma once

#include "game/hints/HintService.h"
#include "game/level/GameMessages.h"
#include "game/shell/App.h"
#include "platform/core/Engine.h"
#include "platform/math/Random.h"
#include "platform/scene/SceneLoader.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "testing/game/LevelFixture.h"
#include "testing/game/MinigameLevelFile.h"

#include <string>

namespace hog::test {

// A minigame level loaded on its own, with recording analytics, a fixed random seed and
// a record of the minigame messages on its bus.
class MinigameFixture : public LevelFixture {
protected:
    void StartBalloons(const MinigameLevelFile& file) {
        file.WriteBalloons(content, "scenes/Level.json");
        Load();
    }
    void StartOneItem(const MinigameLevelFile& file) {
        file.WriteOneItem(content, "scenes/Level.json");
        Load();
    }
    void Load() {
        StartEngine();
        InstallRecorders();
        if (levelNumber) StoredSettings::SetInt(App::LEVEL_PREFS, levelNumber);
        Random::InitState(12);
        SceneLoader::Current().LoadSceneNow("scenes/Level.json");
        Watch();
        MessageBus& bus = Level().MessageBus();
        bus.Subscribe<BalloonsMinigameMessages::ShowTutorial>(
            [this](auto) { messages.push_back("balloons-tutorial"); });
        bus.Subscribe<BalloonsMinigameMessages::BalloonTaped>(
            [this](auto m) { messages.push_back("taped:" + std::to_string(static_cast<int>(m.Points))); });
        bus.Subscribe<BalloonsMinigameMessages::BalloonGameEnded>(
            [this](auto) { messages.push_back("balloons-ended"); });
        bus.Subscribe<SingleObjMiniGameMessages::ShowTutorial>(
            [this](auto) { messages.push_back("one-item-tutorial"); });
        bus.Subscribe<SingleObjMiniGameMessages::OneItemGameEnded>(
            [this](auto) { messages.push_back("one-item-ended"); });
        Step(1);
    }

    GameObject& Find(const std::string& path) {
        GameObject* object = engine->ActiveScene().FindByPath(path);
        if (!object) throw std::runtime_error("no object " + path);
        return *object;
    }
    template <class T>
    T& Get(const std::string& path) {
        T* component = Find(path).GetComponent<T>();
        if (!component) throw std::runtime_error("no component on " + path);
        return *component;
    }
    std::string TextOf(const std::string& path) { return Get<Text>(path).GetText(); }

    // The tutorial's Start button and the result's Continue button sit at the centre.
    void PressCentre() { Tap(640, 360); }
    void CloseTutorial() { PressCentre(); }

    int Completions() const {
        return static_cast<int>(std::count_if(messages.begin(), messages.end(),
                                              [](const std::string& m) { return m.starts_with("completed:"); }));
    }
    int Count(const std::string& message) const {
        return static_cast<int>(std::count(messages.begin(), messages.end(), message));
    }

    // Uses of every hint won so far; -1 when no use was ever stored.
    static int HintUses() {
        auto stored = HintService::HintServiceData::Read();
        if (!stored) return -1;
        EXPECT_EQ(stored->MapCount, stored->EyeCount);
        EXPECT_EQ(stored->MapCount, stored->HandCount);
        return stored->MapCount;
    }

    // The level number the next start plays at; 0 leaves the stored one.
    int levelNumber = 0;
};

} // namespace hog::test
