#pragma once

#include "platform/base/TypeId.h"
#include "platform/core/Object.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace hog {

class GameObject;
class Transform;
class Container;
class FieldVisitor;
class StateVisitor;
class Routine;
struct RoutineHandle;

// Declares a component type's registered name; put it in the class body.
#define HOG_COMPONENT(TypeName_)                                                                                       \
public:                                                                                                                \
    static constexpr std::string_view StaticTypeName() { return #TypeName_; }                                          \
    std::string_view TypeName() const override { return StaticTypeName(); }

// A behaviour attached to a GameObject. The engine calls its steps:
// Inject → OnCreate → OnEnable → OnStart (first frame) → OnUpdate every frame
// → OnDisable → OnDestroy, plus OnFixedStep at the physics rate and the focus and
// quit notifications. Steps only run while the object is active in its hierarchy
// and the component is enabled (OnCreate and OnDestroy aside).
class Component : public Object {
public:
    ~Component() override;

    virtual std::string_view TypeName() const = 0;
    // Lower runs first; ties keep creation order.
    virtual int UpdateOrder() const { return 0; }

    GameObject& GetGameObject() const { return *owner; }
    Transform& GetTransform() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;

    std::string DescribeForLog() const override;

    // Editor fields (read from and written to scene files) and public run-time state.
    virtual void VisitFields(FieldVisitor&) {}
    virtual void VisitState(StateVisitor&) const {}

    // The container supplies the component's dependencies before OnCreate.
    virtual void Inject(Container&) {}

    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnFixedStep() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnQuit() {}
    virtual void OnDestroy() {}

    // Runs the routine at once up to its first wait, then once a frame.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    // Calls the operation after the delay in scaled seconds, as a routine of this component.
    void CallAfter(float seconds, std::function<void()> operation);

    // Engine bookkeeping, not for game code.
    struct LifecycleState {
        bool injected = false;
        bool created = false;
        bool started = false;
        bool enabledNotified = false;
        bool destroyed = false;
        bool pendingDestroy = false;
        bool steppedPerFrame = true;
        bool steppedFixed = true;
        uint64_t creationSequence = 0;
    };
    LifecycleState& Lifecycle() { return lifecycle; }
    const LifecycleState& Lifecycle() const { return lifecycle; }
    void AttachTo(GameObject& object) { owner = &object; }
    // The engine's type index of the component's own class (ComponentCast), set by
    // whoever made it knowing that class; UnknownType otherwise.
    static constexpr size_t UnknownType = SIZE_MAX;
    size_t ConcreteType() const { return concreteType; }
    void SetConcreteType(size_t index) { concreteType = index; }

private:
    GameObject* owner = nullptr;
    bool enabled = true;
    LifecycleState lifecycle;
    size_t concreteType = UnknownType;
};

// Whether T declares its own per-frame or fixed step; components that don't are left
// out of the frame loop's lists.
template <class T>
constexpr bool DeclaresPerFrameStep = !std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>;
template <class T>
constexpr bool DeclaresFixedStep = !std::is_same_v<decltype(&T::OnFixedStep), void (Component::*)()>;

// A new component of type T, known to the frame loop's lists and to ComponentCast.
template <class T, class... Args>
std::unique_ptr<T> MakeComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->Lifecycle().steppedPerFrame = DeclaresPerFrameStep<T>;
    component->Lifecycle().steppedFixed = DeclaresFixedStep<T>;
    component->SetConcreteType(TypeIndex<T>());
    return component;
}

} // namespace hog
