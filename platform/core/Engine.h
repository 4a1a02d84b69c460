#pragma once

#include "platform/base/RunStatics.h"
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

class ComponentLifecycle;

struct EngineOptions {
    // Persistent data directory (stored settings, saves, logs); must exist.
    std::filesystem::path DataDirectory;
    // Root of scenes, prefabs and assets; content paths are relative to it.
    std::filesystem::path ContentDirectory;
    // Real time source; a ManualClock when empty.
    std::unique_ptr<Clock> RealClock;
};

// Stages of a frame that subsystems outside the core hook into, in frame order.
enum class FramePhase { AfterRoutines, CameraFollow, SceneLoads, Draw };

// The running engine: one application run. It owns the scenes, time, input, routines,
// the project container and every run-scoped static; game code reaches it through the
// static-looking APIs (Time, Input, StoredSettings, ...). It reads no file: scenes come
// from the scene loader, stored settings from the settings store, both run statics.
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
    // What must be on disk before the host may stop: each runs when the game loses focus
    // and when it quits, after the components have been told.
    void AddCommitStep(std::function<void()> commit);

    // --- scenes
    // A scene built in code; it runs once activated.
    Scene& NewScene(std::string name);
    // Installs, injects and creates every component of the scene; starts follow next frame.
    void ActivateScene(Scene& scene);
    // Unloads every loaded scene but the objects kept across loads, then takes this one
    // in their place and activates it.
    Scene& ReplaceLoadedScenes(std::unique_ptr<Scene> scene);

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
    // While held, frames run input, the frame steps and drawing but no component steps
    // (fixed, start, per-frame) and no routines: a scene can be looked at and changed
    // without playing.
    void HoldComponentSteps(bool held) { componentStepsHeld = held; }
    bool HasFocus() const { return timeState.focused; }
    // Runs the quit notifications and the commit steps; the host then stops.
    void Quit();
    bool QuitRequested() const { return quitRequested; }
    bool HasQuit() const { return hasQuit; }

    // --- run-scoped statics: one T per engine, made on first use, destroyed with the engine.
    template <class T>
    T& Statics() {
        return statics.Get<T>();
    }

    void RequestQuit() { quitRequested = true; }

private:
    friend class ComponentLifecycle;
    void OnComponentAdded(Component& component);
    void OnObjectActivated(GameObject& object);
    void OnObjectDeactivated(GameObject& object);
    void OnComponentEnabledChanged(Component& component);
    void CreatePending(GameObject& root);
    // CreatePending over several roots in one pass, so update order holds across them.
    void CreatePendingAcross(const std::vector<GameObject*>& roots);

    void RunFrameWithDelta(double realDelta);
    void RunFixedSteps();
    void LatchInput();
    void RunStartSteps();
    void RunPerFrameSteps();
    void RunFrameSteps(FramePhase phase);
    void ProcessDestroyQueue();
    void CompactLists();

    void CallStep(Component& component, void (Component::*step)(), const char* stepName);
    void Teardown(std::vector<GameObject*> roots);
    void CollectSubtree(GameObject& root, std::vector<Component*>& out, IncludeInactive inactive);
    void DisableSubtree(GameObject& root);
    void ForgetComponent(Component& component);
    void InstallScene(Scene& scene);
    void UnloadAllScenes();
    void RunCommitSteps();

    // First: time, routines and the current input below are references into it.
    RunStatics statics;
    EngineOptions options;
    Engine* previous = nullptr;
    Time::State& timeState;
    double lastRealTime = 0;
    RoutineScheduler& routines;
    Container projectContainer;

    std::deque<InputFrame> scriptedInput;
    InputFrame liveInput;
    InputFrame& currentInput;

    struct FrameStep {
        int Id;
        FramePhase Phase;
        std::function<void()> Step;
    };
    std::vector<FrameStep> frameSteps;
    int nextFrameStepId = 1;
    std::vector<std::function<void()>> commitSteps;

    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> keptScene;

    // Created components, in update order; entries of destroyed ones are nulled and
    // compacted at the end of the frame.
    std::vector<Component*> perFrame;
    std::vector<Component*> fixedStep;
    std::vector<Component*> startPending;
    bool perFrameUnsorted = false;
    bool fixedUnsorted = false;
    uint64_t nextCreationSequence = 1;

    std::vector<Handle<Object>> destroyQueue;

    bool componentStepsHeld = false;
    bool quitRequested = false;
    bool hasQuit = false;
};

void Destroy(GameObject& object);
void Destroy(Component& component);
void DestroyImmediate(GameObject& object);
void DestroyImmediate(Component& component);

} // namespace hog
