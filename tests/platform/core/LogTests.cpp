/*
 * Checks what reaches the log file on disk: lines written just before a kill, the complaint about
 * a path that cannot be opened, and the split into a current and a previous file once a size limit
 * is passed. Log is driven through static calls, so its settings outlast a test unless the test
 * sets them back.
 */
#include "platform/core/Log.h"
#include "testing/KilledChild.h"
#include "testing/TempDirectory.h"

#include <fmt/format.h>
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
            logged();
            for (;;) ::pause();
        },
        1, [] {});
    // Stops here if the child was not killed, because a log left by a normal exit would prove
    // nothing about unflushed lines.
    ASSERT_TRUE(killed);
    EXPECT_EQ(data.Read("hog.log"),
              "[warning] save file not written at focus loss\n[error] stored settings not saved\n");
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
    EXPECT_NE(said.find("hog: the log file " + (data.Path() / "hog.log").string() +
                        " cannot be opened (Is a directory)"),
              std::string::npos)
        << said;
}

TEST(LogFile, AFullLogIsRenamedBetweenLinesKeepingOnePreviousFile) {
    test::TempDirectory data;
    const std::string path = (data.Path() / "hog.log").string();
    data.Write("hog.log", "[info] from the run before\n");
    Log::SetConsoleEnabled(false);
    Log::SetLogFile(path, 100);
    // Each line takes 37 bytes with its "[info] " prefix and newline, so the 740 bytes pass the
    // limit of 100 several times and the previous file has to be replaced more than once.
    for (int i = 0; i < 20; ++i) Log::Info(fmt::format("line {:02} of a long-played game", i));
    Log::SetLogFile("");
    Log::SetConsoleEnabled(true);
    const std::string now = data.Read("hog.log");
    const std::string before = data.Read("hog.log.1");
    // The slack of 40 lets one 37-byte line run over the limit, since a line is not split between
    // two files.
    EXPECT_LE(now.size(), 100u + 40u);
    EXPECT_NE(now.find("line 19"), std::string::npos) << now;
    EXPECT_EQ(before.find("from the run before"), std::string::npos) << "only one previous file is kept";
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(before.back(), '\n');
    EXPECT_EQ(now.rfind("[info] line", 0), 0u) << "the new file begins with a whole line: " << now;
}

} // namespace
} // namespace hog
