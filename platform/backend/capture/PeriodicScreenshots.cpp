/*
 * Decides frame by frame whether a picture is due, makes the directory when the first one is, and
 * hands the path to the caller's writer. A failure of either step sets the one flag that PathFor
 * tests first, so later frames return before they touch the disk.
 */
#include "platform/backend/capture/PeriodicScreenshots.h"

#include "platform/core/Log.h"

#include <fmt/format.h>

#include <cassert>
#include <system_error>

namespace hog {

PeriodicScreenshots::PeriodicScreenshots(int everyFrames_, std::filesystem::path directory_)
    : everyFrames(everyFrames_),
      directory(std::move(directory_)) {
    assert(everyFrames > 0 && "screenshots need a positive number of frames between them");
}

std::optional<std::filesystem::path> PeriodicScreenshots::PathFor(uint64_t frame) const {
    // Frame 0 divides evenly by every interval, so it is excluded separately; with everyFrames at
    // 60 the pictures fall on frames 60, 120 and 180.
    if (stopped || frame == 0 || frame % static_cast<uint64_t>(everyFrames) != 0) return std::nullopt;
    return directory / fmt::format("frame-{}.png", frame);
}

void PeriodicScreenshots::OnFrame(uint64_t frame, const Writer& write) {
    std::optional<std::filesystem::path> path = PathFor(frame);
    if (!path) return;
    std::string problem;
    if (!directoryMade) {
        std::error_code error;
        std::filesystem::create_directories(directory, error);
        if (error)
            problem = fmt::format("screenshot directory {}: cannot be made: {}", directory.string(), error.message());
        directoryMade = !error;
    }
    if (problem.empty()) problem = write(*path);
    if (problem.empty()) return;
    Log::Error(fmt::format("{}; no more screenshots every {} frames", problem, everyFrames));
    stopped = true;
}

} // namespace hog
