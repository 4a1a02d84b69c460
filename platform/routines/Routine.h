#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <variant>

namespace hog {

// What a routine waits for.
struct NextFrame {};
struct Seconds {
    float Value;
};
struct RealSeconds {
    float Value;
};
struct Until {
    std::function<bool()> Predicate;
};

struct RoutineWait {
    struct None {};
    struct Frame {
        uint64_t AfterFrame;
    };
    struct ScaledTime {
        double At;
    };
    struct RealTime {
        double At;
    };
    struct Condition {
        std::function<bool()> Predicate;
    };
    std::variant<None, Frame, ScaledTime, RealTime, Condition> Kind;
};

// A resumable routine: a coroutine that a component starts and the engine steps once a
// frame. Written with co_await NextFrame{}, Seconds{s}, RealSeconds{s} or Until{pred}.
class Routine {
public:
    struct promise_type {
        RoutineWait Wait;
        std::exception_ptr Error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { Error = std::current_exception(); }

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(Seconds wait);
        std::suspend_always await_transform(RealSeconds wait);
        std::suspend_always await_transform(Until wait);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    // Hands the coroutine frame to the scheduler.
    Handle Release() { return std::exchange(handle, {}); }

private:
    Handle handle;
};

// Names one started routine; empty when the routine has ended or was never started.
struct RoutineHandle {
    uint64_t Id = 0;
    bool IsRunning() const;
};

} // namespace hog
