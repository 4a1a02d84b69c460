#pragma once

#include "platform/routines/Routine.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace hog {

class Component;

// Steps every running routine once a frame, after the per-frame steps. Routines belong
// to a component and end with it; the scheduler only keys on the owner, so it knows no
// component and reports a failed routine through the report the engine gives it.
class RoutineScheduler {
public:
    // The owner of the failed routine and what follows its name in the log line.
    using FailureReport = std::function<void(Component& owner, std::string_view failure)>;

    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait before returning.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(uint64_t id);
    void StopAll(const Component& owner);
    void Step();
    bool IsRunning(uint64_t id) const;
    size_t RunningCount() const;
    void SetFailureReport(FailureReport report) { failureReport = std::move(report); }

    // The current run's scheduler.
    static RoutineScheduler& Current();

private:
    struct Entry {
        uint64_t Id;
        Component* Owner;
        Routine::Handle Frame;
        bool Stopped = false;
        bool Resuming = false;
    };

    bool IsReady(const Entry& entry) const;
    // Resumes the routine; false once it has ended (finished, failed or stopped).
    bool Resume(size_t index);
    void RemoveEnded();

    void ReportFailure(Component& owner, std::string_view failure) const;

    std::vector<Entry> entries;
    FailureReport failureReport;
    uint64_t nextId = 1;
    // While stepping, entries are only marked; they are removed after the pass.
    bool stepping = false;
};

} // namespace hog
