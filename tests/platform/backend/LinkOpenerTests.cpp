/*
 * Runs LinkOpener with a small script in place of the real opener, to see what a started program
 * receives, and with a program that does not exist, to see how the failure is reported.
 */
#include "platform/backend/sdl/LinkOpener.h"
#include "platform/core/Log.h"
#include "testing/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/wait.h>

namespace hog {
namespace {

TEST(LinkOpener, PassesTheLinkAsOneArgumentWithoutAShell) {
    test::TempDirectory directory;
    // The stand-in opener records how many arguments it got and each one.
    directory.Write("opener", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/arguments\"\n");
    std::filesystem::permissions(directory.Path() / "opener", std::filesystem::perms::owner_all);
    const std::string url = "https://example.test/a b?x=$(touch pwned);echo `id`&y='1'";

    pid_t child = LinkOpener((directory.Path() / "opener").string()).Start(url);
    // Checked before waiting, because waitpid() with -1 would wait for any child at all.
    ASSERT_GT(child, 0);
    int status = 0;
    // The script writes its record while it runs, so it must have ended before the record is read.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The count comes first, then each argument on its own line: a link split at its space would
    // give 2 and two lines.
    EXPECT_EQ(directory.Read("arguments"), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(directory.Path() / "pwned"));
}

TEST(LinkOpener, MissingProgramIsLoggedWithTheLink) {
    LogCapture log;
    EXPECT_EQ(LinkOpener("hog-no-such-opener").Start("https://example.test/"), -1);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "open link https://example.test/: hog-no-such-opener could not be started: "));
}

} // namespace
} // namespace hog
