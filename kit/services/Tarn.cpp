/*
 * Passes overlay requests on to the SDK and sees that a launch gets an answer even when the
 * library stays silent. Launch shares one TarnLaunch between the library's callback and a pending
 * list kept in the engine's statics. A frame step goes through that list, drops launches that have
 * been answered and completes overdue ones with false. The mutex inside TarnLaunch settles a race
 * between the two sides.
 */
#include "kit/services/Tarn.h"

#include "platform/core/Engine.h"
#include "platform/sdk/Sdks.h"
#include "platform/time/Time.h"

#include <vector>

namespace hog {

struct Tarn::State {
    struct Pending {
        std::shared_ptr<TarnLaunch> Launch;
        double Deadline;
    };

    State() {
        // Remembered so that the destructor removes the step from the same engine that took it.
        engine = &Engine::Current();
        // The step captures this, so the object must not move; the deleted copy operations also
        // rule out moving.
        stepId = engine->AddFrameStep(FramePhase::AfterRoutines, [this] { CheckTimeOuts(); });
    }
    ~State() { engine->RemoveFrameStep(stepId); }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // The timer runs on the main thread; the library may answer at the same moment from
    // its own, and TarnLaunch lets only the first of the two count.
    void CheckTimeOuts() {
        const double now = Time::RealTimeSinceStart();
        // With the ten-second limit, a launch made at 5 s has deadline 15: a frame at 14.9 keeps
        // it, one at 15.0 fails it and drops it.
        std::erase_if(pending, [&](const Pending& p) {
            if (p.Launch->IsDone()) return true;
            if (now < p.Deadline) return false;
            // The answer may have arrived since the IsDone test; this call then changes nothing,
            // and the entry goes either way.
            p.Launch->TryComplete(false);
            return true;
        });
    }

    Engine* engine = nullptr;
    int stepId = 0;
    std::vector<Pending> pending;
};

bool TarnLaunch::TryComplete(bool isSuccess) {
    std::lock_guard lock(mutex);
    // Tests whether an answer exists, not what it is, so a stored false also blocks a later true.
    if (result) return false;
    result = isSuccess;
    return true;
}

std::optional<bool> TarnLaunch::Result() const {
    std::lock_guard lock(mutex);
    return result;
}

std::shared_ptr<TarnLaunch> Tarn::Launch() {
    auto launch = std::make_shared<TarnLaunch>();
    Engine::Current().Statics<State>().pending.push_back({launch, Time::RealTimeSinceStart() + LaunchTimeoutSeconds});
    // The callback owns a share of the launch, so an answer after the time-out still reaches a
    // live object.
    Sdks::Overlay().Launch([launch](bool isSuccess) { launch->TryComplete(isSuccess); });
    return launch;
}

void Tarn::SubscribeToEvents(std::function<void(const std::string&)> onEventAction) {
    Sdks::Overlay().SubscribeToEvents([onEventAction = std::move(onEventAction)](const std::string& eventName) {
        if (onEventAction) onEventAction(eventName);
    });
}

void Tarn::Close() { Sdks::Overlay().HideTarn(); }

void Tarn::SetOverlaySide(OverlaySide side) {
    // The enum value is the index into Names, so both must keep the same order: right is 1 and
    // gives "right".
    Sdks::Overlay().SetOverlaySide(std::string(EnumNames<OverlaySide>::Names[static_cast<size_t>(side)]));
}

void Tarn::SetOverlayTopPadding(int topPadding) { Sdks::Overlay().SetOverlayTopPadding(topPadding); }

} // namespace hog
