/*
 * Connects a component to the engine that runs it: enabling, routines and delayed calls are passed
 * on to Engine::Current(), so they need a running engine.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/HierarchyRevision.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/internal/ComponentLifecycle.h"
#include "platform/routines/Routine.h"

#include <fmt/format.h>

namespace hog {

Component::~Component() = default;

Transform& Component::GetTransform() const { return owner->GetTransform(); }

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    // Changed before the engine is told, because OnComponentEnabledChanged reads the new value to
    // choose between the enable and the disable step.
    enabled = value;
    HierarchyRevision::Advance();
    if (owner) ComponentLifecycle::Of(Engine::Current()).OnComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled && owner && owner->ActiveInHierarchy() && !lifecycle.destroyed;
}

std::string Component::DescribeForLog() const {
    if (!owner) return std::string(TypeName());
    return fmt::format("{} on {}", TypeName(), owner->DescribeForLog());
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!owner || !owner->ActiveInHierarchy() || lifecycle.destroyed) {
        Log::Error(fmt::format("{}: cannot start a routine while its object is inactive", TypeName()), this);
        return {};
    }
    return Engine::Current().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (handle.Id != 0) Engine::Current().Routines().Stop(handle.Id);
}

void Component::StopAllRoutines() { Engine::Current().Routines().StopAll(*this); }

namespace {
// The operation is taken by value so that the suspended coroutine owns it until the delay is over.
Routine CallAfterRoutine(float seconds, std::function<void()> operation) {
    co_await Seconds{seconds};
    operation();
}
} // namespace

void Component::CallAfter(float seconds, std::function<void()> operation) {
    // If StartRoutine refuses because the object is inactive or the component destroyed, the
    // operation is dropped and the logged error is the only sign of it.
    StartRoutine(CallAfterRoutine(seconds, std::move(operation)));
}

} // namespace hog
