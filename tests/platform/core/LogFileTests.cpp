/*
 * Runs the logger against real files in a temporary folder, once in a child process that gets
 * killed and once with a path that cannot be opened. In the first case the parent reads the file
 * back after the child is gone. The second case changes the process-wide console setting and
 * captures stderr, so it undoes both before it asserts.
 */
#include "platform/core/Log.h"
#include "testing/KilledChild.h"
#include "testing/TempDirectory.h"

#include <gtest/gtest.h>

#include <functional>

namespace hog {
namespace {

TEST(LogFile, WarningsAndErrorsAreOnDiskWhenLoggedEvenIfTheGameIsKilled) {
    test::TempDirectory data;
    const std::string path = (data.Path() / "hog.log").string();
    bool killed = RunChildAndKill(
        [&](const std::function<void()>& logged) {
            Log::SetConsoleEnabled(false);
            Log::SetLogFile(path);
            Log::Warning("save file not written at focus loss");
            Log::Error("stored settings not saved");
            // Tells the parent that both lines were logged. The child then sleeps in pause until
            // the kill, so no normal exit gets a chance to flush buffers.
            logged();
            for (;;) ::pause();
        },
        1, [] {});
    ASSERT_TRUE(killed);
    EXPECT_EQ(data.Read("hog.log"), "[warning] save file not written at focus loss\n[error] stored settings not saved\n");
}

TEST(LogFile, ALogFileThatCannotBeOpenedIsSaidOnStandardError) {
    test::TempDirectory data;
    // A folder where the file should be.
    std::filesystem::create_directory(data.Path() / "hog.log");
    Log::SetConsoleEnabled(false);
    ::testing::internal::CaptureStderr();
    Log::SetLogFile((data.Path() / "hog.log").string());
    Log::Error("after the failed open");
    std::string said = ::testing::internal::GetCapturedStderr();
    Log::SetLogFile("");
    Log::SetConsoleEnabled(true);
    EXPECT_NE(said.find("hog: the log file " + (data.Path() / "hog.log").string() + " cannot be opened (Is a directory)"),
              std::string::npos)
        << said;
}

} // namespace
} // namespace hog
