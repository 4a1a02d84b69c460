#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace hog {

// Replaces files whole (as AtomicReplace does) on a thread of its own, one after another
// in the order asked, so that the caller does not wait for the disk. Contents asked for a
// file whose previous contents still wait at the end of the queue take their place: only
// the newer would have survived. Without threads each write happens in the call.
class BackgroundFileWriter {
public:
    struct Failure {
        std::filesystem::path Path;
        std::string Reason;
    };

    BackgroundFileWriter() = default;
    // Finishes every write asked for first.
    ~BackgroundFileWriter();
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    void Replace(std::filesystem::path path, std::string contents);
    // Waits until every write asked for so far is on disk or has failed.
    void Finish();
    bool Idle() const;
    // The writes that failed since the last call, oldest first.
    std::vector<Failure> TakeFailures();

private:
    struct Job {
        std::filesystem::path Path;
        std::string Contents;
    };

    void Work();
    void Write(const Job& job);

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    std::deque<Job> queue;
    bool writing = false;
    bool stopping = false;
    std::vector<Failure> failures;
    std::thread worker;
};

} // namespace hog
