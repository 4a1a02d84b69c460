#include "platform/files/BackgroundFileWriter.h"

#include "platform/core/Threads.h"
#include "platform/files/AtomicFile.h"

#include <exception>
#include <utility>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace hog {

BackgroundFileWriter::~BackgroundFileWriter() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    if (worker.joinable()) worker.join();
}

void BackgroundFileWriter::Replace(std::filesystem::path path, std::string contents) {
    if constexpr (!HasThreads) {
        Write({std::move(path), std::move(contents)});
        return;
    }
    {
        std::lock_guard lock(mutex);
        // Started by the first write, so that a process forked before it writes too.
        if (!worker.joinable()) worker = std::thread([this] { Work(); });
        if (!queue.empty() && queue.back().Path == path)
            queue.back().Contents = std::move(contents);
        else
            queue.push_back({std::move(path), std::move(contents)});
    }
    wake.notify_all();
}

void BackgroundFileWriter::Finish() {
    std::unique_lock lock(mutex);
    done.wait(lock, [this] { return queue.empty() && !writing; });
}

bool BackgroundFileWriter::Idle() const {
    std::lock_guard lock(mutex);
    return queue.empty() && !writing;
}

std::vector<BackgroundFileWriter::Failure> BackgroundFileWriter::TakeFailures() {
    std::lock_guard lock(mutex);
    return std::exchange(failures, {});
}

// Stops only once the queue is empty, so that nothing asked for is dropped.
void BackgroundFileWriter::Work() {
#ifdef __linux__
    // Below the caller's thread: woken by a write, it would otherwise take the frame's core.
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
#endif
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || !queue.empty(); });
        if (queue.empty()) return;
        Job job = std::move(queue.front());
        queue.pop_front();
        writing = true;
        lock.unlock();
        Write(job);
        lock.lock();
        writing = false;
        done.notify_all();
    }
}

void BackgroundFileWriter::Write(const Job& job) {
    try {
        AtomicReplace(job.Path, job.Contents);
    } catch (const std::exception& e) {
        std::lock_guard lock(mutex);
        failures.push_back({job.Path, e.what()});
    }
}

} // namespace hog
