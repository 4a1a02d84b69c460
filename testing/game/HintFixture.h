#pragma once

#include "game/hints/EyeHint.h"
#include "game/hints/HandHint.h"
#include "game/hints/HintButton.h"
#include "game/hints/HintService.h"
#include "game/hints/MapHint.h"
#include "platform/core/Scene.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/Text.h"
#include "testing/game/GameContent.h"
#include "testing/game/HintLevelFile.h"
#include "testing/game/LevelFixture.h"

#include <optional>
#include <string>
#include <vector>

namespace hog::test {

// A search level with hints: two objects, a candle at (-3, 0) and a key at (3, 0), unless
// the test places its own. Records the hints' messages on the level's bus.
class HintFixture : public LevelFixture {
protected:
    static HintLevelFile DefaultFile() {
        HintLevelFile file;
        file.Search.Objects = {{"Candle", "candle", -3, 0, "c0000000-0000-4000-8000-000000000001"},
                               {"Key", "key", 3, 0, "c0000000-0000-4000-8000-000000000002"}};
        return file;
    }

    // Writes and starts the level; a stored "HINTS" value is set first when given.
    void StartHints(const HintLevelFile& file = DefaultFile(), std::optional<std::string> stored = std::nullopt) {
        file.Write(content, "scenes/Level.json");
        StartEngine();
        InstallRecorders();
        if (stored) StoredSettings::SetString("HINTS", *stored);
        LoadHints();
    }
    // Loads the written level again, as the next visit of a search level would.
    void LoadHints() {
        LoadLevel();
        WatchHints();
        Step(2);
    }

    void WatchHints() {
        MessageBus& bus = Level().MessageBus();
        bus.Subscribe<GameMessages::RvRequest>(
            [this](GameMessages::RvRequest m) { rvRequests.push_back(m.SuccessCallback); });
        bus.Subscribe<GameMessages::RegisterAdvBlocker>([this](GameMessages::RegisterAdvBlocker m) {
            blocking.push_back({m.Blocker, m.BlockingState});
        });
        bus.Subscribe<GameMessages::CameraTeleportRequest>(
            [this](GameMessages::CameraTeleportRequest m) { teleports.push_back(m.Target); });
    }

    template <class T>
    T& Hint() {
        return *engine->FindObjectOfType<T>();
    }
    HintButton& ButtonOf(const std::string& kind) {
        return *engine->ActiveScene().FindByPath(HintLevelFile::ButtonPath(kind))->GetComponent<HintButton>();
    }
    std::string Label(const std::string& kind) {
        return engine->ActiveScene()
            .FindByPath(HintLevelFile::ButtonPath(kind) + "/Label")
            ->GetComponent<Text>()
            ->GetText();
    }
    std::vector<std::string> Labels() { return {Label("Hand"), Label("Map"), Label("Eye")}; }
    bool BadgeShown(const std::string& kind) {
        return engine->ActiveScene().FindByPath(HintLevelFile::ButtonPath(kind) + "/Badge")->ActiveSelf();
    }
    // Presses the button on the screen, as the player does.
    void Press(const std::string& kind) {
        float y = kind == "Eye" ? 600.0f : kind == "Hand" ? 490.0f : 380.0f;
        Tap(60, y);
    }

    std::string Stored() { return StoredSettings::GetString("HINTS", "<absent>"); }
    // What the settings file on disk holds now, read through a second connection.
    std::string Committed() {
        SettingsStore disk(StoredSettings::Store().DatabasePath());
        return disk.GetString("HINTS", "<absent>");
    }

    std::vector<std::function<void()>> rvRequests;
    std::vector<std::pair<hog::Object*, bool>> blocking;
    std::vector<Vector3> teleports;
};

} // namespace hog::test
