/*
 * Owns the coroutine frames of started routines and resumes them as their waits end. Start takes
 * the frame out of the Routine and runs it to its first wait; after that Step asks IsReady about
 * the wait stored in the promise and calls Resume. Stopping only marks an entry, and RemoveEnded
 * later destroys its frame and erases it, because a routine may stop itself or others while it is
 * running.
 */
#include "platform/routines/RoutineScheduler.h"

#include "platform/base/RunStatics.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <fmt/format.h>

namespace hog {

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : entries)
        if (entry.Frame) entry.Frame.destroy();
}

RoutineScheduler& RoutineScheduler::Current() { return RunStatics::Current().Get<RoutineScheduler>(); }

void RoutineScheduler::ReportFailure(Component& owner, std::string_view failure) const {
    if (failureReport) failureReport(owner, failure);
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle frame = routine.Release();
    // An empty Routine gives a handle with Id 0, which never counts as running.
    if (!frame) return {};
    uint64_t id = nextId++;
    entries.push_back(Entry{id, &owner, frame});
    // A routine that ends before its first wait also gives an empty handle; its marked entry stays
    // until the next removal.
    if (!Resume(entries.size() - 1)) return {};
    return RoutineHandle{id};
}

void RoutineScheduler::Stop(uint64_t id) {
    for (auto& entry : entries)
        if (entry.Id == id) entry.Stopped = true;
    // Removing during a pass would shift the entries under Step's index, so Step removes them
    // itself at the end.
    if (!stepping) RemoveEnded();
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& entry : entries)
        if (entry.Owner == &owner) entry.Stopped = true;
    if (!stepping) RemoveEnded();
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
    return std::any_of(entries.begin(), entries.end(), [id](const Entry& e) { return e.Id == id && !e.Stopped; });
}

size_t RoutineScheduler::RunningCount() const {
    return std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.Stopped; });
}

bool RoutineScheduler::IsReady(const Entry& entry) const {
    const RoutineWait& wait = entry.Frame.promise().Wait;
    return std::visit(
        [](const auto& kind) -> bool {
            using K = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<K, RoutineWait::None>) return true;
            // Strictly greater: a routine that awaits NextFrame in frame 10 is ready from frame
            // 11, even if Step comes later in frame 10.
            if constexpr (std::is_same_v<K, RoutineWait::Frame>) return Time::FrameCount() > kind.AfterFrame;
            if constexpr (std::is_same_v<K, RoutineWait::ScaledTime>) return Time::TimeSinceStart() >= kind.At;
            if constexpr (std::is_same_v<K, RoutineWait::RealTime>) return Time::RealTimeSinceStart() >= kind.At;
            if constexpr (std::is_same_v<K, RoutineWait::Condition>) return kind.Predicate();
        },
        wait.Kind);
}

bool RoutineScheduler::Resume(size_t index) {
    Routine::Handle frame = entries[index].Frame;
    Component* owner = entries[index].Owner;
    uint64_t id = entries[index].Id;
    entries[index].Resuming = true;
    // Clears the finished wait first, which also releases a condition's predicate and what it
    // captured.
    frame.promise().Wait.Kind = RoutineWait::None{};
    frame.resume();
    // The routine may have started others, so the vector may have moved: find it again.
    auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.Id == id; });
    it->Resuming = false;
    // An exception does not leave resume(): the promise stores it and the coroutine goes to its
    // final suspend, so it is picked up here.
    if (auto error = frame.promise().Error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            ReportFailure(*owner, fmt::format(" failed: {}", e.what()));
        } catch (...) {
            ReportFailure(*owner, " failed with an unknown error");
        }
        it->Stopped = true;
    }
    if (frame.done()) it->Stopped = true;
    return !it->Stopped;
}

void RoutineScheduler::Step() {
    // Routines started during this pass have already run to their first wait.
    size_t count = entries.size();
    stepping = true;
    for (size_t i = 0; i < count && i < entries.size(); ++i) {
        Entry& entry = entries[i];
        if (entry.Stopped) continue;
        bool ready = false;
        try {
            ready = IsReady(entry);
        } catch (const std::exception& e) {
            ReportFailure(*entry.Owner, fmt::format(": wait condition failed: {}", e.what()));
            entry.Stopped = true;
        }
        if (ready) Resume(i);
    }
    stepping = false;
    RemoveEnded();
}

void RoutineScheduler::RemoveEnded() {
    // A frame that is itself resuming cannot be destroyed yet; it goes on a later pass.
    auto ended = [](const Entry& e) { return e.Stopped && !e.Resuming; };
    for (auto& entry : entries)
        if (ended(entry)) {
            entry.Frame.destroy();
            entry.Frame = {};
        }
    // A null frame marks what was destroyed above. The rest keep their order, so routines are
    // stepped in the order they were started.
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.Frame; }),
                  entries.end());
}

} // namespace hog
