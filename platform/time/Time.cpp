/*
 * Gives static access to the Time::State of the current run. Nothing here moves time forward: the
 * getters read what the state holds, and the setters store the scale, the fixed step and the
 * target frame rate.
 */
#include "platform/time/Time.h"

#include "platform/base/RunStatics.h"

namespace hog {
namespace {
Time::State& TimeState() { return RunStatics::Current().Get<Time::State>(); }
} // namespace

float Time::DeltaTime() { return TimeState().deltaTime; }
float Time::UnscaledDeltaTime() {
    // Inside a fixed step the unscaled delta is the fixed step too, not the length of the whole
    // frame.
    return TimeState().inFixedStep ? TimeState().fixedDeltaTime : TimeState().unscaledDeltaTime;
}
double Time::TimeSinceStart() { return TimeState().timeSinceStart; }
double Time::UnscaledTimeSinceStart() { return TimeState().unscaledTimeSinceStart; }
double Time::RealTimeSinceStart() { return TimeState().realTimeSinceStart; }
double Time::FocusedTimeSinceStart() { return TimeState().focusedTimeSinceStart; }
bool Time::HasFocus() { return TimeState().focused; }
float Time::TimeScale() { return TimeState().timeScale; }
// A negative scale is stored as 0, so -0.5 stops scaled time instead of turning it back.
void Time::SetTimeScale(float scale) { TimeState().timeScale = scale < 0 ? 0 : scale; }
float Time::FixedDeltaTime() { return TimeState().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) { TimeState().fixedDeltaTime = seconds; }
int Time::TargetFrameRate() { return TimeState().targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { TimeState().targetFrameRate = framesPerSecond; }
uint64_t Time::FrameCount() { return TimeState().frameCount; }

} // namespace hog
