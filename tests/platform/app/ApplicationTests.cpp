/*
 * Checks the services an application offers to game code: a device identifier kept in the data
 * directory, the opening of links, quitting, and statics that last for one run. StartEngine begins
 * a new run on the same data directory, which is how the tests tell what is stored on disk from
 * what belongs to a run. The identifier tests plant their own device-id file before asking for the
 * identifier, then look at the log and at what is left on disk.
 */
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/MoveAside.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace hog {
namespace {

using ApplicationInfo = test::EngineFixture;

TEST_F(ApplicationInfo, DeviceIdentifierIsAGuidStableAcrossRunsOnOneDataDirectory) {
    std::string first = Application::DeviceUniqueIdentifier();
    EXPECT_TRUE(std::regex_match(first, std::regex("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$")))
        << first;
    EXPECT_EQ(Application::DeviceUniqueIdentifier(), first);
    StartEngine();
    EXPECT_EQ(Application::DeviceUniqueIdentifier(), first) << "a new run reads the same identifier";
}

TEST_F(ApplicationInfo, AStoredIdentifierNotOfTheGamesFormIsMovedAsideAndReplacedWithOneLine) {
    const std::regex identifier("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
    // Three of these texts have the 36 bytes of a proper identifier, so a check of the length
    // alone would accept them. The trailing newline makes another one byte too long.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"36 bytes that are not text", std::string(36, '\xff')},
        {"empty", ""},
        {"short", "0123abcd"},
        {"an identifier and more", "01234567-89ab-cdef-0123-456789abcdef\n"},
        {"upper case", "01234567-89AB-CDEF-0123-456789ABCDEF"},
        {"dashes misplaced", "0123456-789ab-cdef-0123-456789abcdef"},
        {"far too long", std::string(100'000, 'a')},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        // Each case starts its own run before planting the file, so that run's first request meets
        // the bad text.
        StartEngine();
        data.Write("device-id", text);
        LogCapture log;
        const std::string id = Application::DeviceUniqueIdentifier();
        EXPECT_TRUE(std::regex_match(id, identifier)) << id;
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "device-id"));
        EXPECT_EQ(data.Read("device-id"), id) << "the new one is kept";
        // The cases share one data directory and their copies pile up, so the last copy is the one
        // compared with this case's text.
        const auto copies = DamagedCopiesOf(data.Path() / "device-id");
        ASSERT_FALSE(copies.empty());
        EXPECT_EQ(ReadFileText(copies.back(), text.size()), text);
        StartEngine();
        EXPECT_EQ(Application::DeviceUniqueIdentifier(), id) << "a new run reads the new one";
    }
}

// Writing a file below device-id makes that name a directory, which cannot be read as an
// identifier. It must stay where it is, contents included, while the run still gets a full-length
// identifier.
TEST_F(ApplicationInfo, AnIdentifierFileThatCannotBeOpenedIsLeftAndTheRunUsesANewOne) {
    data.Write("device-id/kept", "x");
    LogCapture log;
    const std::string id = Application::DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(data.Read("device-id/kept"), "x");
    EXPECT_TRUE(DamagedCopiesOf(data.Path() / "device-id").empty());
}

TEST_F(ApplicationInfo, OnlyWebAndMailLinksAreOpened) {
    std::vector<std::string> opened;
    // The opener collects the links in place of the system's handler, so the test starts no
    // browser or mail program.
    Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    LogCapture log;
    Application::OpenURL("https://example.invalid/feedback");
    Application::OpenURL("mailto:studio@example.invalid");
    Application::OpenURL("file:///etc/passwd");
    Application::OpenURL("javascript:alert(1)");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.invalid/feedback", "mailto:studio@example.invalid"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

// Application::Quit only records the request; the run ends when engine->Quit is called. Calling
// that a second time is allowed and leaves the engine in its quit state.
TEST_F(ApplicationInfo, QuitIsAskedOfTheHostAndRunsInOrderOnce) {
    Application::Quit();
    EXPECT_TRUE(engine->QuitRequested());
    EXPECT_FALSE(engine->HasQuit());
    engine->Quit();
    engine->Quit();
    EXPECT_TRUE(engine->HasQuit());
}

// Its type is the key by which Statics finds the object, so the test has a type of its own.
struct RunCounter {
    int Value = 0;
};

// Within a run the same object comes back, so 41 is read again; the next engine builds a new one
// that starts at 0.
TEST_F(ApplicationInfo, RunScopedStaticsStartAfreshWithEveryEngine) {
    engine->Statics<RunCounter>().Value = 41;
    EXPECT_EQ(engine->Statics<RunCounter>().Value, 41);
    StartEngine();
    EXPECT_EQ(engine->Statics<RunCounter>().Value, 0);
}

} // namespace
} // namespace hog
