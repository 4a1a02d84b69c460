#include "game/shell/App.h"

#include "game/ads/Advertisment.h"
#include "game/level/GameLevel.h"
#include "game/shell/CurtainCaption.h"
#include "game/shell/Fader.h"
#include "kit/services/Texts.h"
#include "kit/services/ZephtideAnalyticsManager.h"
#include "kit/services/ZephtideReviewsManager.h"
#include "platform/core/Container.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/StateVisitor.h"
#include "platform/sdk/Sdks.h"
#include "platform/settings/StoredSettings.h"
#include "platform/time/PlayClock.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <fmt/format.h>
#include <limits>
#include <stdexcept>

namespace hog {

HOG_REGISTER_COMPONENT(App)

namespace {

App::Statics& AppStatics() { return Engine::Current().Statics<App::Statics>(); }

// Fades the curtain's opacity; awaiting the result waits until the fade has finished.
Until FadeCurtain(CanvasGroup& group, float alpha, float seconds) {
    Tween fade = Tweens::Property<&CanvasGroup::Alpha, &CanvasGroup::SetAlpha>(group, alpha, seconds);
    return Until{[fade] { return !fade.IsActive(); }};
}

// Awaiting the result waits until the line on the curtain has been up long enough to read.
Until CaptionRead(CurtainCaption* caption) {
    Handle<CurtainCaption> line(caption);
    return Until{[line] { return !line.Get() || line.Get()->Read(); }};
}

void CommitStoredSettings() {
    try {
        StoredSettings::Save();
    } catch (const std::exception& e) {
        Log::Error(fmt::format("App: stored settings not committed: {}", e.what()));
    }
}

} // namespace

// A damaged store may hold a negative level; it would index outside gameScenes.
int App::CurrentLevel() { return std::max(StoredSettings::GetInt(LEVEL_PREFS, 0), 0); }
void App::ReportDamagedStoredLevel() {
    const auto stored = StoredSettings::Get(LEVEL_PREFS);
    if (!stored) return;
    if (const int* level = std::get_if<int>(&*stored)) {
        if (*level < 0)
            Log::Error(fmt::format("App: stored \"{}\" is {}, below 0; level 0 is played", LEVEL_PREFS, *level), this);
        return;
    }
    Log::Error(fmt::format("App: stored \"{}\" is {}, not a whole number; level 0 is played", LEVEL_PREFS,
                           SettingsStore::Describe(*stored)),
               this);
}

int App::StartedLevel() { return StoredSettings::GetInt(STARTED_LEVEL, -1); }

// The level number is committed at once: the save store keeps only the current level's
// records, so a crash before the next commit would put the player back a level with
// nothing found.
void App::SetCurrentLevel(int level) {
    StoredSettings::SetInt(LEVEL_PREFS, level);
    CommitStoredSettings();
}
void App::SetStartedLevel(int level) {
    StoredSettings::SetInt(STARTED_LEVEL, level);
    CommitStoredSettings();
}
float App::SavedPlaytime() { return StoredSettings::GetFloat(PLAYTIME_KEY, 0); }
void App::SetSavedPlaytime(float seconds) { StoredSettings::SetFloat(PLAYTIME_KEY, seconds); }
bool App::GdprApplied() { return AppStatics().gdprApplied; }
float App::Playtime() { return AppStatics().playtime; }
int App::PlayOrderLength() { return AppStatics().playOrderLength; }

int App::CurrentLevelScene() const {
    if (gameScenes.empty()) return -1;
    int n = static_cast<int>(gameScenes.size());
    // The level number only grows; past the last scene the list starts over.
    return gameScenes[static_cast<size_t>(CurrentLevel() % n)];
}

void App::Inject(Container& container) { fader = container.TryResolve<Fader>(); }

void App::OnStart() {
    Time::SetTargetFrameRate(30);
    Engine::Current().KeepAcrossLoads(GetGameObject());
    if (fader && fader->Group()) fader->Group()->SetAlpha(1);
    ReportDamagedStoredLevel();
    AppStatics().playOrderLength = static_cast<int>(gameScenes.size());
    ReportLevelStart(CurrentLevel());
    if (gameScenes.empty())
        Log::Error("App: gameScenes is empty; there is no level scene to load", this);
    else
        BeginLoading(CurrentLevelScene());
    Log::Info(fmt::format("Loaded playtime: {}", SavedPlaytime()), this);
    AppStatics().playtime = SavedPlaytime();
    sdkListenerId = Sdks::AdMediation().AddSdkInitializedListener([](const AdMediationConfiguration& configuration) {
        AppStatics().gdprApplied = configuration.ConsentDialogState == ConsentState::Applies;
    });
    // From the first scene on, so that no banner or rewarded video goes unseen by the game.
    Advertisment::Initialize();
}

void App::OnDestroy() {
    if (sdkListenerId) Sdks::AdMediation().RemoveSdkInitializedListener(sdkListenerId);
}

void App::ReportLevelStart(int level) {
    if (StartedLevel() >= level) return;
    Report("the level's start", [level] { ZephtideAnalyticsManager::StartLevel(level); });
    SetStartedLevel(level);
}

void App::Report(std::string_view what, const std::function<void()>& send) {
    try {
        send();
    } catch (const std::exception& e) {
        Log::Error(fmt::format("App: {} was not reported: {}", what, e.what()), this);
    }
}

void App::BeginLoading(int sceneIndex) {
    loadingSceneRoutine = Component::StartRoutine(LoadScene(sceneIndex, [this] { SubscribeToLevel(); }));
}

Routine App::LoadScene(int sceneIndex, std::function<void()> callback) {
    CanvasGroup* curtain = fader ? fader->Group() : nullptr;
    if (curtain) {
        curtain->SetBlocksRaycasts(true);
        // Opaque already, as at start: waiting would only keep the player from the level.
        if (curtain->Alpha() < 1) co_await FadeCurtain(*curtain, 1, 1.0f);
    }
    auto operation = SceneLoader::Current().LoadSceneAsync(sceneIndex);
    while (!operation->IsDone()) co_await NextFrame{};
    if (!operation->Error().empty()) {
        // The curtain stays down with the reason on it: lifted, it would show a game that
        // looks hung. The engine has logged the file's error.
        if (fader) fader->ShowMessage(Texts::Get(LoadFailureMessage));
        loadingSceneRoutine.reset();
        co_return;
    }
    if (curtain) {
        co_await CaptionRead(fader->GetGameObject().GetComponent<CurtainCaption>());
        co_await FadeCurtain(*curtain, 0, 0.25f);
        curtain->SetBlocksRaycasts(false);
    }
    co_await NextFrame{};
    if (callback) callback();
    loadingSceneRoutine.reset();
}

void App::SubscribeToLevel() {
    GameLevel* level = Engine::Current().FindObjectOfType<GameLevel>(IncludeInactive::Yes);
    if (!level) {
        Log::Error("App: the loaded scene has no GameLevel; nothing can move on from it", this);
        return;
    }
    level->MessageBus().Subscribe<GameMessages::LoadNextLevel>(
        [this](GameMessages::LoadNextLevel msg) { LoadNextLevel(msg); });
}

void App::LoadNextLevel(GameMessages::LoadNextLevel) {
    if (loadingSceneRoutine) throw std::runtime_error("Can't loading next level. Scene loading already in process.");
    // The raise is committed before any event is sent: the player's progress never
    // waits on analytics.
    const int finished = CurrentLevel();
    // The number only grows; at the largest value it stays there rather than wrap.
    SetCurrentLevel(finished == std::numeric_limits<int>::max() ? finished : finished + 1);
    Report("the level's end",
           [finished] { ZephtideAnalyticsManager::FinishLevel(finished, ZephtideAnalyticsManager::NoCompletion); });
    ReportLevelStart(CurrentLevel());
    BeginLoading(CurrentLevelScene());
    // A rating prompt that came due during the level waits for this, behind the curtain.
    ZephtideReviewsManager::BreakBegins();
}

void App::OnUpdate() {
    Statics& statics = AppStatics();
    statics.playtime += PlayClock::DeltaTime();
    if (statics.playtime - lastSavedPlaytime > 1.0f) {
        SetSavedPlaytime(statics.playtime);
        lastSavedPlaytime = statics.playtime;
    }
}

void App::VisitFields(FieldVisitor& visitor) { visitor.Field("gameScenes", gameScenes); }

void App::VisitState(StateVisitor& visitor) const {
    visitor.State("CurrentLevel", CurrentLevel());
    visitor.State("StartedLevel", StartedLevel());
    visitor.State("CurrentLevelScene", CurrentLevelScene());
    visitor.State("Playtime", Playtime());
    visitor.State("GdprApplied", GdprApplied());
    visitor.State("Loading", IsLoading());
}

} // namespace hog
