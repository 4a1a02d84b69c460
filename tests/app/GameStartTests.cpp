/*
 * Drives the start-up path against a host written for the tests. GameStart::Begin takes a parsed
 * command line and the host, Run goes through the host's frames and gives the exit code, and the
 * host keeps a record of the calls that reached it. Scripts keyed by frame number act from within
 * a run, as Run comes back only when the run is over. Two temporary directories supply the data
 * and a content with one empty scene.
 */
#include "app/GameStart.h"

#include "platform/app/Application.h"
#include "platform/backend/Host.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/settings/StoredSettings.h"
#include "platform/time/Time.h"
#include "testing/TempDirectory.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hog::test {
namespace {

// A platform of the test's own, as a phone's would be one: it runs frames of a tenth of
// a second on its own clock (or on the real one), up to its limit, runs the test's
// script at the end of given frames, and keeps what the game asked of it.
class ProbeHost final : public Host {
public:
    RuntimePlatform Platform() const override { return RuntimePlatform::Android; }
    std::unique_ptr<Clock> MakeClock() const override {
        if (RealClock) return std::make_unique<SteadyClock>();
        return std::make_unique<ManualClock>();
    }
    // Keeps the engine even when the answer is false, so that a Close after a refused open still
    // has one to ask whether it has quit.
    bool Open(Engine& opened) override {
        engine = &opened;
        return Opens;
    }
    // False ends the run, either at the limit before another frame is run or after a frame in
    // which a quit was requested. The manual clock moves before the engine's frame, so frame 4
    // already reads 0.4 s.
    bool Frame() override {
        if (Time::FrameCount() >= FrameLimit) return false;
        if (ManualClock* clock = engine->GetManualClock()) clock->Advance(0.1);
        engine->RunFrame();
        // RunFrame has counted its frame by now, so the key is the number of the frame just
        // finished. The quit check comes after, so a script's quit ends the run in that same
        // frame.
        if (auto found = Scripts.find(Time::FrameCount()); found != Scripts.end()) found->second(*engine);
        return !engine->QuitRequested();
    }
    void Close() override {
        // Dropping the engine after the first Close means a second one would add no entry.
        if (engine) ClosedAfterQuit.push_back(engine->HasQuit());
        engine = nullptr;
    }
    void OpenLink(const std::string& url) override { Links.push_back(url); }
    void SyncData() override { ++Syncs; }

    bool RealClock = false;
    bool Opens = true;
    uint64_t FrameLimit = 10;
    std::map<uint64_t, std::function<void(Engine&)>> Scripts;
    std::vector<std::string> Links;
    std::vector<bool> ClosedAfterQuit;
    int Syncs = 0;

private:
    Engine* engine = nullptr;
};

class GameStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        content.Write("build.json", R"({"scenes":["scenes/Empty.json"]})");
        content.Write("scenes/Empty.json", R"({"objects":[]})");
    }
    void TearDown() override { Log::SetConsoleEnabled(true); }

    CommandLine Line(std::vector<std::string_view> extra = {}) const {
        // The argument list holds views into these two strings, so they have to live until Parse
        // has returned.
        std::string dataText = data.Path().string(), contentText = content.Path().string();
        std::vector<std::string_view> all{"--data-dir", dataText, "--content", contentText};
        all.insert(all.end(), extra.begin(), extra.end());
        auto parsed = CommandLine::Parse(all);
        // ASSERT cannot be used in a function that returns a value. If parsing failed, std::get on
        // the next line throws and ends the test.
        EXPECT_TRUE(std::holds_alternative<CommandLine>(parsed));
        return std::get<CommandLine>(parsed);
    }

    TempDirectory data;
    TempDirectory content;
    ProbeHost host;
};

TEST_F(GameStartTest, TheGameRunsOnTheHostsPlatformAndClock) {
    std::vector<RuntimePlatform> seen;
    double seconds = 0;
    host.Scripts = {{4, [&](Engine&) {
                         seen.push_back(Application::Platform());
                         seconds = Time::RealTimeSinceStart();
                         Application::Quit();
                     }}};
    auto start = GameStart::Begin(Line(), host);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->Run(), 0);
    EXPECT_EQ(seen, (std::vector<RuntimePlatform>{RuntimePlatform::Android}));
    EXPECT_NEAR(seconds, 0.4, 1e-9);
    EXPECT_NE(data.Read("hog.log").find(" android, "), std::string::npos) << data.Read("hog.log");
}

TEST_F(GameStartTest, LinksTheGameOpensGoToTheHost) {
    auto start = GameStart::Begin(Line(), host);
    ASSERT_TRUE(start);
    // Run has not been called: links go to the host as soon as Begin has returned.
    Application::OpenURL("https://example.org/help");
    // A link a player may not follow never reaches the platform.
    Application::OpenURL("file:///etc/passwd");
    Application::OpenURL("mailto:support@example.org");
    EXPECT_EQ(host.Links, (std::vector<std::string>{"https://example.org/help", "mailto:support@example.org"}));
}

TEST_F(GameStartTest, FocusLossHoldsThePlayClockAndWhatItStoresReachesTheHostsStore) {
    double focusedAtLoss = 0, focusedBeforeReturn = 0;
    int syncsBeforeLoss = 0;
    host.Scripts = {{3,
                     [&](Engine& engine) {
                         StoredSettings::SetInt("volume", 7);
                         // Counted before the focus changes, so that a sync made during start-up
                         // cannot satisfy the check after the run.
                         syncsBeforeLoss = host.Syncs;
                         focusedAtLoss = Time::FocusedTimeSinceStart();
                         engine.SetFocus(false);
                     }},
                    {6, [&](Engine& engine) {
                         focusedBeforeReturn = Time::FocusedTimeSinceStart();
                         engine.SetFocus(true);
                     }}};
    auto start = GameStart::Begin(Line(), host);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->Run(), 0);
    EXPECT_NEAR(focusedAtLoss, 0.3, 1e-9);
    EXPECT_NEAR(focusedBeforeReturn, focusedAtLoss, 1e-9);
    // Frames 1 to 3 give 0.3 s, frames 4 to 6 add nothing without focus, and frames 7 to 10, up to
    // the host's limit, add 0.4 s.
    EXPECT_NEAR(Time::FocusedTimeSinceStart(), 0.7, 1e-9);
    EXPECT_GT(host.Syncs, syncsBeforeLoss) << "the settings stored at focus loss are kept by the host";
}

TEST_F(GameStartTest, TheHostClosesAfterTheGameQuitAndBeforeTheEngineEnds) {
    struct Case {
        const char* Name;
        bool Opens;
        int Code;
        std::vector<bool> ClosedAfterQuit;
    };
    const Case cases[] = {
        {"runs to its limit", true, 0, {true}},
        {"cannot open", false, GameStart::NoWindow, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ProbeHost probe;
        probe.Opens = c.Opens;
        auto start = GameStart::Begin(Line(), probe);
        ASSERT_TRUE(start);
        EXPECT_EQ(start->Run(), c.Code);
        // The start is destroyed before the list is read, so a close made while it goes down
        // counts too. The list must then match in full: one entry, true after a normal run and
        // false where the window was refused and the game never quit.
        start.reset();
        EXPECT_EQ(probe.ClosedAfterQuit, c.ClosedAfterQuit);
    }
}

TEST_F(GameStartTest, ALimitedRunOnTheRealClockQuitsAtItsLastFrame) {
    struct Case {
        bool RealClock;
        uint64_t LastFrame;
    };
    // A host on its own clock counts its frames itself: the start leaves them to it.
    for (const Case& c : {Case{true, 4}, Case{false, 10}}) {
        SCOPED_TRACE(c.RealClock ? "real clock" : "own clock");
        ProbeHost probe;
        probe.RealClock = c.RealClock;
        // Declared before the start, so it is still there while the start is destroyed. The step
        // overwrites it at each call, which leaves the frame of the last one: 4 from the argument
        // on the real clock, 10 from the host's own limit on the manual one.
        uint64_t quitAt = 0;
        auto start = GameStart::Begin(Line({"--frames", "4"}), probe);
        ASSERT_TRUE(start);
        start->GetEngine().AddCommitStep([&quitAt] { quitAt = Time::FrameCount(); });
        EXPECT_EQ(start->Run(), 0);
        EXPECT_EQ(quitAt, c.LastFrame);
    }
}

} // namespace
} // namespace hog::test
