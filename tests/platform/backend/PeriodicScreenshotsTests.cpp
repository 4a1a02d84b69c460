/*
 * Drives PeriodicScreenshots with frame numbers and a callback that stands for the writing of a
 * picture. The callback gets the path to write and returns an empty string on success or the
 * problem as text. The schedule decides which frames call it, makes the directory beforehand and
 * stops after a failure.
 */
#include "platform/backend/capture/PeriodicScreenshots.h"
#include "platform/core/Log.h"
#include "testing/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace hog {
namespace {

TEST(PeriodicScreenshots, WritesEveryNthFrameIntoTheDirectory) {
    test::TempDirectory root;
    std::filesystem::path directory = root.Path() / "shots" / "run";
    PeriodicScreenshots schedule(3, directory);
    std::vector<std::filesystem::path> written;
    // Of frames 1 to 7 only 3 and 6 are multiples of 3, so the callback runs twice.
    for (uint64_t frame = 1; frame <= 7; ++frame)
        schedule.OnFrame(frame, [&](const std::filesystem::path& path) {
            EXPECT_TRUE(std::filesystem::is_directory(path.parent_path())) << "made before the first write";
            written.push_back(path);
            return std::string();
        });
    EXPECT_EQ(written, (std::vector<std::filesystem::path>{directory / "frame-3.png", directory / "frame-6.png"}));
}

TEST(PeriodicScreenshots, FirstFailureIsLoggedOnceAndEndsTheSeries) {
    LogCapture log;
    test::TempDirectory root;
    PeriodicScreenshots schedule(2, root.Path());
    int attempts = 0;
    // Frames 2, 4, 6 and 8 would be due, but the failure at 2 ends the series, which leaves one
    // attempt and one error.
    for (uint64_t frame = 1; frame <= 8; ++frame)
        schedule.OnFrame(frame, [&](const std::filesystem::path&) {
            ++attempts;
            return std::string("screenshot x: disk full");
        });
    EXPECT_EQ(attempts, 1);
    EXPECT_TRUE(schedule.Stopped());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "screenshot x: disk full; no more screenshots every 2 frames"));
}

TEST(PeriodicScreenshots, DirectoryThatCannotBeMadeIsLogged) {
    LogCapture log;
    test::TempDirectory root;
    // A plain file takes the name of the parent directory, so "taken/shots" cannot be made, and
    // the callback must not run even though frame 1 is due.
    root.Write("taken", "a file, not a directory");
    PeriodicScreenshots schedule(1, root.Path() / "taken" / "shots");
    bool wrote = false;
    schedule.OnFrame(1, [&](const std::filesystem::path&) {
        wrote = true;
        return std::string();
    });
    EXPECT_FALSE(wrote);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "taken/shots: cannot be made"));
}

} // namespace
} // namespace hog
