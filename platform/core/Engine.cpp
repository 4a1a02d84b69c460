// The engine, in sections:
//   frame loop   the frame's order: time, fixed steps, input, starts, per-frame steps,
//                routines, frame steps, destruction, scene loads, drawing
//   lifecycle    injection, creation, enabling and disabling of components
//   destruction  teardown of subtrees and the queue of deferred destruction
//   scenes       scenes made in code, replaced by the scene loader, objects kept across loads
//   application  focus, quit and the commit steps run with them

#include "platform/core/Engine.h"

#include "platform/core/HierarchyRevision.h"
#include "platform/core/Installer.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/internal/ComponentLifecycle.h"

#include <algorithm>
#include <cassert>
#include <fmt/format.h>

namespace hog {
namespace {

// The engine made last; each engine puts back the one before it when it ends.
Engine* current = nullptr;

// Past this a frame's game time is cut, so a stall does not become a jump.
constexpr double MaximumFrameSeconds = 1.0 / 3.0;
// Fixed steps run per frame at most; the rest of the backlog is dropped.
constexpr int MaximumFixedStepsPerFrame = 8;

// Orders by update order, then by age, with nulls last. The lists hold nulls for removed
// components until CompactLists runs, and a handle can go empty, so both sides are checked; two
// nulls count as equal, which keeps the order valid for sorting.
bool ComesFirst(const Component* a, const Component* b) {
    if (!a || !b) return a != nullptr && b == nullptr;
    if (a->UpdateOrder() != b->UpdateOrder()) return a->UpdateOrder() < b->UpdateOrder();
    return a->Lifecycle().creationSequence < b->Lifecycle().creationSequence;
}

} // namespace

Engine::Engine(EngineOptions engineOptions)
    : options(std::move(engineOptions)),
      timeState(statics.Get<Time::State>()),
      routines(statics.Get<RoutineScheduler>()),
      currentInput(statics.Get<Input::State>().Frame) {
    // Remembered so that the destructor can make it current again, which requires nested engines
    // to end in the reverse order of their making.
    previous = current;
    current = this;
    if (!options.RealClock) options.RealClock = std::make_unique<ManualClock>();
    // The first frame's delta is measured from this moment, not from the clock's zero.
    lastRealTime = options.RealClock->Now();
    routines.SetFailureReport([](Component& owner, std::string_view failure) {
        Log::Error(fmt::format("routine of {}{}", owner.TypeName(), failure), &owner);
    });
    timeState.realTimeSinceStart = 0;
    // The home of objects that outlive scene loads. It counts as activated from the start, so
    // components added to its active objects are created at once.
    keptScene = std::make_unique<Scene>(*this, "KeptAcrossLoads", "", -1);
    keptScene->MarkActivated();
}

// Loaded scenes go first, then the kept objects, then the statics, because destruction steps may
// still read time or input or stop routines. The engine stays current until the end so that those
// steps can find it.
Engine::~Engine() {
    UnloadAllScenes();
    std::vector<GameObject*> kept;
    for (auto& root : keptScene->Roots()) kept.push_back(root.get());
    Teardown(kept);
    keptScene.reset();
    statics.Clear();
    current = previous;
}

Engine& Engine::Current() {
    assert(current && "no engine is running");
    return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

// ComponentLifecycle is how objects and components report changes; each call goes straight to the
// engine's own handler.
void ComponentLifecycle::OnComponentAdded(Component& component) { engine.OnComponentAdded(component); }
void ComponentLifecycle::OnObjectActivated(GameObject& object) { engine.OnObjectActivated(object); }
void ComponentLifecycle::OnObjectDeactivated(GameObject& object) { engine.OnObjectDeactivated(object); }
void ComponentLifecycle::OnComponentEnabledChanged(Component& component) {
    engine.OnComponentEnabledChanged(component);
}
void ComponentLifecycle::CreatePending(GameObject& root) { engine.CreatePending(root); }

// Null when the engine runs on any other kind of clock.
ManualClock* Engine::GetManualClock() const { return dynamic_cast<ManualClock*>(options.RealClock.get()); }

// ---------------------------------------------------------------- frame loop

void Engine::RunFrame() {
    double now = options.RealClock->Now();
    // A clock that went backwards counts as no time passed.
    double delta = std::max(0.0, now - lastRealTime);
    lastRealTime = now;
    RunFrameWithDelta(delta);
}

void Engine::StepFrames(int frames, double frameSeconds) {
    ManualClock* clock = GetManualClock();
    assert(clock && "StepFrames needs a manual clock");
    // Each round moves the clock first, so RunFrame measures the given step as its delta. A quit
    // during a frame ends the loop early.
    for (int i = 0; i < frames && !hasQuit; ++i) {
        clock->Advance(frameSeconds);
        RunFrame();
    }
}

// Runs one frame in a fixed order. While component steps are held, fixed, start and per-frame
// steps and routines stand still, but input, frame steps, destruction, scene loads and drawing go
// on.
void Engine::RunFrameWithDelta(double realDelta) {
    Time::State& t = timeState;
    t.frameCount++;
    t.realTimeSinceStart += realDelta;
    if (t.focused) t.focusedTimeSinceStart += realDelta;
    // A stall of 2 seconds adds 2 to the real time but only a third of a second here; with a time
    // scale of 0.5 the game then advances by a sixth.
    t.unscaledDeltaTime = static_cast<float>(std::min(realDelta, MaximumFrameSeconds));
    t.deltaTime = t.unscaledDeltaTime * t.timeScale;
    t.timeSinceStart += t.deltaTime;
    t.unscaledTimeSinceStart += t.unscaledDeltaTime;

    // Skipping the call also keeps the accumulator from filling, so no backlog bursts out when the
    // hold ends. Fixed steps come before the latch and therefore see the previous frame's input.
    if (!componentStepsHeld) RunFixedSteps();
    // Runs during a hold too; otherwise key and pointer edges would pile up and all show in the
    // first frame after it.
    LatchInput();
    if (!componentStepsHeld) {
        RunStartSteps();
        RunPerFrameSteps();
        routines.Step();
    }
    RunFrameSteps(FramePhase::AfterRoutines);
    RunFrameSteps(FramePhase::CameraFollow);
    // An object destroyed by game code stays intact through the routines and the camera phase, and
    // is gone before scenes load and the frame is drawn.
    ProcessDestroyQueue();
    RunFrameSteps(FramePhase::SceneLoads);
    CompactLists();
    RunFrameSteps(FramePhase::Draw);
}

void Engine::RunFixedSteps() {
    Time::State& t = timeState;
    // A step of zero or less would never drain the accumulator.
    if (t.fixedDeltaTime <= 0) return;
    t.fixedAccumulator += t.deltaTime;
    if (fixedUnsorted) {
        std::stable_sort(fixedStep.begin(), fixedStep.end(), ComesFirst);
        fixedUnsorted = false;
    }
    int steps = 0;
    float frameDelta = t.deltaTime;
    // With a fixed step of 0.02 and a frame of 0.05, two steps run and about 0.01 is carried over
    // to the next frame.
    while (t.fixedAccumulator >= t.fixedDeltaTime && steps < MaximumFixedStepsPerFrame) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        ++steps;
        t.inFixedStep = true;
        // Code that reads the delta time inside a fixed step gets the fixed step's length; the
        // frame's own value is put back after each round.
        t.deltaTime = t.fixedDeltaTime;
        size_t count = fixedStep.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = fixedStep[i];
            // A component takes no fixed step before its start step has run, so one created in
            // this frame waits at least until the next frame.
            if (c && c->Lifecycle().started && c->IsActiveAndEnabled())
                CallStep(*c, &Component::OnFixedStep, "fixed step");
        }
        t.inFixedStep = false;
        t.deltaTime = frameDelta;
    }
    // With a fixed step of 0.02 and a frame of 0.3, eight of about fifteen due steps run and
    // roughly 0.14 is left, which is cut to 0.02. That leaves at most one step of backlog instead
    // of a debt that grows while frames are slow.
    if (steps == MaximumFixedStepsPerFrame) t.fixedAccumulator = std::min<double>(t.fixedAccumulator, t.fixedDeltaTime);
}

void Engine::LatchInput() {
    // Scripted frames take precedence, one per frame. Live input is left as it is meanwhile, so
    // its edges are delivered once the script has run out.
    if (!scriptedInput.empty()) {
        currentInput = std::move(scriptedInput.front());
        scriptedInput.pop_front();
        return;
    }
    currentInput = liveInput;
    // Edges belong to one frame; the held state and the touches carry on.
    liveInput.PrimaryDown = liveInput.PrimaryUp = false;
    liveInput.KeysDown.clear();
    liveInput.Text.clear();
    // The movement has been handed to this frame by the copy above; a finger that rests must
    // report none in the next one.
    for (auto& touch : liveInput.Touches) touch.DeltaPosition = {};
    // An ended or cancelled touch is seen in one frame, the one just latched, and then dropped.
    std::erase_if(liveInput.Touches, [](const Touch& touch) {
        return touch.Phase == TouchPhase::Ended || touch.Phase == TouchPhase::Canceled;
    });
    // Must follow the removal above, which still needs the old phases. A finger stays stationary
    // until an event gives it another phase.
    for (auto& touch : liveInput.Touches) touch.Phase = TouchPhase::Stationary;
}

void Engine::RunStartSteps() {
    // Components created by a start step start in this same pass.
    while (!startPending.empty()) {
        // Held by handle, because a start step may destroy components whose turn is still to come.
        std::vector<Handle<Component>> batch;
        for (Component* c : startPending)
            if (c) batch.emplace_back(c);
        startPending.clear();
        std::stable_sort(batch.begin(), batch.end(), [](const Handle<Component>& a, const Handle<Component>& b) {
            return ComesFirst(a.Get(), b.Get());
        });
        // Inactive or disabled components go back to the pending list and are tried again in a
        // later pass.
        std::vector<Component*> waiting;
        bool ranAny = false;
        for (auto& handle : batch) {
            Component* c = handle.Get();
            // The same component can be listed twice, for instance when a start step enables one
            // that was already set aside as waiting; the started flag makes the second entry
            // harmless.
            if (!c || c->Lifecycle().destroyed || c->Lifecycle().started) continue;
            if (!c->IsActiveAndEnabled()) {
                waiting.push_back(c);
                continue;
            }
            // Set before the call, so a start step that throws is not tried again every frame.
            c->Lifecycle().started = true;
            ranAny = true;
            CallStep(*c, &Component::OnStart, "start step");
        }
        for (Component* c : waiting)
            if (!c->Lifecycle().destroyed) startPending.push_back(c);
        // Without these two exits a single disabled component would keep the loop going forever.
        // If A starts and creates C while B is disabled, the list holds C and B against one
        // waiting, so another pass runs and starts C.
        if (!ranAny) break;
        bool onlyWaiting = startPending.size() == waiting.size();
        if (onlyWaiting) break;
    }
}

void Engine::RunPerFrameSteps() {
    // Sorting is owed only after an append broke the order. It happens here, before the walk,
    // because a sort during the walk could skip or repeat components.
    if (perFrameUnsorted) {
        std::stable_sort(perFrame.begin(), perFrame.end(), ComesFirst);
        perFrameUnsorted = false;
    }
    // The count is fixed before the walk and entries are reached by index, since a step may create
    // components and make the vector reallocate. Those removed on the way are null.
    size_t count = perFrame.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = perFrame[i];
        if (c && c->Lifecycle().started && c->IsActiveAndEnabled())
            CallStep(*c, &Component::OnUpdate, "per-frame step");
    }
}

void Engine::RunFrameSteps(FramePhase phase) {
    // Steps may add or remove steps; those removed before their turn do not run.
    std::vector<int> ids;
    for (auto& s : frameSteps)
        if (s.Phase == phase) ids.push_back(s.Id);
    for (int id : ids) {
        // Looked up afresh by id, because an earlier step may have shifted the entries.
        auto it = std::find_if(frameSteps.begin(), frameSteps.end(), [id](const FrameStep& s) { return s.Id == id; });
        if (it == frameSteps.end()) continue;
        // A copy, because a step that removes itself or adds others could otherwise destroy the
        // function while it is running.
        auto step = it->Step;
        try {
            step();
        } catch (const std::exception& e) {
            Log::Error(fmt::format("frame step failed: {}", e.what()));
        }
    }
}

// Within a phase, steps run in the order they were added. The id is what RemoveFrameStep takes.
int Engine::AddFrameStep(FramePhase phase, std::function<void()> step) {
    int id = nextFrameStepId++;
    frameSteps.push_back(FrameStep{id, phase, std::move(step)});
    return id;
}

void Engine::RemoveFrameStep(int id) {
    std::erase_if(frameSteps, [id](const FrameStep& s) { return s.Id == id; });
}

// Logs what a step throws and returns normally, so one failing component does not stop the pass
// for the others. Callers set their lifecycle flags beforehand, and those stay set after a
// failure.
void Engine::CallStep(Component& component, void (Component::*step)(), const char* stepName) {
    try {
        (component.*step)();
    } catch (const std::exception& e) {
        Log::Error(fmt::format("{} of {} failed: {}", stepName, component.DescribeForLog(), e.what()), &component);
    } catch (...) {
        Log::Error(fmt::format("{} of {} failed with an unknown error", stepName, component.DescribeForLog()),
                   &component);
    }
}

void Engine::CompactLists() {
    // ForgetComponent only writes nulls, so that walks by index keep their place; the gaps are
    // closed here, after this frame's walks. The remaining order is untouched, so no new sort is
    // needed.
    std::erase(perFrame, nullptr);
    std::erase(fixedStep, nullptr);
    std::erase(startPending, nullptr);
}

// ---------------------------------------------------------------- lifecycle

void Engine::OnComponentAdded(Component& component) {
    // Given when the component is added, not when it is created, so ties in update order follow
    // the order of adding even if creation comes much later.
    component.Lifecycle().creationSequence = nextCreationSequence++;
    GameObject& object = component.GetGameObject();
    // In a scene not yet activated, creation waits for InstallScene; on an inactive object it
    // waits for OnObjectActivated.
    if (object.GetScene().IsActivated() && object.ActiveInHierarchy()) CreatePending(object);
}

// Lists a parent's components before those of its children. Without inactive objects, an inactive
// root yields nothing, whatever its children say; disabled components are listed in both modes.
// The raw pointers hold only until game code runs, so callers turn them into handles first.
void Engine::CollectSubtree(GameObject& root, std::vector<Component*>& out, IncludeInactive inactive) {
    if (inactive == IncludeInactive::No && !root.ActiveInHierarchy()) return;
    for (auto& c : root.Components()) out.push_back(c.get());
    for (auto& child : root.Children()) CollectSubtree(*child, out, inactive);
}

void Engine::CreatePending(GameObject& root) { CreatePendingAcross({&root}); }

// Works in three passes over the same sorted list: inject all, create all, enable all. A creation
// step thus finds its peers already injected, and an enable step finds them created.
void Engine::CreatePendingAcross(const std::vector<GameObject*>& roots) {
    if (roots.empty()) return;
    std::vector<Component*> all;
    for (GameObject* root : roots) CollectSubtree(*root, all, IncludeInactive::No);
    std::vector<Handle<Component>> pending;
    for (Component* c : all)
        if (!c->Lifecycle().created && !c->Lifecycle().destroyed) pending.emplace_back(c);
    std::stable_sort(pending.begin(), pending.end(), [](const Handle<Component>& a, const Handle<Component>& b) {
        return ComesFirst(a.Get(), b.Get());
    });

    // The first root's scene supplies the container for all, so the roots passed together must
    // belong to one scene.
    Container& container = roots.front()->GetScene().GetContainer();
    for (auto& handle : pending) {
        Component* c = handle.Get();
        if (!c || c->Lifecycle().injected) continue;
        // Injection is tried once. If it throws, the error is logged and the component is still
        // created, without the dependencies it had yet to receive.
        c->Lifecycle().injected = true;
        try {
            c->Inject(container);
        } catch (const std::exception& e) {
            Log::Error(fmt::format("injection of {} failed: {}", c->DescribeForLog(), e.what()), c);
        }
    }
    for (auto& handle : pending) {
        Component* c = handle.Get();
        // A creation step may have destroyed or deactivated what comes later.
        if (!c || c->Lifecycle().created || c->Lifecycle().destroyed || !c->GetGameObject().ActiveInHierarchy() ||
            c->GetGameObject().PendingDestroy())
            continue;
        // Set before the step, because a creation step that adds a component enters this method
        // again and must not create this one twice.
        c->Lifecycle().created = true;
        if (c->Lifecycle().steppedPerFrame) {
            // If the last entry has order 0, a new component of order 10 can simply follow it,
            // while one of order -5 marks the list for sorting before its next walk.
            if (!perFrame.empty() && perFrame.back() && ComesFirst(c, perFrame.back())) perFrameUnsorted = true;
            perFrame.push_back(c);
        }
        if (c->Lifecycle().steppedFixed) {
            if (!fixedStep.empty() && fixedStep.back() && ComesFirst(c, fixedStep.back())) fixedUnsorted = true;
            fixedStep.push_back(c);
        }
        // All lists are filled before the creation step runs, so a component that destroys itself
        // there is found and cleared by ForgetComponent.
        startPending.push_back(c);
        CallStep(*c, &Component::OnCreate, "creation step");
    }
    for (auto& handle : pending) {
        Component* c = handle.Get();
        // A component that is disabled from the start is created but not enabled;
        // OnComponentEnabledChanged sends the enable step once it is switched on.
        if (!c || !c->Lifecycle().created || c->Lifecycle().enabledNotified || !c->IsActiveAndEnabled()) continue;
        c->Lifecycle().enabledNotified = true;
        CallStep(*c, &Component::OnEnable, "enable step");
    }
}

void Engine::OnObjectActivated(GameObject& object) {
    // New components are created and enabled here. The walk below is for those created earlier and
    // disabled along with their object; the notified flag keeps any from being enabled twice.
    CreatePending(object);
    std::vector<Component*> all;
    CollectSubtree(object, all, IncludeInactive::No);
    std::vector<Handle<Component>> handles(all.begin(), all.end());
    for (auto& handle : handles) {
        Component* c = handle.Get();
        if (!c || !c->Lifecycle().created || c->Lifecycle().enabledNotified || !c->IsActiveAndEnabled()) continue;
        c->Lifecycle().enabledNotified = true;
        CallStep(*c, &Component::OnEnable, "enable step");
    }
}

void Engine::OnObjectDeactivated(GameObject& object) { DisableSubtree(object); }

void Engine::DisableSubtree(GameObject& root) {
    std::vector<Component*> all;
    // Inactive objects are included, because a walk over active ones would end at once at a root
    // that is already switched off.
    CollectSubtree(root, all, IncludeInactive::Yes);
    std::vector<Handle<Component>> handles(all.begin(), all.end());
    for (auto& handle : handles) {
        Component* c = handle.Get();
        if (!c) continue;
        // Deactivation ends an object's routines; disabling one component does not.
        routines.StopAll(*c);
        // The disable step goes only to components that were told of being enabled, so the two
        // steps stay paired.
        if (!c->Lifecycle().enabledNotified) continue;
        c->Lifecycle().enabledNotified = false;
        CallStep(*c, &Component::OnDisable, "disable step");
    }
}

void Engine::OnComponentEnabledChanged(Component& component) {
    GameObject& object = component.GetGameObject();
    // Before creation there is nothing to report; CreatePendingAcross reads the enabled flag when
    // the time comes.
    if (!object.GetScene().IsActivated() || !component.Lifecycle().created) return;
    // Enabling a component on an inactive object matches neither branch. Its enable step comes
    // when the object is activated.
    if (component.IsActiveAndEnabled() && !component.Lifecycle().enabledNotified) {
        component.Lifecycle().enabledNotified = true;
        CallStep(component, &Component::OnEnable, "enable step");
    } else if (!component.Enabled() && component.Lifecycle().enabledNotified) {
        component.Lifecycle().enabledNotified = false;
        CallStep(component, &Component::OnDisable, "disable step");
    }
    // Tested again because the enable step may have switched the component off. A component that
    // never started is usually still pending; the search adds it only if it is not, as can happen
    // while RunStartSteps has emptied the list into its batch.
    if (component.IsActiveAndEnabled() && !component.Lifecycle().started &&
        std::find(startPending.begin(), startPending.end(), &component) == startPending.end())
        startPending.push_back(&component);
}

// Must run before the component's memory goes, since the lists hold raw pointers. Entries are set
// to null rather than erased, as one of the lists may be in the middle of a walk.
void Engine::ForgetComponent(Component& component) {
    HierarchyRevision::Advance();
    routines.StopAll(component);
    for (auto* list : {&perFrame, &fixedStep, &startPending})
        for (auto& entry : *list)
            if (entry == &component) entry = nullptr;
}

// ---------------------------------------------------------------- destruction

void Engine::Teardown(std::vector<GameObject*> roots) {
    std::vector<Component*> collected;
    std::vector<Handle<GameObject>> owners;
    for (GameObject* root : roots) {
        CollectSubtree(*root, collected, IncludeInactive::Yes);
        owners.emplace_back(root);
    }
    // A destruction step may destroy more at once, so everything is held by handle.
    std::vector<Handle<Component>> all(collected.begin(), collected.end());
    // Every destruction step runs while the whole subtree is intact; memory goes after.
    for (auto& handle : all) {
        // The first pass disables the whole tree before anything in it is marked destroyed, so
        // disable steps can still use their neighbours.
        Component* c = handle.Get();
        if (c && c->Lifecycle().enabledNotified) {
            c->Lifecycle().enabledNotified = false;
            CallStep(*c, &Component::OnDisable, "disable step");
        }
    }
    for (auto& handle : all) {
        Component* c = handle.Get();
        if (!c || c->Lifecycle().destroyed) continue;
        // Set before the destruction step, so a nested teardown passes this component by and
        // StartRoutine refuses new routines for it.
        c->Lifecycle().destroyed = true;
        ForgetComponent(*c);
        // A component that was never created, such as one on an object that was never active, goes
        // without a destruction step.
        if (c->Lifecycle().created) CallStep(*c, &Component::OnDestroy, "destruction step");
    }
    for (auto& handle : owners) {
        GameObject* root = handle.Get();
        // The root may have been destroyed by one of the steps above.
        if (!root) continue;
        if (root->Parent())
            root->Parent()->ReleaseChild(*root);
        else
            root->GetScene().ReleaseRoot(*root);
    }
}

void Engine::Destroy(GameObject& object) {
    // Asking twice queues the object once. Until the queue is processed the object remains usable,
    // but components on it not yet created are no longer created.
    if (object.PendingDestroy()) return;
    object.MarkPendingDestroy();
    destroyQueue.emplace_back(&object);
}

void Engine::Destroy(Component& component) {
    if (component.Lifecycle().pendingDestroy) return;
    component.Lifecycle().pendingDestroy = true;
    // The queue holds handles, so a component that goes with its object before its turn is found
    // to be null.
    destroyQueue.emplace_back(&component);
}

void Engine::DestroyImmediate(GameObject& object) {
    // Marked first, so that a later Destroy from one of its own steps does not queue it again.
    object.MarkPendingDestroy();
    Teardown({&object});
}

void Engine::DestroyImmediate(Component& component) {
    // Every object needs its transform, so it cannot be destroyed alone.
    assert(&component != &component.GetGameObject().GetTransform() && "a transform goes with its object");
    if (component.Lifecycle().destroyed) return;
    if (component.Lifecycle().enabledNotified) {
        component.Lifecycle().enabledNotified = false;
        CallStep(component, &Component::OnDisable, "disable step");
    }
    component.Lifecycle().destroyed = true;
    ForgetComponent(component);
    if (component.Lifecycle().created) CallStep(component, &Component::OnDestroy, "destruction step");
    // Comes last, as the reference must not be used once the object has given the component up.
    component.GetGameObject().RemoveComponent(component);
}

void Engine::ProcessDestroyQueue() {
    // Destruction steps may destroy more; those go in the same pass.
    while (!destroyQueue.empty()) {
        // The batch is moved out so that requests made during teardown collect in an empty queue
        // and are taken up by the next round of the loop.
        auto queue = std::move(destroyQueue);
        destroyQueue.clear();
        for (auto& handle : queue) {
            Object* target = handle.Get();
            // A handle whose target is already gone gives null, which fails both casts and is
            // skipped.
            if (auto* object = dynamic_cast<GameObject*>(target))
                Teardown({object});
            else if (auto* component = dynamic_cast<Component*>(target))
                DestroyImmediate(*component);
        }
    }
}

void Destroy(GameObject& object) { Engine::Current().Destroy(object); }
void Destroy(Component& component) { Engine::Current().Destroy(component); }
void DestroyImmediate(GameObject& object) { Engine::Current().DestroyImmediate(object); }
void DestroyImmediate(Component& component) { Engine::Current().DestroyImmediate(component); }

// ---------------------------------------------------------------- scenes

Scene& Engine::NewScene(std::string name) {
    // Components added to the new scene stay uncreated until ActivateScene. As the last in the
    // list, it is what ActiveScene answers from now on.
    scenes.push_back(std::make_unique<Scene>(*this, std::move(name), "", -1));
    return *scenes.back();
}

void Engine::InstallScene(Scene& scene) {
    scene.MarkActivated();
    // Installers run before the creation pass, because injection resolves what they bind. Those on
    // inactive objects count too, and one that fails does not hold back the others.
    for (Installer* installer : scene.FindComponents<Installer>(IncludeInactive::Yes)) {
        try {
            installer->InstallBindings(scene.GetContainer());
        } catch (const std::exception& e) {
            Log::Error(fmt::format("installer {} failed: {}", installer->DescribeForLog(), e.what()), installer);
        }
    }
    // One pass over the whole scene, so update order holds across its roots.
    std::vector<GameObject*> roots;
    for (auto& root : scene.Roots()) roots.push_back(root.get());
    CreatePendingAcross(roots);
}

void Engine::ActivateScene(Scene& scene) {
    assert(!scene.IsActivated());
    InstallScene(scene);
}

Scene& Engine::ReplaceLoadedScenes(std::unique_ptr<Scene> scene) {
    // The old scenes are torn down completely before the new one is listed, so their last steps
    // cannot reach into it. Objects in the kept scene are not touched.
    UnloadAllScenes();
    scenes.push_back(std::move(scene));
    Scene& loaded = *scenes.back();
    InstallScene(loaded);
    return loaded;
}

void Engine::UnloadAllScenes() {
    // The list is emptied before any teardown, so destruction steps that ask for the active scene
    // get the kept one instead of a scene that is going away.
    auto old = std::move(scenes);
    scenes.clear();
    for (auto& scene : old) {
        std::vector<GameObject*> roots;
        // Copied first, because Teardown releases each root from the very list walked here.
        for (auto& root : scene->Roots()) roots.push_back(root.get());
        Teardown(roots);
    }
}

Scene& Engine::ActiveScene() { return scenes.empty() ? *keptScene : *scenes.back(); }

std::vector<Scene*> Engine::LoadedScenes() const {
    std::vector<Scene*> result;
    for (auto& scene : scenes) result.push_back(scene.get());
    // The kept scene is already gone when the statics are cleared at the engine's end.
    if (keptScene) result.push_back(keptScene.get());
    return result;
}

// Scenes own whole trees by their roots, so keeping a child keeps its topmost parent and
// everything below it.
void Engine::KeepAcrossLoads(GameObject& object) {
    GameObject* root = &object;
    while (root->Parent()) root = root->Parent();
    if (&root->GetScene() == keptScene.get()) return;
    // Releasing the root hands over its ownership, which is held here until the kept scene adopts
    // it at the end of its roots.
    auto owned = root->GetScene().ReleaseRoot(*root);
    owned->MoveToScene(*keptScene);
    keptScene->AdoptRoot(std::move(owned), keptScene->Roots().size());
}

// ---------------------------------------------------------------- application

void Engine::SetFocus(bool hasFocusNow) {
    if (timeState.focused == hasFocusNow) return;
    // Set before the focus steps, so that code called from them already reads the new state.
    timeState.focused = hasFocusNow;
    std::vector<Handle<Component>> all;
    for (Scene* scene : LoadedScenes())
        for (Component* c : scene->FindComponents<Component>(IncludeInactive::No)) all.emplace_back(c);
    for (auto& handle : all) {
        Component* c = handle.Get();
        if (c && c->Lifecycle().created && c->IsActiveAndEnabled()) {
            try {
                c->OnFocus(hasFocusNow);
            } catch (const std::exception& e) {
                Log::Error(fmt::format("focus step of {} failed: {}", c->DescribeForLog(), e.what()), c);
            }
        }
    }
    // Commits come after the focus steps, so whatever those steps stored is included.
    if (!hasFocusNow) RunCommitSteps();
}

void Engine::Quit() {
    if (hasQuit) return;
    // Set first, so a quit step that calls Quit again returns at once. Nothing is torn down here;
    // that is left to the destructor.
    hasQuit = true;
    quitRequested = true;
    std::vector<Handle<Component>> all;
    for (Scene* scene : LoadedScenes())
        for (Component* c : scene->FindComponents<Component>(IncludeInactive::No)) all.emplace_back(c);
    for (auto& handle : all) {
        Component* c = handle.Get();
        if (c && c->Lifecycle().created && c->IsActiveAndEnabled()) CallStep(*c, &Component::OnQuit, "quit step");
    }
    RunCommitSteps();
}

// A commit runs on every loss of focus and again on quit, in the order of adding, so it must bear
// being repeated.
void Engine::AddCommitStep(std::function<void()> commit) { commitSteps.push_back(std::move(commit)); }

void Engine::RunCommitSteps() {
    for (auto& commit : commitSteps) commit();
}

} // namespace hog
