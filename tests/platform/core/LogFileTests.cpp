#include "platform/core/Log.h"
#include "support/KilledChild.h"
#include "support/TempDirectory.h"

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
    ASSERT_TRUE(killed);
    EXPECT_EQ(data.Read("hog.log"), "[warning] save file not written at focus loss\n[error] stored settings not saved\n");
}

} // namespace
} // namespace hog
