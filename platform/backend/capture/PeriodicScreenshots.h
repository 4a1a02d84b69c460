#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace hog {

// Screenshots every so many frames into a directory, as frame-<F>.png with F the frame
// count, for watching a run without a window. The first failure is logged and ends
// the series, so a bad directory costs one line rather than one per frame.
class PeriodicScreenshots {
public:
    // Writes the screen to the path; returns the reason it could not, empty on success.
    using Writer = std::function<std::string(const std::filesystem::path&)>;

    PeriodicScreenshots(int everyFrames, std::filesystem::path directory);

    // Takes this frame's screenshot with the writer if one is due.
    void OnFrame(uint64_t frame, const Writer& write);
    bool Stopped() const { return stopped; }

private:
    // Where the screenshot of this frame goes, if one is due.
    std::optional<std::filesystem::path> PathFor(uint64_t frame) const;

    int everyFrames;
    std::filesystem::path directory;
    bool directoryMade = false;
    bool stopped = false;
};

} // namespace hog
