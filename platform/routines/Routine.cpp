/*
 * Turns each awaited value into a RoutineWait kept in the promise, where the scheduler reads it,
 * and ties the coroutine frame's lifetime to the Routine until Release.
 */
#include "platform/routines/Routine.h"

#include "platform/base/RunStatics.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/time/Time.h"

namespace hog {

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    Wait.Kind = RoutineWait::Frame{Time::FrameCount()};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Seconds wait) {
    // The deadline is fixed when the wait begins, so a late resume delays the waits after it.
    Wait.Kind = RoutineWait::ScaledTime{Time::TimeSinceStart() + wait.Value};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(RealSeconds wait) {
    Wait.Kind = RoutineWait::RealTime{Time::RealTimeSinceStart() + wait.Value};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Until wait) {
    Wait.Kind = RoutineWait::Condition{std::move(wait.Predicate)};
    return {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // Assigning over a routine destroys its frame, wherever it was suspended.
        if (handle) handle.destroy();
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

// A handle may outlive its run, so the run is checked before its scheduler is asked.
bool RoutineHandle::IsRunning() const {
    return Id != 0 && RunStatics::HasCurrent() && RoutineScheduler::Current().IsRunning(Id);
}

} // namespace hog
