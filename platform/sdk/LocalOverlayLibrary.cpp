/*
 * Runs a queue of timed jobs on a worker thread, so completions and events reach callers from that
 * thread. Launch and HideTarn only queue work; Work takes each job when it is due. The mutex
 * guards the queue, the event handler and the stop flag.
 */
#include "platform/sdk/LocalOverlayLibrary.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/LocalOverlayBadge.h"

#include <algorithm>
#include <utility>

namespace hog {

LocalOverlayLibrary::LocalOverlayLibrary(std::chrono::milliseconds delay) : answerDelay(delay) {
    worker = std::thread([this] { Work(); });
}

LocalOverlayLibrary::~LocalOverlayLibrary() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    // Jobs still queued are dropped, while one already running is finished before join returns.
    // The library must not be destroyed from its own callbacks, which run on the thread being
    // joined.
    wake.notify_all();
    worker.join();
}

void LocalOverlayLibrary::Launch(std::function<void(bool)> onCompletion) {
    if (Engine::HasCurrent() && !badge)
        badge.Reset(&LocalOverlayBadge::Create(Engine::Current().KeptScene(), side, topPadding, shown).GetGameObject());
    Schedule(answerDelay, [this, onCompletion = std::move(onCompletion)] {
        // The flag is set before the completion runs, and "shown" is reported after it.
        shown->store(true);
        onCompletion(true);
        Report("shown");
    });
}

void LocalOverlayLibrary::SubscribeToEvents(std::function<void(const std::string&)> onEvent) {
    std::lock_guard lock(mutex);
    eventHandler = std::move(onEvent);
}

void LocalOverlayLibrary::HideTarn() {
    Schedule(std::chrono::milliseconds(0), [this] {
        // exchange returns the old value, so hiding an overlay that is not up reports nothing.
        if (shown->exchange(false)) Report("hidden");
    });
}

// Where the card of the next launch sits.
void LocalOverlayLibrary::SetOverlaySide(const std::string& value) { side = value; }
void LocalOverlayLibrary::SetOverlayTopPadding(int value) { topPadding = value; }

void LocalOverlayLibrary::Schedule(std::chrono::milliseconds delay, std::function<void()> run) {
    {
        std::lock_guard lock(mutex);
        Job job{std::chrono::steady_clock::now() + delay, std::move(run)};
        // upper_bound places a job after others with the same due time, which keeps them in the
        // order they were queued.
        auto at = std::upper_bound(jobs.begin(), jobs.end(), job, [](const Job& a, const Job& b) { return a.Due < b.Due; });
        jobs.insert(at, std::move(job));
    }
    wake.notify_all();
}

void LocalOverlayLibrary::Report(const std::string& eventName) {
    std::function<void(const std::string&)> handler;
    {
        std::lock_guard lock(mutex);
        // The handler is copied under the lock and called outside it, since a handler that calls
        // SubscribeToEvents would otherwise block on the same mutex.
        handler = eventHandler;
    }
    if (handler) handler(eventName);
}

void LocalOverlayLibrary::Work() {
    std::unique_lock lock(mutex);
    while (!stopping) {
        if (jobs.empty()) {
            wake.wait(lock);
            continue;
        }
        if (std::chrono::steady_clock::now() < jobs.front().Due) {
            // A wake-up may mean a stop, an earlier job or nothing at all, so the loop checks
            // everything again.
            wake.wait_until(lock, jobs.front().Due);
            continue;
        }
        Job job = std::move(jobs.front());
        jobs.pop_front();
        // Callbacks run outside the lock: they may call back into the library.
        lock.unlock();
        job.Run();
        lock.lock();
    }
}

} // namespace hog
