#pragma once

#include "game/level/GameMessages.h"
#include "platform/core/Component.h"
#include "platform/routines/Routine.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace hog {

class Fader;

// The application shell: which level the player is on and which scene plays it, the
// curtain between scenes, and the play time over all runs. Lives in the bootstrap scene
// and keeps itself across loads.
class App : public Component {
    HOG_COMPONENT(App)
public:
    static constexpr const char* LEVEL_PREFS = "CURRENT_LEVEL";
    static constexpr const char* STARTED_LEVEL = "STARTED_LEVEL";
    static constexpr const char* PLAYTIME_KEY = "PLAYTIME";

    // Read from (and written to) the stored settings on every access.
    static int CurrentLevel();
    static int StartedLevel();
    static bool GdprApplied();
    static float Playtime();

    // The build index of the current level's scene; -1 when no scenes are listed.
    int CurrentLevelScene() const;
    // The scene-loading routine for that build index; the callback runs at its end.
    Routine LoadScene(int sceneIndex, std::function<void()> callback);
    void LoadNextLevel(GameMessages::LoadNextLevel msg);
    bool IsLoading() const { return loadingSceneRoutine.has_value(); }

    void Inject(Container& container) override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void VisitFields(FieldVisitor& visitor) override;
    void VisitState(StateVisitor& visitor) const override;

    struct Statics {
        float playtime = 0;
        bool gdprApplied = false;
    };

    // The key of what the curtain says when a level cannot be loaded.
    static constexpr const char* LoadFailureMessage = "level.loadfailure";

private:
    // One error line for a stored level that cannot be played as it stands.
    void ReportDamagedStoredLevel();
    static void SetCurrentLevel(int level);
    static void SetStartedLevel(int level);
    static float SavedPlaytime();
    static void SetSavedPlaytime(float seconds);

    void ReportLevelStart(int level);
    // Sends an event; a failure is logged and never stops the level flow.
    void Report(std::string_view what, const std::function<void()>& send);
    void SubscribeToLevel();
    void BeginLoading(int sceneIndex);

    std::vector<int> gameScenes;
    Fader* fader = nullptr;
    std::optional<RoutineHandle> loadingSceneRoutine;
    float lastSavedPlaytime = 0;
    int sdkListenerId = 0;
};

} // namespace hog
