/*
 * Runs overlay calls as timed jobs, in order of due time, and reports the results through
 * callbacks. Launch and HideTarn queue their work with Schedule; with threads the Work loop takes
 * the jobs on the worker thread, and without them a page timer armed by ArmTimer does so. The
 * mutex guards the queue, the event handler and the stop flag between threads, while the card
 * learns the state through the shared atomic flag.
 */
#include "platform/sdk/local/LocalOverlayLibrary.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Threads.h"
#include "platform/sdk/local/LocalOverlayBadge.h"

#include <algorithm>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten/eventloop.h>
#endif

namespace hog {

LocalOverlayLibrary::LocalOverlayLibrary(std::chrono::milliseconds delay) : answerDelay(delay) {
    if constexpr (HasThreads) worker = std::thread([this] { Work(); });
}

// Waits for a job that is already running and drops those still queued, so a launch not yet
// answered gets no answer. With threads it must not run inside one of the library's own callbacks,
// as the worker cannot join itself.
LocalOverlayLibrary::~LocalOverlayLibrary() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    if (worker.joinable()) worker.join();
#ifdef __EMSCRIPTEN__
    if (timer) emscripten_clear_timeout(timer);
#endif
}

void LocalOverlayLibrary::Launch(std::function<void(bool)> onCompletion) {
    // The card is made here, on the caller's thread, and kept for later launches. Without a
    // current engine no card is made and the answers still come.
    if (Engine::HasCurrent() && !badge)
        badge.Reset(&LocalOverlayBadge::Create(Engine::Current().KeptScene(), side, topPadding, shown).GetGameObject());
    Schedule(answerDelay, [this, onCompletion = std::move(onCompletion)] {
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
        // exchange returns the old value, so hiding an overlay that is not shown reports nothing.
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
        // upper_bound puts a job behind those with the same due time, so they run in the order
        // they were queued.
        auto at =
            std::upper_bound(jobs.begin(), jobs.end(), job, [](const Job& a, const Job& b) { return a.Due < b.Due; });
        jobs.insert(at, std::move(job));
    }
    wake.notify_all();
#ifdef __EMSCRIPTEN__
    // Without a thread the page's timer answers, between the browser's frames.
    if (!HasThreads) ArmTimer();
#endif
}

#ifdef __EMSCRIPTEN__
void LocalOverlayLibrary::ArmTimer() {
    if (timer) emscripten_clear_timeout(timer);
    timer = 0;
    if (jobs.empty()) return;
    auto wait = std::chrono::duration<double, std::milli>(jobs.front().Due - std::chrono::steady_clock::now());
    timer = emscripten_set_timeout(
        [](void* library) {
            auto& self = *static_cast<LocalOverlayLibrary*>(library);
            self.timer = 0;
            while (!self.jobs.empty() && std::chrono::steady_clock::now() >= self.jobs.front().Due) {
                // Taken off the queue before it runs, since the job may call Schedule and change
                // the queue.
                Job job = std::move(self.jobs.front());
                self.jobs.pop_front();
                job.Run();
            }
            self.ArmTimer();
        },
        std::max(0.0, wait.count()), this);
}
#endif

void LocalOverlayLibrary::Report(const std::string& eventName) {
    std::function<void(const std::string&)> handler;
    {
        std::lock_guard lock(mutex);
        // Copied under the lock and called outside it, so the handler may subscribe again without
        // a deadlock.
        handler = eventHandler;
    }
    if (handler) handler(eventName);
}

void LocalOverlayLibrary::Work() {
    std::unique_lock lock(mutex);
    // Each wake comes back to this test and looks at the queue again, because a job due sooner may
    // have arrived or the library may be stopping.
    while (!stopping) {
        if (jobs.empty()) {
            wake.wait(lock);
            continue;
        }
        if (std::chrono::steady_clock::now() < jobs.front().Due) {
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
