#pragma once

#include "platform/core/Container.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hog {

class SettingsStore;
class AssetDatabase;
class Application;
class SceneLoadOperation;

struct EngineOptions {
    // Persistent data directory (stored settings, saves, logs); must exist.
    std::filesystem::path DataDirectory;
    // Root of scenes, prefabs and assets; content paths are relative to it.
    std::filesystem::path ContentDirectory;
    // Real time source; a ManualClock when empty.
    std::unique_ptr<Clock> RealClock;
    // Prefab instantiated at start and kept across loads; its installers fill the
    // project container. Empty: none.
    std::string ProjectContext;
};

// Stages of a frame that subsystems outside the core hook into, in frame order.
enum class FramePhase { AfterRoutines, CameraFollow, Draw };

// The running engine: one application run. It owns the scenes, time, input, routines,
// stored settings, the project container and every run-scoped static; game code reaches
// it through the static-looking APIs (Time, Input, StoredSettings, ...).
class Engine {
public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // --- frame loop
    // One frame: the real clock decides how much time has passed.
    void RunFrame();
    // Advances a manual clock by the frame time and runs that many frames.
    void StepFrames(int frames, double frameSeconds);
    ManualClock* GetManualClock() const;

    // --- subsystems
    Time::State& TimeState() { return timeState; }
    RoutineScheduler& Routines() { return routines; }
    SettingsStore& Settings() { return *settings; }
    AssetDatabase& Assets() { return *assets; }
    Container& ProjectContainer() { return projectContainer; }
    const std::filesystem::path& DataDirectory() const { return options.DataDirectory; }
    const std::filesystem::path& ContentDirectory() const { return options.ContentDirectory; }

    // Input for coming frames: scripted frames (tests, automation) are used one per
    // frame before the live state a backend keeps.
    void QueueInput(InputFrame frame) { scriptedInput.push_back(std::move(frame)); }
    void QueueInput(std::vector<InputFrame> frames) {
        for (InputFrame& frame : frames) QueueInput(std::move(frame));
    }
    size_t QueuedInputCount() const { return scriptedInput.size(); }
    InputFrame& LiveInput() { return liveInput; }
    const InputFrame& CurrentInput() const { return currentInput; }

    int AddFrameStep(FramePhase phase, std::function<void()> step);
    void RemoveFrameStep(int id);
    // A scene load completes only once every gate lets it: each frame after the scene
    // was built and created, every gate is asked with the number of that frame, until
    // all say yes. A drawing backend holds a load this way until the new scene's art is
    // ready to be shown.
    int AddLoadGate(std::function<bool(uint64_t builtInFrame)> ready);
    void RemoveLoadGate(int id);
    // Where a scene's files may come after the start (a web page fetches the later
    // places while the first is played): a scene load reads its file only once this says
    // the scene's files are all in, asked each frame until then; the old scenes stay
    // meanwhile. Empty (the default): every file is always there.
    void SetSceneArrival(std::function<bool(const std::string& contentPath)> arrived) { sceneArrived = std::move(arrived); }

    // --- scenes
    // A scene built in code; it runs once activated.
    Scene& NewScene(std::string name);
    // Installs, injects and creates every component of the scene; starts follow next frame.
    void ActivateScene(Scene& scene);
    // Begins loading the scene with this build index (content/build.json); it replaces
    // every loaded scene except objects kept across loads when it completes, at the end
    // of a frame.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& contentPath);
    // Whether any scene of this run failed to load: a host that runs unattended ends the
    // run as failed rather than go on with the old scene.
    bool HasFailedSceneLoad() const { return failedSceneLoads > 0; }
    // Loads and activates at once, replacing every loaded scene; throws on a bad file.
    Scene& LoadSceneNow(const std::string& contentPath);
    int SceneCountInBuild() const;
    std::string ScenePathOfBuildIndex(int buildIndex) const;

    // The scenes that are loaded, in load order, then the scene of kept objects.
    std::vector<Scene*> LoadedScenes() const;
    Scene& KeptScene() { return *keptScene; }
    // Where objects made without a parent go: the most recently loaded scene.
    Scene& ActiveScene();
    void KeepAcrossLoads(GameObject& object);

    template <class T>
    std::vector<T*> FindObjectsOfType(IncludeInactive inactive = IncludeInactive::No) const {
        std::vector<T*> found;
        for (Scene* scene : LoadedScenes()) {
            auto part = scene->FindComponents<T>(inactive);
            found.insert(found.end(), part.begin(), part.end());
        }
        return found;
    }
    template <class T>
    T* FindObjectOfType(IncludeInactive inactive = IncludeInactive::No) const {
        auto all = FindObjectsOfType<T>(inactive);
        return all.empty() ? nullptr : all.front();
    }

    // --- destruction
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);

    // --- application notifications
    void SetFocus(bool focused);
    bool HasFocus() const { return focused; }
    // Runs the quit notifications and commits stored settings; the host then stops.
    void Quit();
    bool QuitRequested() const { return quitRequested; }
    bool HasQuit() const { return hasQuit; }

    // --- run-scoped statics: one T per engine, made on first use, destroyed with the engine.
    template <class T>
    T& Statics() {
        size_t index = TypeIndex<T>();
        if (statics.size() <= index) statics.resize(index + 1);
        if (!statics[index]) {
            statics[index] = std::make_shared<T>();
            staticsOrder.push_back(index);
        }
        return *static_cast<T*>(statics[index].get());
    }

    // --- lifecycle plumbing used by GameObject and Component
    void OnComponentAdded(Component& component);
    void OnObjectActivated(GameObject& object);
    void OnObjectDeactivated(GameObject& object);
    void OnComponentEnabledChanged(Component& component);
    // Injects and creates the components below the roots that are active and not yet
    // created, all of them before any creation step, in update order.
    void CreatePending(GameObject& root);
    void CreatePendingAcross(const std::vector<GameObject*>& roots);
    void RequestQuit() { quitRequested = true; }

private:
    void StartSceneParse(SceneLoadOperation& operation);
    void FailLoad(SceneLoadOperation& operation, std::string error);
    void RunFrameWithDelta(double realDelta);
    void RunFixedSteps();
    void LatchInput();
    void RunStartSteps();
    void RunPerFrameSteps();
    void RunFrameSteps(FramePhase phase);
    void ProcessDestroyQueue();
    void ApplyCompletedLoad();
    void ReleaseGatedLoad();
    void CompactLists();

    void CallStep(Component& component, void (Component::*step)(), const char* stepName);
    void Teardown(std::vector<GameObject*> roots);
    void CollectSubtree(GameObject& root, std::vector<Component*>& out, IncludeInactive inactive);
    void DisableSubtree(GameObject& root);
    void ForgetComponent(Component& component);
    void InstallScene(Scene& scene);
    void UnloadAllScenes();
    int IndexOfScenePath(const std::string& contentPath) const;
    void CommitSettings();

    EngineOptions options;
    Engine* previous = nullptr;
    Time::State timeState;
    double lastRealTime = 0;
    RoutineScheduler routines;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<AssetDatabase> assets;
    Container projectContainer;

    std::deque<InputFrame> scriptedInput;
    InputFrame liveInput;
    InputFrame currentInput;

    struct FrameStep {
        int Id;
        FramePhase Phase;
        std::function<void()> Step;
    };
    std::vector<FrameStep> frameSteps;
    int nextFrameStepId = 1;
    struct LoadGate {
        int Id;
        std::function<bool(uint64_t)> Ready;
    };
    std::vector<LoadGate> loadGates;
    std::function<bool(const std::string&)> sceneArrived;
    // A load whose scene is built but not yet let through by the gates.
    std::shared_ptr<SceneLoadOperation> gatedLoad;
    uint64_t gatedLoadFrame = 0;

    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> keptScene;
    std::shared_ptr<SceneLoadOperation> pendingLoad;
    std::vector<std::string> buildScenes;

    // Created components, in update order; entries of destroyed ones are nulled and
    // compacted at the end of the frame.
    std::vector<Component*> perFrame;
    std::vector<Component*> fixedStep;
    std::vector<Component*> startPending;
    bool perFrameUnsorted = false;
    bool fixedUnsorted = false;
    uint64_t nextCreationSequence = 1;

    std::vector<Handle<Object>> destroyQueue;

    int failedSceneLoads = 0;
    bool focused = true;
    bool quitRequested = false;
    bool hasQuit = false;

    std::vector<std::shared_ptr<void>> statics;
    std::vector<size_t> staticsOrder;
};

// The loading of one scene: begun, polled once a frame, done.
class SceneLoadOperation {
public:
    bool IsDone() const { return done; }
    // Set when the file could not be loaded; the old scenes then stay.
    const std::string& Error() const { return error; }
    Scene* LoadedScene() const { return scene; }

private:
    friend class Engine;
    std::string path;
    // The file is read and parsed on a worker thread; the scene is built on the main
    // thread at the end of the frame.
    std::shared_ptr<struct PendingSceneParse> parsed;
    bool done = false;
    std::string error;
    Scene* scene = nullptr;
};

void Destroy(GameObject& object);
void Destroy(Component& component);
void DestroyImmediate(GameObject& object);
void DestroyImmediate(Component& component);

} // namespace hog
