#pragma once

#include "kit/services/Singleton.h"
#include "platform/routines/Routine.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace hog {

struct CalendarTime;

// Counts the player's sessions (one per launch), the later days on which the player came
// back and the time spent in the game over its lifetime, all in stored settings, and
// evaluates the registered session events every few seconds until each reports done.
class ZephtideSessionManager : public Singleton<ZephtideSessionManager> {
    HOG_COMPONENT(ZephtideSessionManager)
public:
    static constexpr float EvaluationDelay = 5.0f;

    // The figures every session event is given.
    struct Context {
        int Session = 0;
        int Day = 0;
        // Real time since the application started, refreshed before each event.
        float SessionDuration = 0;
        // Earlier sessions plus this one, taken when a pass begins.
        float LifetimeDuration = 0;
    };
    // A predicate over the session; true means done, and it is then removed. Events are
    // told apart by identity: adding the same event twice holds it once.
    using Event = std::shared_ptr<const std::function<bool(const Context&)>>;
    static Event MakeEvent(std::function<bool(const Context&)> predicate);

    void AddEvent(Event callback);

    int UpdateOrder() const override { return -1000; }
    void OnStart() override;
    void OnFocus(bool focused) override;
    void OnQuit() override;
    void VisitFields(FieldVisitor& visitor) override { Singleton::VisitFields(visitor); }
    void VisitState(StateVisitor& visitor) const override;

    // Whole days from the start of 15 May 2022 to that local date and time, truncated
    // toward zero, so it changes at local midnight.
    static int EpochDay(const CalendarTime& local);

private:
    void NewSession();
    Routine Evaluate();
    void SaveSessionTime();
    float LifetimeDuration() const;

    int sessionCount = 0;
    int dayCount = 0;
    float previousSessionsDuration = 0;
    std::optional<std::vector<Event>> events;
};

} // namespace hog
