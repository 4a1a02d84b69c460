/*
 * Runs the headless host inside the test process, from a parsed command line to its exit code,
 * with commands read from one string stream and answers gathered in another. The scene file holds
 * a HostProbe, which copies what the game sees into the global lastRun, and the tests read that,
 * the answers, the log and the written files once the run is over. SetUp clears lastRun before a
 * test, but nothing clears it between two runs of the same test. Start-up failures are provoked
 * through bad paths or damaged content and have to come back as exit code 1.
 */
#include "app/ControlInterface.h"
#include "app/HeadlessHost.h"
#include "platform/core/Engine.h"

#include "platform/app/Application.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/debug/DebugAids.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/time/Time.h"
#include "testing/DebugAidsSetting.h"
#include "testing/TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace hog::test {
namespace {

// What the game saw of the host in its last run.
struct HostRun {
    int Updates = 0;
    uint64_t QuitFrame = 0;
    int Quits = 0;
    float DeltaTime = 0;
    int ScreenWidth = 0, ScreenHeight = 0;
    RuntimePlatform Platform = RuntimePlatform::Desktop;
    bool DebugAids = false;
    // Names in the order in which their probes started; a further run in the same test adds to
    // them.
    std::vector<std::string> Objects;
};
// Global because the probes are made from the scene file and end with the run, so a test has no
// object of its own to read afterwards.
HostRun lastRun;

// Placed in scene files; asks to quit on its frame unless that is 0.
class HostProbe : public Component {
    HOG_COMPONENT(HostProbe)
public:
    int QuitOnFrame = 0;

    // The key has to match the one WriteScene puts under "fields".
    void VisitFields(FieldVisitor& visitor) override { visitor.Field("quitOnFrame", QuitOnFrame); }
    void OnStart() override {
        lastRun.ScreenWidth = Screen::Width();
        lastRun.ScreenHeight = Screen::Height();
        lastRun.Platform = Application::Platform();
        lastRun.DebugAids = DebugAids::Enabled();
        lastRun.Objects.push_back(GetGameObject().Name());
    }
    void OnUpdate() override {
        ++lastRun.Updates;
        lastRun.DeltaTime = Time::DeltaTime();
        // Asks in exactly that frame. The first scene's probe is updated from frame 2 on, so a
        // value of 1 would never match there.
        if (QuitOnFrame != 0 && Time::FrameCount() == static_cast<uint64_t>(QuitOnFrame)) Application::Quit();
    }
    void OnQuit() override {
        ++lastRun.Quits;
        lastRun.QuitFrame = Time::FrameCount();
    }
};
HOG_REGISTER_COMPONENT(HostProbe)

class HeadlessHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        lastRun = {};
        Log::SetConsoleEnabled(false);
        // With 0 the probe never quits, so a test has to end its run by a limit, by commands or by
        // writing another scene.
        WriteScene(0);
    }
    void TearDown() override { Log::SetConsoleEnabled(true); }

    void WriteScene(int quitOnFrame) {
        nlohmann::json probe = {{"type", "HostProbe"}, {"fields", {{"quitOnFrame", quitOnFrame}}}};
        // nlohmann::json turns a braced list of pairs that start with a string into an object and
        // other lists into an array. The additional braces after "objects" are what make it an
        // array of one object.
        nlohmann::json scene = {{"objects", {{{"name", "Probe"}, {"components", {probe}}}}}};
        content.Write("build.json", R"({"scenes":["scenes/Probe.json"]})");
        content.Write("scenes/Probe.json", scene.dump());
    }

    CommandLine Line(std::vector<std::string_view> extra) const {
        std::string dataText = data.Path().string(), contentText = content.Path().string();
        std::vector<std::string_view> all{"--headless", "--data-dir", dataText, "--content", contentText};
        all.insert(all.end(), extra.begin(), extra.end());
        auto parsed = CommandLine::Parse(all);
        EXPECT_TRUE(std::holds_alternative<CommandLine>(parsed));
        return std::get<CommandLine>(parsed);
    }

    // The default command text is an input that is at its end at once. The answers stream is not
    // cleared, so several calls in one test would pile up in it.
    int Run(std::vector<std::string_view> extra, const std::string& commands = "") {
        std::istringstream in(commands);
        int code = HeadlessHost(Line(std::move(extra))).Run(in, answers);
        return code;
    }

    TempDirectory data;
    TempDirectory content;
    std::ostringstream answers;
};

// Stands in for the level editor: records what the host gave it and answers "probe".
struct EditorProbe : EditorMode {
    void AddCommands(ControlInterface& control) override {
        control.AddCommand("probe", [](const nlohmann::json&) { return nlohmann::ordered_json{{"ok", true}}; });
    }
    void DrawWindow() override {}
};

TEST_F(HeadlessHostTest, EditingOpensTheSceneInTheEditorApartFromThePlayersData) {
    std::filesystem::path seenData;
    std::string seenScene;
    EditorFactory editor = [&](Engine& engine, const std::string& scene) -> std::unique_ptr<EditorMode> {
        seenData = engine.DataDirectory();
        seenScene = scene;
        return std::make_unique<EditorProbe>();
    };
    std::istringstream in("{\"cmd\":\"advance\",\"frames\":3}\n{\"cmd\":\"probe\"}\n");
    EXPECT_EQ(HeadlessHost(Line({"--edit", "scenes/Probe.json", "--control", "-"}), editor).Run(in, answers), 0);
    EXPECT_EQ(seenScene, "scenes/Probe.json");
    EXPECT_EQ(seenData, data.Path() / "editor");
    // Three frames are enough to tell: in a normal run the scene's probe starts by frame 2 and
    // would have left its name here.
    EXPECT_TRUE(lastRun.Objects.empty()) << "the game's first scene is not loaded";
    // The answer to advance also holds the frame number, so this bare line can only come from the
    // editor's own command.
    EXPECT_NE(answers.str().find("{\"ok\":true}\n"), std::string::npos) << answers.str();
    EXPECT_EQ(answers.str().find("unknown command"), std::string::npos) << answers.str();

    // An exception from the factory must end as exit code 1 and not leave Run.
    EditorFactory broken = [](Engine&, const std::string&) -> std::unique_ptr<EditorMode> {
        throw std::runtime_error("no such scene");
    };
    std::istringstream none;
    EXPECT_EQ(HeadlessHost(Line({"--edit", "scenes/Gone.json", "--control", "-"}), broken).Run(none, answers), 1);
}

TEST_F(HeadlessHostTest, FramesRunAtTheFixedFrameTimeThenQuitInOrder) {
    EXPECT_EQ(Run({"--frames", "5", "--fixed-dt", "0.05"}), 0);
    // The first scene is built at the end of frame 1 and runs from frame 2.
    EXPECT_EQ(lastRun.Updates, 4);
    EXPECT_EQ(lastRun.QuitFrame, 5u);
    EXPECT_EQ(lastRun.Quits, 1);
    EXPECT_FLOAT_EQ(lastRun.DeltaTime, 0.05f);
    EXPECT_EQ(answers.str(), "");
}

TEST_F(HeadlessHostTest, SecondsRunTheFramesThatCoverThem) {
    EXPECT_EQ(Run({"--seconds", "0.5", "--fixed-dt", "0.05"}), 0);
    // 0.5 s at 0.05 s a frame is 10 frames.
    EXPECT_EQ(lastRun.QuitFrame, 10u);
}

TEST_F(HeadlessHostTest, WithoutALimitTheGameRunsUntilItQuits) {
    WriteScene(7);
    // Nothing but the probe's request in frame 7 ends this run; if it were lost, the test would
    // hang.
    EXPECT_EQ(Run({}), 0);
    EXPECT_EQ(lastRun.QuitFrame, 7u);
    EXPECT_EQ(lastRun.Quits, 1);
}

TEST_F(HeadlessHostTest, AGameThatQuitsEndsAFramesRunEarly) {
    WriteScene(4);
    EXPECT_EQ(Run({"--frames", "100"}), 0);
    EXPECT_EQ(lastRun.QuitFrame, 4u);
}

TEST_F(HeadlessHostTest, TheGameSeesTheScreenSizeAndTheHeadlessPlatform) {
    EXPECT_EQ(Run({"--frames", "2", "--size", "800x600"}), 0);
    EXPECT_EQ(lastRun.ScreenWidth, 800);
    EXPECT_EQ(lastRun.ScreenHeight, 600);
    EXPECT_EQ(lastRun.Platform, RuntimePlatform::Headless);
}

TEST_F(HeadlessHostTest, AReleaseBuildOffersTheDebuggingAidsOnlyWithDebug) {
    DebugAidsSetting release(false);
    EXPECT_EQ(Run({"--frames", "2"}), 0);
    ASSERT_EQ(lastRun.Objects.size(), 1u);
    EXPECT_FALSE(lastRun.DebugAids);
    EXPECT_EQ(Run({"--frames", "2", "--debug"}), 0);
    // The count grows from 1 to 2 because lastRun is kept between the runs. It shows that a probe
    // started again, so the flag read next belongs to the second run.
    ASSERT_EQ(lastRun.Objects.size(), 2u);
    EXPECT_TRUE(lastRun.DebugAids);
}

TEST_F(HeadlessHostTest, ControlHandsTheRunToTheCommands) {
    EXPECT_EQ(Run({"--control", "-"}, "{\"cmd\":\"advance\",\"frames\":3}\n{\"cmd\":\"quit\"}\n"), 0);
    std::istringstream lines(answers.str());
    std::string advanced, quit, extra;
    std::getline(lines, advanced);
    std::getline(lines, quit);
    EXPECT_EQ(nlohmann::json::parse(advanced)["frame"], 3);
    EXPECT_EQ(quit, R"({"ok":true})");
    // A third line must not exist: neither the log nor the shutdown may write among the answers.
    EXPECT_FALSE(std::getline(lines, extra));
    EXPECT_EQ(lastRun.QuitFrame, 3u);
    EXPECT_EQ(lastRun.Quits, 1);
}

TEST_F(HeadlessHostTest, TheProjectContextIsMadeWhenTheContentHasOne) {
    content.Write("prefabs/ProjectContext.json",
                  R"({"objects":[{"name":"Context","components":[{"type":"HostProbe"}]}]})");
    EXPECT_EQ(Run({"--frames", "3"}), 0);
    // The order is part of the check: the context's probe has to start before the first scene's.
    EXPECT_EQ(lastRun.Objects, (std::vector<std::string>{"Context", "Probe"}));
}

TEST_F(HeadlessHostTest, TheLogGoesToHogLogInTheDataDirectory) {
    EXPECT_EQ(Run({"--frames", "1"}), 0);
    std::string log = data.Read("hog.log");
    EXPECT_NE(log.find("[info] hog "), std::string::npos) << log;
}

TEST_F(HeadlessHostTest, ScreenshotsEveryNFramesAreWrittenHeadless) {
    std::string shots = (data.Path() / "shots").string();
    // The test does not create this directory, so the run has to. An interval of 5 over 10 frames
    // gives files for frames 5 and 10, named by frame number.
    EXPECT_EQ(Run({"--frames", "10", "--screenshot-every", "5", shots}), 0);
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "shots" / "frame-5.png"));
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "shots" / "frame-10.png"));
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "shots" / "frame-4.png"));
}

TEST_F(HeadlessHostTest, ContentThatIsNoDirectoryStopsTheStart) {
    LogCapture log;
    std::string missing = (content.Path() / "missing").string();
    std::istringstream none;
    auto line = Line({"--frames", "1"});
    // Replaced after parsing, because Line passes the fixture's existing content directory.
    line.ContentDirectory = missing;
    EXPECT_EQ(HeadlessHost(line).Run(none, answers), 1);
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "content directory \"" + missing + "\": no such directory"));
    EXPECT_EQ(lastRun.Updates, 0);
}

TEST_F(HeadlessHostTest, ADataDirectoryThatIsAFileStopsTheStart) {
    LogCapture log;
    content.Write("plain-file", "x");
    std::istringstream none;
    auto line = Line({"--frames", "1"});
    // A regular file already has this name, so no directory can be made or opened there.
    line.DataDirectory = content.Path() / "plain-file";
    EXPECT_EQ(HeadlessHost(line).Run(none, answers), 1);
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "plain-file"));
}

TEST_F(HeadlessHostTest, ABadProjectContextStopsTheStart) {
    LogCapture log;
    // A context that is present but cannot be parsed must stop the start, and not be passed over
    // as if the content had none.
    content.Write("prefabs/ProjectContext.json", "{not json");
    EXPECT_EQ(Run({"--frames", "1"}), 1);
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the game could not start: "));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ProjectContext.json"));
}

TEST_F(HeadlessHostTest, AFirstSceneThatDoesNotLoadEndsTheRunWithCode1) {
    struct Case {
        std::string BuildList;
        std::vector<std::string_view> Arguments;
        std::string Error;
    };
    const Case cases[] = {
        {R"({"scenes":["scenes/Missing.json"]})", {"--frames", "10"}, "scenes/Missing.json"},
        // With no limit the run must still end.
        {R"({"scenes":["scenes/Missing.json"]})", {}, "scenes/Missing.json"},
        {R"({"scenes":[]})", {"--seconds", "1"}, "no scene with build index 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.BuildList);
        // A new capture for each case keeps the count at the errors of that run alone. One failure
        // must be logged once, however many frames were asked for.
        LogCapture log;
        content.Write("build.json", c.BuildList);
        EXPECT_EQ(Run(c.Arguments), 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.Error));
    }
}

TEST_F(HeadlessHostTest, UnderControlAFirstSceneThatDoesNotLoadStillAnswersThenGivesCode1) {
    content.Write("build.json", R"({"scenes":["scenes/Missing.json"]})");
    // No quit command is sent, so the end of the input closes the session. The failed scene does
    // not cut it short: both frames are run and answered, and the exit code carries the failure.
    EXPECT_EQ(Run({"--control", "-"}, "{\"cmd\":\"advance\",\"frames\":2}\n"), 1);
    // Parsing takes the whole stream as one document, so a second answer line would make it throw.
    EXPECT_EQ(nlohmann::json::parse(answers.str())["frame"], 2);
}

} // namespace
} // namespace hog::test
