#include "platform/time/Time.h"

#include "platform/base/RunStatics.h"

namespace hog {
namespace {
Time::State& S() { return RunStatics::Current().Get<Time::State>(); }
} // namespace

float Time::DeltaTime() { return S().deltaTime; }
float Time::UnscaledDeltaTime() { return S().inFixedStep ? S().fixedDeltaTime : S().unscaledDeltaTime; }
double Time::TimeSinceStart() { return S().timeSinceStart; }
double Time::UnscaledTimeSinceStart() { return S().unscaledTimeSinceStart; }
double Time::RealTimeSinceStart() { return S().realTimeSinceStart; }
double Time::FocusedTimeSinceStart() { return S().focusedTimeSinceStart; }
bool Time::HasFocus() { return S().focused; }
float Time::TimeScale() { return S().timeScale; }
void Time::SetTimeScale(float scale) { S().timeScale = scale < 0 ? 0 : scale; }
float Time::FixedDeltaTime() { return S().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) { S().fixedDeltaTime = seconds; }
int Time::TargetFrameRate() { return S().targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { S().targetFrameRate = framesPerSecond; }
uint64_t Time::FrameCount() { return S().frameCount; }

} // namespace hog
