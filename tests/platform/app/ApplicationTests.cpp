#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <regex>

namespace hog {
namespace {

using ApplicationInfo = test::EngineFixture;

TEST_F(ApplicationInfo, DeviceIdentifierIsAGuidStableAcrossRunsOnOneDataDirectory) {
    std::string first = Application::DeviceUniqueIdentifier();
    EXPECT_TRUE(std::regex_match(first, std::regex("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"))) << first;
    EXPECT_EQ(Application::DeviceUniqueIdentifier(), first);
    StartEngine();
    EXPECT_EQ(Application::DeviceUniqueIdentifier(), first) << "a new run reads the same identifier";
}

TEST_F(ApplicationInfo, OnlyWebAndMailLinksAreOpened) {
    std::vector<std::string> opened;
    Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    LogCapture log;
    Application::OpenURL("https://example.invalid/feedback");
    Application::OpenURL("mailto:studio@example.invalid");
    Application::OpenURL("file:///etc/passwd");
    Application::OpenURL("javascript:alert(1)");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.invalid/feedback", "mailto:studio@example.invalid"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST_F(ApplicationInfo, QuitIsAskedOfTheHostAndRunsInOrderOnce) {
    Application::Quit();
    EXPECT_TRUE(engine->QuitRequested());
    EXPECT_FALSE(engine->HasQuit());
    engine->Quit();
    engine->Quit();
    EXPECT_TRUE(engine->HasQuit());
}

struct RunCounter {
    int Value = 0;
};

TEST_F(ApplicationInfo, RunScopedStaticsStartAfreshWithEveryEngine) {
    engine->Statics<RunCounter>().Value = 41;
    EXPECT_EQ(engine->Statics<RunCounter>().Value, 41);
    StartEngine();
    EXPECT_EQ(engine->Statics<RunCounter>().Value, 0);
}

} // namespace
} // namespace hog
