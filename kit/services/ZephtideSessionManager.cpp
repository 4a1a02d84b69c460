#include "kit/services/ZephtideSessionManager.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/StateVisitor.h"
#include "platform/settings/StoredSettings.h"
#include "platform/time/CalendarTime.h"
#include "platform/time/Time.h"
#include "platform/time/WallClock.h"

#include <algorithm>
#include <cmath>

#include <limits>

namespace hog {

HOG_REGISTER_COMPONENT(ZephtideSessionManager)

namespace {

// These keys address what earlier launches saved; renaming one makes its figure start over.
constexpr const char* SessionCountKey = "MSM_SessionCount";
constexpr const char* DayCountKey = "MSM_DayCount";
constexpr const char* LastDayKey = "MSM_LastDay";
constexpr const char* LifetimeDurationKey = "MSM_LifetimeDuration";

// A session stands still while the game is in the background (or under a full-screen
// advert, which takes the screen from it).
float SessionTime() { return static_cast<float>(Time::FocusedTimeSinceStart()); }

int Next(int count) { return count == std::numeric_limits<int>::max() ? count : count + 1; }

} // namespace

ZephtideSessionManager::Event ZephtideSessionManager::MakeEvent(std::function<bool(const Context&)> predicate) {
    // Every call allocates a new pointer, so two events made from the same predicate count as
    // different ones.
    return std::make_shared<const std::function<bool(const Context&)>>(std::move(predicate));
}

void ZephtideSessionManager::AddEvent(Event callback) {
    if (!callback) return;
    if (!events) events.emplace();
    if (std::find(events->begin(), events->end(), callback) == events->end()) events->push_back(std::move(callback));
}

int ZephtideSessionManager::EpochDay(const CalendarTime& local) {
    // Example: 16 May 2022 at 18:00 gives 1 whole day plus 0.75, truncated to 1.
    const int wholeDays = DaysFromCivil(local.Year, local.Month, local.Day) - DaysFromCivil(2022, 5, 15);
    const double days = wholeDays + (local.Hour * 3600.0 + local.Minute * 60.0 + local.Second) / 86400.0;
    return static_cast<int>(std::trunc(days));
}

void ZephtideSessionManager::OnStart() {
    NewSession();
    StartRoutine(Evaluate());
}

void ZephtideSessionManager::NewSession() {
    // The counts only grow; at the largest number they stay there rather than wrap.
    sessionCount = StoredSettings::HasKey(SessionCountKey) ? Next(StoredSettings::GetInt(SessionCountKey)) : 1;
    StoredSettings::SetInt(SessionCountKey, sessionCount);

    const int today = EpochDay(LocalCalendar(WallClock::Now()));
    if (StoredSettings::HasKey(LastDayKey)) {
        dayCount = StoredSettings::GetInt(DayCountKey, 0);
        // Any other day counts once, however far ahead, and a clock moved back counts too.
        if (StoredSettings::GetInt(LastDayKey) != today) {
            dayCount = Next(dayCount);
            StoredSettings::SetInt(LastDayKey, today);
            StoredSettings::SetInt(DayCountKey, dayCount);
        }
    } else {
        StoredSettings::SetInt(LastDayKey, today);
        StoredSettings::SetInt(DayCountKey, 0);
        dayCount = 0;
    }
    if (StoredSettings::HasKey(LifetimeDurationKey))
        previousSessionsDuration = StoredSettings::GetFloat(LifetimeDurationKey);
    StoredSettings::Save();

    Log("Session Count : " + std::to_string(sessionCount));
    Log("Day Count : " + std::to_string(dayCount));
}

Routine ZephtideSessionManager::Evaluate() {
    Context context{sessionCount, dayCount, 0, LifetimeDuration()};
    std::vector<Event> toRemove;
    for (;;) {
        if (events) {
            // The pass goes over the events as they were when it began.
            const std::vector<Event> pass = *events;
            for (const Event& event : pass) {
                context.SessionDuration = SessionTime();
                if ((*event)(context)) toRemove.push_back(event);
                co_await Seconds{EvaluationDelay};
            }
            for (const Event& done : toRemove) std::erase(*events, done);
            toRemove.clear();
        }
        co_await Seconds{EvaluationDelay};
    }
}

float ZephtideSessionManager::LifetimeDuration() const { return previousSessionsDuration + SessionTime(); }

// The total is the start value plus this run so far, so writing it again only brings it
// up to date; it is written at focus loss too, as a phone's session mostly ends with the
// game in the background and the process killed there.
void ZephtideSessionManager::SaveSessionTime() {
    StoredSettings::SetFloat(LifetimeDurationKey, LifetimeDuration());
    StoredSettings::Save();
}

void ZephtideSessionManager::OnFocus(bool focused) {
    // Before the start, previousSessionsDuration is still 0, and saving would overwrite the stored
    // total with this run's time alone.
    if (!focused && Lifecycle().started) SaveSessionTime();
}

void ZephtideSessionManager::OnQuit() {
    if (Lifecycle().started) SaveSessionTime();
}

void ZephtideSessionManager::VisitState(StateVisitor& visitor) const {
    visitor.State("sessionCount", sessionCount);
    visitor.State("dayCount", dayCount);
    visitor.State("previousSessionsDuration", previousSessionsDuration);
    visitor.State("events", events ? events->size() : 0);
}

} // namespace hog
