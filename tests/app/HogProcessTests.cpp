/*
 * Starts the built hog executable as a child process and checks what needs a real one: exit codes,
 * the split between standard output and standard error, signals, environment variables and file
 * size limits. A control test writes a command, reads its answer before the next, and ends the
 * child by a quit command, by closing its input or by a signal. Standard error goes to a file in a
 * directory of its own, which the tests read after the exit. Some tests use the fixture's tiny
 * scene, others the shipped content.
 */
#include "ChildProcess.h"

#include "testing/TempDirectory.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace hog::test {
namespace {

using nlohmann::json;

// A content directory with one tiny scene, and a data directory, for the real hog.
class HogProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        content.Write("build.json", R"({"scenes":["scenes/Tiny.json"]})");
        content.Write("scenes/Tiny.json", R"({"objects":[{"name":"Root","children":[{"name":"Child"}]}]})");
    }

    std::vector<std::string> Arguments(std::vector<std::string> extra) const {
        std::vector<std::string> all{"--data-dir", data.Path().string(), "--content", content.Path().string()};
        all.insert(all.end(), extra.begin(), extra.end());
        return all;
    }

    std::filesystem::path ErrorFile() const { return errors.Path() / "stderr.txt"; }
    std::string ErrorText() const { return errors.Read("stderr.txt"); }

    TempDirectory data;
    TempDirectory content;
    TempDirectory errors;
};

TEST_F(HogProcessTest, ControlSessionAnswersEachCommandOnItsOwnLine) {
    ChildProcess hog(HOG_EXECUTABLE, Arguments({"--headless", "--control", "-"}), ErrorFile());

    hog.WriteLine(R"({"cmd":"advance","frames":2})");
    auto advanced = hog.ReadLine();
    // An empty result means that no line came, and it must not be dereferenced, so the test stops
    // here.
    ASSERT_TRUE(advanced);
    json answer = json::parse(*advanced);
    EXPECT_EQ(answer["ok"], true);
    EXPECT_EQ(answer["frame"], 2);
    // No --fixed-dt is given, so a frame lasts the default 1/60 s and two last about 0.0333 s.
    EXPECT_NEAR(answer["time"].get<double>(), 2.0 / 60, 1e-6);

    hog.WriteLine(R"({"cmd":"find","path":"Root/Child"})");
    auto found = hog.ReadLine();
    ASSERT_TRUE(found);
    // Compared as parsed JSON, so key order and spacing do not matter; the answer to quit below is
    // compared as text.
    EXPECT_EQ(
        json::parse(*found),
        json::parse(
            R"({"ok":true,"objects":[{"path":"Root/Child","name":"Child","active":true,"world":[0,0,0],"screen":null}]})"));

    hog.WriteLine(R"({"cmd":"settings"})");
    auto settings = hog.ReadLine();
    ASSERT_TRUE(settings);
    EXPECT_EQ(json::parse(*settings), json::parse(R"({"ok":true,"settings":{}})"));

    hog.WriteLine(R"({"cmd":"quit"})");
    auto quit = hog.ReadLine();
    ASSERT_TRUE(quit);
    EXPECT_EQ(*quit, R"({"ok":true})");

    // Nothing but answers on standard output: the log went to standard error and hog.log.
    EXPECT_EQ(hog.ReadRest(), "");
    EXPECT_EQ(hog.Wait(), 0);
    std::string log = data.Read("hog.log");
    EXPECT_NE(log.find("headless"), std::string::npos) << log;
    EXPECT_NE(ErrorText().find("headless"), std::string::npos);
}

TEST_F(HogProcessTest, EndOfInputQuits) {
    ChildProcess hog(HOG_EXECUTABLE, Arguments({"--headless", "--control", "-"}), ErrorFile());
    hog.WriteLine(R"({"cmd":"nonsense"})");
    auto answer = hog.ReadLine();
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, R"({"ok":false,"error":"unknown command \"nonsense\""})");
    // No quit command is sent: the end of input alone has to stop the game, and the unknown
    // command before it does not change the exit code.
    hog.CloseInput();
    EXPECT_EQ(hog.ReadRest(), "");
    EXPECT_EQ(hog.Wait(), 0);
}

TEST_F(HogProcessTest, AQuitSignalEndsTheGameInOrderWithExitCodeZero) {
    for (int number : {SIGTERM, SIGINT}) {
        for (bool running : {false, true}) {
            SCOPED_TRACE(
                fmt::format("signal {}, {}", number, running ? "while frames run" : "while waiting for input"));
            ChildProcess hog(HOG_EXECUTABLE, Arguments({"--headless", "--control", "-"}), ErrorFile());
            // The answer to this frame proves that start-up is over. A signal sent earlier could
            // arrive before the game handles it and simply kill the child.
            hog.WriteLine(R"({"cmd":"advance","frames":1})");
            ASSERT_TRUE(hog.ReadLine()) << "the game is up";
            // Whether the signal meets the long advance or the wait after it, the end is the same.
            if (running) hog.WriteLine(R"({"cmd":"advance","frames":1000000})");
            hog.Signal(number);
            // Whether the long advance still gets an answer depends on timing, so the rest is read
            // but not checked.
            hog.ReadRest();
            EXPECT_EQ(hog.Wait(), 0);
            EXPECT_NE(data.Read("hog.log").find("quit signal received"), std::string::npos) << data.Read("hog.log");
        }
    }
}

TEST_F(HogProcessTest, ExitCodesAndMessages) {
    // Three exit codes are told apart: 0 for a finished run or the help text, 2 for arguments that
    // are refused, and 1 for a start that fails after the arguments were accepted.
    struct Case {
        std::vector<std::string> Arguments;
        int ExitCode;
        std::string Output;
        std::string Error;
    };
    const Case cases[] = {
        {Arguments({"--headless", "--frames", "3"}), 0, "", ""},
        {Arguments({"--headless", "--seconds", "0.5", "--fixed-dt", "0.1"}), 0, "", ""},
        // Tests run with SDL's dummy video driver: the window opens without a display.
        {Arguments({"--frames", "1"}), 0, "", ""},
        {{"--help"}, 0, "usage: hog [options]", ""},
        {{"--bogus"}, 2, "", "hog: --bogus: unknown option\nTry 'hog --help' for the options.\n"},
        {{"--frames", "0"}, 2, "", "hog: --frames: 0 must be greater than 0\nTry 'hog --help' for the options.\n"},
        {{"--headless", "--data-dir", data.Path().string(), "--content", (content.Path() / "missing").string(),
          "--frames", "1"},
         1,
         "",
         "no such directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.Arguments));
        ChildProcess hog(HOG_EXECUTABLE, c.Arguments, ErrorFile());
        hog.CloseInput();
        // Reading to the end before waiting keeps a child with much to write from blocking on its
        // output while the test waits for its exit.
        std::string output = hog.ReadRest();
        EXPECT_EQ(hog.Wait(), c.ExitCode);
        // An empty expectation means that the text is not checked, not that it must be empty: an
        // ordinary run also logs to standard error.
        if (!c.Output.empty()) {
            EXPECT_NE(output.find(c.Output), std::string::npos) << output;
        }
        if (!c.Error.empty()) {
            EXPECT_NE(ErrorText().find(c.Error), std::string::npos) << ErrorText();
        }
    }
}

// Sets an environment variable for the children started in its lifetime.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        // Copied into a string, because the pointer from getenv may no longer be valid once the
        // variable is changed below.
        if (const char* old = std::getenv(name)) previous = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnvironment() {
        // A variable that was not set before is removed again, not left as an empty string; the
        // optional keeps the two cases apart.
        if (previous)
            ::setenv(name_, previous->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name has to outlive this object, as the string literals
    // used here do.
    const char* name_;
    std::optional<std::string> previous;
};

TEST_F(HogProcessTest, WithoutADisplaySaysSoAndSuggestsHeadless) {
    // SDL's X11 driver with no X server to talk to: a machine without any display.
    ScopedEnvironment driver("SDL_VIDEODRIVER", "x11");
    // The machine running the tests may have a display; with these two variables left in place the
    // child could find it.
    ScopedEnvironment display("DISPLAY", nullptr);
    ScopedEnvironment wayland("WAYLAND_DISPLAY", nullptr);
    ChildProcess hog(HOG_EXECUTABLE, Arguments({"--frames", "1"}), ErrorFile());
    hog.CloseInput();
    hog.ReadRest();
    EXPECT_EQ(hog.Wait(), 1);
    EXPECT_NE(ErrorText().find(
                  "hog: no display was found, so no window can open; to run without one, use --headless\n"),
              std::string::npos)
        << ErrorText();
}

TEST_F(HogProcessTest, AnOffScreenDriverSDLFellBackToIsNoDisplayButOneThePlayerNamedIs) {
    struct Case {
        const char* Driver;
        int ExitCode;
    };
    // Unset, SDL finds no display and falls back to its off-screen driver by itself.
    for (const Case& c : {Case{nullptr, 1}, Case{"offscreen", 0}, Case{"x11,offscreen", 0}}) {
        // With "x11,offscreen" the first driver fails for want of a display and the second opens.
        // As the player named it, that counts as a choice and the run succeeds.
        ScopedEnvironment driver("SDL_VIDEODRIVER", c.Driver);
        ScopedEnvironment display("DISPLAY", nullptr);
        ScopedEnvironment wayland("WAYLAND_DISPLAY", nullptr);
        // The off-screen window loads the system's GL libraries, whose allocations a
        // sanitized build's leak check reports against no module of ours at exit.
        ScopedEnvironment leaks("ASAN_OPTIONS", "detect_leaks=0");
        ChildProcess hog(HOG_EXECUTABLE, Arguments({"--frames", "1"}), ErrorFile());
        hog.CloseInput();
        hog.ReadRest();
        const char* name = c.Driver ? c.Driver : "(unset)";
        EXPECT_EQ(hog.Wait(), c.ExitCode) << name << ": " << ErrorText();
        // Holds in both directions: the hint must be there with code 1 and must be absent with
        // code 0.
        EXPECT_EQ(ErrorText().find("use --headless") != std::string::npos, c.ExitCode == 1)
            << name << ": " << ErrorText();
    }
}

TEST_F(HogProcessTest, AFileSizeLimitFailsWritesInsteadOfEndingTheGame) {
    // Too small even to make the stored settings: the start fails with its reason. With room
    // for them but not for their next commit, the shipped game plays on and logs the failure.
    struct Case {
        int Kilobytes;
        int ExitCode;
        const char* Error;
    };
    // bash counts this limit in units of 1024 bytes, so a file may grow to 2048 or 8192 bytes. It
    // applies to the redirected standard error as well, so the expected message has to be written
    // before that file is full.
    const Case cases[] = {{2, 1, "the game could not start"}, {8, 0, "stored settings not committed"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kilobytes);
        // A directory for each case, so the second run does not start from what the first one left
        // behind.
        TempDirectory runData;
        // The shell waits for the game, so a game ended by SIGXFSZ shows as exit code 153.
        std::string command = fmt::format("ulimit -f {}; exec '{}' --headless --frames 600 --data-dir '{}' 2>'{}'",
                                          c.Kilobytes, HOG_EXECUTABLE, runData.Path().string(), ErrorFile().string());
        // bash is named because std::system uses sh, where the limit may be counted in units of
        // 512 bytes.
        int status = std::system(fmt::format("bash -c \"{}\"", command).c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.ExitCode) << ErrorText();
        EXPECT_NE(ErrorText().find(c.Error), std::string::npos) << ErrorText();
    }
}

} // namespace
} // namespace hog::test

namespace hog::test {
namespace {

TEST_F(HogProcessTest, ListNotificationsPrintsTheScheduleByFireTimeAndLeavesItAsItIs) {
    // Times are printed in the local zone; the child inherits this one.
    setenv("TZ", "UTC", 1);
    // The entry that fires later stands first, so a listing in file order would fail the
    // comparison below.
    const std::string schedule =
        R"({"nextId":3,"channels":[],"scheduled":[)"
        R"({"id":2,"channel":"CHANNEL","title":"A new scene awaits","text":"Come and look.","group":"","fireTime":"2026-12-26T09:15:00.000Z"},)"
        R"({"id":1,"channel":"CHANNEL","title":"Back soon?","text":"Your search waits.","group":"","fireTime":"2026-12-25T18:00:30.000Z"}]})";
    data.Write("notifications.json", schedule);
    struct Case {
        std::string File;
        int ExitCode;
        std::string Output;
        std::string Error;
    };
    const Case cases[] = {
        {schedule, 0,
         "2026-12-25 18:00:30  #1  CHANNEL  Back soon?: Your search waits.\n"
         "2026-12-26 09:15:00  #2  CHANNEL  A new scene awaits: Come and look.\n",
         ""},
        {"", 1, "", "notification schedule"},
    };
    for (const Case& c : cases) {
        data.Write("notifications.json", c.File);
        ChildProcess hog(HOG_EXECUTABLE, {"--data-dir", data.Path().string(), "--list-notifications"}, ErrorFile());
        hog.CloseInput();
        EXPECT_EQ(hog.ReadRest(), c.Output);
        EXPECT_EQ(hog.Wait(), c.ExitCode);
        if (!c.Error.empty()) {
            EXPECT_NE(ErrorText().find(c.Error), std::string::npos) << ErrorText();
        }
        // Read after the child has exited, so a write during its shutdown would show as well.
        EXPECT_EQ(data.Read("notifications.json"), c.File) << "listing changes nothing";
    }
    // A schedule that does not exist is no error: it has a message of its own and exit code 0.
    std::filesystem::remove(data.Path() / "notifications.json");
    ChildProcess empty(HOG_EXECUTABLE, {"--data-dir", data.Path().string(), "--list-notifications"}, ErrorFile());
    empty.CloseInput();
    EXPECT_EQ(empty.ReadRest(), "No notifications scheduled.\n");
    EXPECT_EQ(empty.Wait(), 0);
}

} // namespace
} // namespace hog::test

namespace hog::test {
namespace {

// Runs the shipped game for a few frames in the data directory.
void LaunchShippedGame(const TempDirectory& data, const std::filesystem::path& errors) {
    ChildProcess hog(HOG_EXECUTABLE,
                     {"--headless", "--data-dir", data.Path().string(), "--content", HOG_CONTENT_DIR, "--frames", "3"},
                     errors);
    hog.CloseInput();
    hog.ReadRest();
    // ASSERT leaves only this function: the calling test is marked as failed but runs on.
    ASSERT_EQ(hog.Wait(), 0);
}

TEST_F(HogProcessTest, AHeadlessRunWhoseLevelCannotBeLoadedEndsWithExitCodeOne) {
    // SetUp has already written a build.json here, and without overwrite_existing the copy would
    // throw on a file of the same name.
    std::filesystem::copy(HOG_CONTENT_DIR, content.Path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    // The text ends inside a string, so it cannot be parsed. Only the copy is damaged.
    content.Write("scenes/Library.json", R"({"objects": [ { "name": "Cut off)");
    // At 1/60 s a frame this allows 50 s of game time for the level to be reached.
    ChildProcess hog(HOG_EXECUTABLE, Arguments({"--headless", "--frames", "3000"}), ErrorFile());
    hog.CloseInput();
    hog.ReadRest();
    EXPECT_EQ(hog.Wait(), 1);
    EXPECT_NE(ErrorText().find("scenes/Library.json"), std::string::npos) << ErrorText();
}

TEST_F(HogProcessTest, TheShippedGameSchedulesItsRemindersOnceHoweverOftenItIsStarted) {
    LaunchShippedGame(data, ErrorFile());
    LaunchShippedGame(data, ErrorFile());
    ChildProcess list(HOG_EXECUTABLE, {"--data-dir", data.Path().string(), "--list-notifications"}, ErrorFile());
    list.CloseInput();
    std::string output = list.ReadRest();
    EXPECT_EQ(list.Wait(), 0);
    // Each notification takes one line, so three line ends are three reminders. A second start
    // that added its own again would give six.
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 3) << output;
    EXPECT_NE(output.find("CHANNEL  A new scene awaits: "), std::string::npos) << output;
}

// Tappable: the level scene is up, the curtain has lifted and the shell listens to the level.
TEST_F(HogProcessTest, TheShippedGamesFirstLevelIsTappableHalfASecondAfterAFirstStart) {
    ChildProcess hog(HOG_EXECUTABLE,
                     {"--headless", "--control", "-", "--data-dir", data.Path().string(), "--content", HOG_CONTENT_DIR},
                     ErrorFile());
    // Without an answer this gives an empty object, in which "objects" and "components" read as
    // null, so the assertions below fail with a message instead of the test reading an empty
    // result.
    auto answer = [&](const std::string& command) {
        hog.WriteLine(command);
        auto line = hog.ReadLine();
        return line ? json::parse(*line) : json::object();
    };
    // At the default 1/60 s a frame, 0.5 s is 30 frames.
    answer(R"({"cmd":"advance","seconds":0.5})");
    json apps = answer(R"({"cmd":"find","component":"App"})")["objects"];
    ASSERT_TRUE(apps.is_array() && apps.size() == 1) << apps.dump();
    // Two steps are needed: find gives the object's path, and inspect takes that path and lists
    // the components with their state.
    json components = answer(json{{"cmd", "inspect"}, {"path", apps[0]["path"]}}.dump())["components"];
    auto app = std::find_if(components.begin(), components.end(), [](const json& c) { return c["type"] == "App"; });
    ASSERT_NE(app, components.end()) << components.dump();
    // A missing entry reads as null, which does not equal false, so the check also fails if the
    // state no longer has this name.
    EXPECT_EQ((*app)["state"]["Loading"], false) << "still behind the curtain after 30 frames";
    EXPECT_EQ(answer(R"({"cmd":"find","component":"GameLevel"})")["objects"].size(), 1u);
    answer(R"({"cmd":"quit"})");
    EXPECT_EQ(hog.Wait(), 0);
}

} // namespace
} // namespace hog::test
