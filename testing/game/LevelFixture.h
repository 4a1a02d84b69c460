#pragma once

#include "game/level/GameLevel.h"
#include "game/level/GameMessages.h"
#include "game/search/HiddenObject.h"
#include "game/search/HiddenObjectsSearchService.h"
#include "platform/core/Engine.h"
#include "platform/input/Gestures.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneLoader.h"
#include "platform/sdk/Sdks.h"
#include "testing/EngineFixture.h"
#include "testing/RecordingAnalyticsSdk.h"
#include "testing/game/SearchLevelFile.h"

#include <functional>
#include <string>
#include <vector>

namespace hog::test {

// A search level loaded on its own (no shell), with recording analytics, and helpers to
// tap the screen and to watch the level's bus.
class LevelFixture : public EngineFixture {
protected:
    void StartLevel(const SearchLevelFile& file) {
        PrepareLevel(file);
        LoadLevel();
        // The level root starts in the first frame, the save is restored in the second.
        Step(2);
    }

    // Writes the level and starts an engine with recording analytics, leaving room to set
    // stored settings or a save file before the level is loaded.
    void PrepareLevel(const SearchLevelFile& file) {
        file.Write(content, "scenes/Level.json");
        StartEngine();
        InstallRecorders();
    }
    // Loads the level written by PrepareLevel and watches its bus; no frame has run yet.
    void LoadLevel() {
        SceneLoader::Current().LoadSceneNow("scenes/Level.json");
        Watch();
    }
    // Ends the run the way the player does and starts a new one on the same data
    // directory; the level is not loaded again.
    void Restart() {
        engine->Quit();
        engine.reset();
        messages.clear();
        StartEngine();
        InstallRecorders();
    }

    void InstallRecorders() {
        auto first = std::make_unique<RecordingAnalyticsSdk>();
        analytics = first.get();
        Sdks::Install(std::move(first));
        Sdks::Install(std::make_unique<RecordingSecondAnalyticsSdk>());
    }

    // Steps until the condition holds; the number of frames it took, or -1.
    int StepUntil(const std::function<bool()>& condition, int limit = 600, double seconds = FrameSeconds) {
        for (int frame = 1; frame <= limit; ++frame) {
            Step(1, seconds);
            if (condition()) return frame;
        }
        return -1;
    }

    GameLevel& Level() { return *engine->FindObjectOfType<GameLevel>(); }
    HiddenObjectsSearchService& Search() { return *engine->FindObjectOfType<HiddenObjectsSearchService>(); }
    HiddenObject& Object(const std::string& name) {
        for (auto* o : engine->FindObjectsOfType<HiddenObject>(IncludeInactive::Yes))
            if (o->GetGameObject().Name() == name) return *o;
        throw std::runtime_error("no hidden object " + name);
    }

    // Presses at the screen point for one frame and releases it the next.
    void Tap(float x, float y, double seconds = FrameSeconds) {
        engine->QueueInput(Gestures::Tap({x, y}));
        Step(2, seconds);
    }
    void TapWorld(float x, float y, double seconds = FrameSeconds) {
        auto [sx, sy] = SearchLevelFile::ScreenOf(x, y);
        Tap(sx, sy, seconds);
    }

    // Records the messages of the level's bus in the order they went out.
    void Watch() {
        MessageBus& bus = Level().MessageBus();
        bus.Subscribe<GameMessages::HiddenObjectFound>(
            [this](auto m) { messages.push_back("found:" + m.ClickedObject->GetGameObject().Name()); });
        bus.Subscribe<GameMessages::MissedClick>([this](auto) { messages.push_back("miss"); });
        bus.Subscribe<GameMessages::LevelCompleted>(
            [this](auto m) { messages.push_back("completed:" + std::to_string(m.Delay)); });
        bus.Subscribe<GameMessages::ForceUpdateUI>([this](auto) { messages.push_back("force-ui"); });
    }

    std::vector<std::string> DesignEvents() const {
        std::vector<std::string> ids;
        for (auto& call : analytics->Calls)
            if (call.Kind == "design") ids.push_back(call.Id);
        return ids;
    }

    RecordingAnalyticsSdk* analytics = nullptr;
    std::vector<std::string> messages;
};

} // namespace hog::test
