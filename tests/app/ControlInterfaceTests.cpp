/*
 * Runs scripts of JSON commands through the control interface and checks the answer lines, the
 * frame count and the state of the engine afterwards. A script is one string with a command on
 * each line; Run plays it to its end, and reaching the end of the input also quits the engine, so
 * a test that needs a second script starts a new engine first. The tests cover normal commands,
 * the ways a session can end, and long tables of malformed or oversized commands that must be
 * answered with an error without advancing the game.
 */
#include "ControlFixture.h"
#include "platform/files/AtomicFile.h"

#include "platform/app/Application.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/StoredSettings.h"

namespace hog::test {
namespace {

using nlohmann::json;

// Counts the application notifications it gets; asks to quit on a chosen frame.
class Notified : public Component {
    HOG_COMPONENT(Notified)
public:
    std::vector<bool> Focus;
    int Quits = 0;
    // Zero means no quit in these tests, as the first frame run is number 1.
    uint64_t QuitOnFrame = 0;

    void OnUpdate() override {
        if (Time::FrameCount() == QuitOnFrame) Application::Quit();
    }
    void OnFocus(bool focused) override { Focus.push_back(focused); }
    void OnQuit() override { ++Quits; }
};

class ControlInterfaceTest : public ControlFixture {
protected:
    // The returned component can still be read after Run, when the engine has quit but the fixture
    // still holds it.
    Notified& AddNotified() {
        Notified& notified = scene->CreateObject("Notified").AddComponent<Notified>();
        engine->ActivateScene(*scene);
        return notified;
    }
};

TEST_F(ControlInterfaceTest, SettingsAnswerEveryKeyWithItsKindOfValue) {
    StoredSettings::Store().SetInt("coins", 25);
    // The nearest float to 0.1 is about 0.10000000149, yet the answer is expected to read 0.1, so
    // a plain widening to double would fail the comparison below.
    StoredSettings::Store().SetFloat("volume", 0.1f);
    StoredSettings::Store().SetFloat("scale", 2);
    StoredSettings::Store().SetString("name", "Zoë");
    auto answers = Run(R"({"cmd":"settings"})");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], json::parse(R"({"ok":true,"settings":{"coins":25,"name":"Zoë","scale":2.0,"volume":0.1}})"));
    // The JSON library treats 2 and 2.0 as equal, so the comparison above cannot notice a value
    // that changed its kind. These checks do.
    EXPECT_TRUE(answers[0]["settings"]["coins"].is_number_integer());
    // A whole float stays a float, so its kind shows.
    EXPECT_TRUE(answers[0]["settings"]["scale"].is_number_float());
    EXPECT_TRUE(answers[0]["settings"]["volume"].is_number_float());
}

TEST_F(ControlInterfaceTest, NoSettingsAnswerAnEmptyObject) {
    auto answers = Run(R"({"cmd":"settings"})");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], json::parse(R"({"ok":true,"settings":{}})"));
}

TEST_F(ControlInterfaceTest, FocusIsLostAndGained) {
    Notified& notified = AddNotified();
    auto answers = Run(R"({"cmd":"focus","focused":false}
{"cmd":"focus","focused":true}
)");
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0], json({{"ok", true}}));
    EXPECT_EQ(answers[1], json({{"ok", true}}));
    // Each command must notify the component once, in script order.
    EXPECT_EQ(notified.Focus, (std::vector<bool>{false, true}));
    EXPECT_TRUE(engine->HasFocus());
}

TEST_F(ControlInterfaceTest, ScreenshotsGoThroughTheBackendHook) {
    // No hook is set yet, so the command must answer with an error.
    auto unset = Run(R"({"cmd":"screenshot","path":"a.png"})");
    ASSERT_EQ(unset.size(), 1u);
    EXPECT_EQ(unset[0], json::parse(R"({"ok":false,"error":"screenshots are not available in this build"})"));

    // The first script ended by quitting the engine. The second one needs a new engine, and a new
    // interface as well, since the old one was built on the old engine.
    StartEngine();
    control = std::make_unique<ControlInterface>(*engine, FrameSeconds);
    std::vector<std::string> asked;
    // The hook returns an error text, or an empty string when the screenshot succeeded. The text
    // is passed on unchanged as the error of the answer.
    control->Screenshot = [&asked](const std::string& path) {
        asked.push_back(path);
        return path == "full/disk.png" ? std::string("full/disk.png: no space left") : std::string();
    };
    auto answers = Run(R"({"cmd":"screenshot","path":"shots/one.png"}
{"cmd":"screenshot","path":"full/disk.png"}
)");
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0], json({{"ok", true}}));
    EXPECT_EQ(answers[1], json::parse(R"({"ok":false,"error":"full/disk.png: no space left"})"));
    EXPECT_EQ(asked, (std::vector<std::string>{"shots/one.png", "full/disk.png"}));
}

TEST_F(ControlInterfaceTest, QuitQuitsInOrderAndReadsNoFurther) {
    Notified& notified = AddNotified();
    StoredSettings::Store().SetInt("level", 3);
    auto answers = Run(R"({"cmd":"advance","frames":2}
{"cmd":"quit"}
{"cmd":"advance","frames":2}
)");
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1], json({{"ok", true}}));
    EXPECT_TRUE(engine->HasQuit());
    // One notification, although both the quit command and the end of the session could cause a
    // quit.
    EXPECT_EQ(notified.Quits, 1);
    // The advance after the quit would have made this 4.
    EXPECT_EQ(Time::FrameCount(), 2u);
    // Quitting in order commits the stored settings.
    EXPECT_EQ(SettingsStore(data.Path() / "settings.db").GetInt("level"), 3);
}

TEST_F(ControlInterfaceTest, EndOfInputQuitsInOrder) {
    Notified& notified = AddNotified();
    // The script has neither a quit command nor a final line break: the last line still runs, and
    // the end of the input does the quitting.
    auto answers = Run(R"({"cmd":"advance","frames":1})");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(engine->HasQuit());
    EXPECT_EQ(notified.Quits, 1);
}

TEST_F(ControlInterfaceTest, EmptyInputQuitsWithoutAnswers) {
    Notified& notified = AddNotified();
    EXPECT_TRUE(Run("").empty());
    EXPECT_TRUE(engine->HasQuit());
    EXPECT_EQ(notified.Quits, 1);
}

TEST_F(ControlInterfaceTest, AGameThatQuitsStopsTheAdvanceAndTheSession) {
    Notified& notified = AddNotified();
    // Ten frames are asked for but the game quits in the third, so the answer must report frame 3
    // and the command after it must get no answer.
    notified.QuitOnFrame = 3;
    auto answers = Run(R"({"cmd":"advance","frames":10}
{"cmd":"advance","frames":1}
)");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]["ok"], true);
    EXPECT_EQ(answers[0]["frame"], 3);
    EXPECT_EQ(answers[0]["quit"], true);
    EXPECT_TRUE(engine->HasQuit());
    EXPECT_EQ(notified.Quits, 1);
    EXPECT_EQ(Time::FrameCount(), 3u);
}

TEST_F(ControlInterfaceTest, AGameThatQuitsDuringAGestureStopsIt) {
    Notified& notified = AddNotified();
    notified.QuitOnFrame = 2;
    auto answers = Run(R"({"cmd":"drag","from":[0,0],"to":[10,0],"seconds":1})");
    ASSERT_EQ(answers.size(), 1u);
    // A gesture answers without a frame number, unlike an advance, but it reports the quit in the
    // same way.
    EXPECT_EQ(answers[0], json::parse(R"({"ok":true,"quit":true})"));
    EXPECT_EQ(Time::FrameCount(), 2u);
}

TEST_F(ControlInterfaceTest, CommandsOtherThanInputAndAdvanceRunNoFrame) {
    AddNotified();
    // Advancing by zero frames runs nothing and still answers with the frame number. Used as the
    // last command, it shows that the five commands before it left the count at 2.
    auto answers = Run(R"({"cmd":"advance","frames":2}
{"cmd":"find","component":"Notified"}
{"cmd":"inspect","path":"Notified"}
{"cmd":"settings"}
{"cmd":"focus","focused":false}
{"cmd":"screenshot","path":"x.png"}
{"cmd":"advance","frames":0}
)");
    ASSERT_EQ(answers.size(), 7u);
    EXPECT_EQ(answers[6]["frame"], 2);
}

TEST_F(ControlInterfaceTest, BlankLinesAreSkipped) {
    // The skipped lines are an empty one, one of spaces and one with just a carriage return. The
    // command itself also ends in a carriage return, which must not spoil it.
    auto answers = Run("\n   \n\r\n{\"cmd\":\"advance\",\"frames\":1}\r\n\n");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]["frame"], 1);
}

TEST_F(ControlInterfaceTest, BadCommandsAnswerWhyAndTheGameGoesOn) {
    scene->CreateObject("Root");
    engine->ActivateScene(*scene);
    // Each row pairs a command with the beginning of its error, so a row can leave out the tail of
    // a message. Small bad values are repeated in the error, such as 1.5 or [1]. The frame count
    // 18446744073709551615 is the largest unsigned 64-bit number, so it is a whole number and must
    // be refused for its size.
    const std::pair<std::string, std::string> cases[] = {
        {"advance", "not JSON: parse error at line 1, column 1: syntax error while parsing value - invalid literal; "
                    "last read: 'a'"},
        {R"({"cmd":"tap","x":1)", "not JSON: "},
        {"[1,2]", "a command must be a JSON object, not array"},
        {"\"advance\"", "a command must be a JSON object, not string"},
        {"{}", "missing \"cmd\""},
        {R"({"cmd":5})", "\"cmd\" must be a string, not number"},
        {R"({"cmd":"jump"})", "unknown command \"jump\""},
        {R"({"cmd":"Advance","frames":1})", "unknown command \"Advance\""},
        {R"({"cmd":"advance"})", "advance: needs exactly one of \"seconds\" and \"frames\""},
        {R"({"cmd":"advance","seconds":1,"frames":1})", "advance: needs exactly one of \"seconds\" and \"frames\""},
        {R"({"cmd":"advance","frames":-1})", "advance: \"frames\" must not be negative"},
        {R"({"cmd":"advance","frames":1.5})", "advance: \"frames\" must be a whole number, not 1.5"},
        {R"({"cmd":"advance","frames":"3"})", "advance: \"frames\" must be a whole number, not \"3\""},
        {R"({"cmd":"advance","frames":18446744073709551615})", "advance: \"frames\" is too large"},
        {R"({"cmd":"advance","seconds":-0.5})", "advance: \"seconds\" must not be negative"},
        {R"({"cmd":"advance","seconds":true})", "advance: \"seconds\" must be a number, not boolean"},
        {R"({"cmd":"tap","x":1})", "tap: missing \"y\""},
        {R"({"cmd":"tap","x":"1","y":2})", "tap: \"x\" must be a number, not string"},
        {R"({"cmd":"drag","from":[1],"to":[2,2],"seconds":1})", "drag: \"from\" must be [x, y], not [1]"},
        {R"({"cmd":"drag","from":[1,1],"to":{"x":2},"seconds":1})", "drag: \"to\" must be [x, y], not {\"x\":2}"},
        {R"({"cmd":"drag","from":[1,1],"to":[2,2]})", "drag: missing \"seconds\""},
        {R"({"cmd":"drag","from":[1,1],"to":[2,2],"seconds":601})", "drag: \"seconds\" must be at most 600"},
        {R"({"cmd":"pinch","center":[1,1],"from":-5,"to":10,"seconds":1})", "pinch: \"from\" must not be negative"},
        {R"({"cmd":"pinch","center":[1,"a"],"from":5,"to":10,"seconds":1})",
         "pinch: \"center\" must be [x, y], not [1,\"a\"]"},
        {R"({"cmd":"key"})", "key: missing \"key\""},
        {R"({"cmd":"key","key":""})", "key: \"key\" must not be empty"},
        {R"({"cmd":"key","key":5})", "key: \"key\" must be a string, not number"},
        {R"({"cmd":"find"})", "find: needs exactly one of \"component\" and \"path\""},
        {R"({"cmd":"find","component":"A","path":"B"})", "find: needs exactly one of \"component\" and \"path\""},
        {R"({"cmd":"find","component":7})", "find: \"component\" must be a string, not number"},
        {R"({"cmd":"find","path":"Root/Missing"})", "find: no object at path \"Root/Missing\""},
        {R"({"cmd":"inspect","path":"Nowhere"})", "inspect: no object at path \"Nowhere\""},
        {R"({"cmd":"inspect"})", "inspect: missing \"path\""},
        {R"({"cmd":"focus","focused":"no"})", "focus: \"focused\" must be true or false, not string"},
        {R"({"cmd":"screenshot"})", "screenshot: missing \"path\""},
    };
    std::string script;
    for (auto& [line, error] : cases) script += line + "\n";
    // A good command at the end shows that the session survived the bad ones. It must answer frame
    // 1, which it could not if any row had run a frame.
    script += R"({"cmd":"advance","frames":1})";
    // Writes where the drawing backend would.
    control->Screenshot = [](const std::string& path) {
        // With a hook in place, the screenshot row cannot be answered with the error for a build
        // without screenshots.
        AtomicReplace(path, "png");
        return std::string();
    };
    auto answers = Run(script);
    // The loop below indexes the answers by row, so their number has to match before it starts.
    ASSERT_EQ(answers.size(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].first);
        EXPECT_EQ(answers[i]["ok"], false);
        // The answer holds the two fields ok and error and nothing else.
        EXPECT_EQ(answers[i].size(), 2u);
        EXPECT_TRUE(answers[i]["error"].get<std::string>().starts_with(cases[i].second)) << answers[i]["error"];
    }
    // No bad command ran a frame or stopped the game.
    EXPECT_EQ(answers.back(),
              json::parse(R"({"ok":true,"frame":1,"time":)" + json(Time::TimeSinceStart()).dump() + "}"));
}

TEST_F(ControlInterfaceTest, AnAnswerIsValidJsonEvenForBytesThatAreNot) {
    // The byte ff cannot occur in UTF-8, and c3 begins a two-byte character that the line break
    // cuts off. Run parses every answer and the parser throws on invalid UTF-8, so getting two
    // answers back already shows that neither copied the raw bytes.
    auto answers = Run("{\"cmd\":\"\xff\"}\n\xc3\n");
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0]["ok"], false);
    EXPECT_EQ(answers[1]["ok"], false);
}

TEST_F(ControlInterfaceTest, HostileCommandsAnswerBrieflyAndTheGameGoesOn) {
    scene->CreateObject("Root");
    engine->ActivateScene(*scene);
    // This is 100000 levels deep against a limit of 256, yet only 200000 bytes long, so it stays
    // under the limit on command length and reaches the check of the nesting.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    std::string wide = "[";
    // With the closing element this makes a valid array of 10001 numbers, about 20 kB of text.
    for (int i = 0; i < 10000; ++i) wide += "1,";
    wide += "1]";
    // The second text may appear anywhere in the error. Large values are described by their size
    // instead of being repeated, such as a string of 5000 bytes. The NUL byte is added as a
    // one-character string because a literal converted to a string would end at it. In the last
    // row the padding alone is as long as the limit, so the JSON around it takes the line over.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"cmd":"advance","frames":)" + deep + "}", "not JSON: nested deeper than 256 levels"},
        {R"({"cmd":"advance","frames":1000000000000})",
         "advance: at most 1000000 frames in one command, not 1000000000000"},
        {R"({"cmd":"advance","seconds":1e9})", "advance: at most 1000000 frames in one command"},
        {R"({"cmd":"drag","from":[1,2,3,4,5,6],"to":[2,2],"seconds":1})",
         "drag: \"from\" must be [x, y], not an array of 6"},
        {R"({"cmd":"drag","from":[[1],[2]],"to":[2,2],"seconds":1})",
         "drag: \"from\" must be [x, y], not an array of 2"},
        {R"({"cmd":"advance","frames":")" + std::string(5000, 'x') + "\"}",
         "advance: \"frames\" must be a whole number, not a string of 5000 bytes"},
        {R"({"cmd":"tap","x":1,"y":)" + wide + "}", "tap: \"y\" must be a number, not array"},
        {R"({"cmd":"tap","x":1,"y":)" + std::string(20000, '1') + "}", "not JSON: number overflow"},
        {R"({"cmd":"tap","x":")" + std::string(20000, 'a'), "not JSON: parse error"},
        {R"({"cmd":"advance","frames":1})" + std::string(1, '\0') + R"({"cmd":"quit"})",
         "a command must not hold a NUL byte"},
        {R"({"cmd":"screenshot","path":""})", "screenshot: \"path\" must not be empty"},
        {R"({"cmd":"screenshot","path":"/dev/null"})", "screenshot: \"/dev/null\" exists and is not a regular file"},
        {R"({"cmd":"screenshot","path":")" + data.Path().string() + "\"}", "exists and is not a regular file"},
        {R"({"cmd":"screenshot","path":")" + (data.Path() / "shot.png").string() + R"(\u0000.txt"})",
         "screenshot: \"path\" must not hold a NUL character"},
        {R"({"cmd":"screenshot","path":")" + (data.Path() / "missing").string() + R"(/"})",
         "names a folder, not a file"},
        {R"({"cmd":"advance","frames":1,"pad":")" + std::string(ControlInterface::MaximumCommandBytes, 'p') + "\"}",
         "a command is at most 1048576 bytes long"},
    };
    std::string script;
    for (auto& [line, error] : cases) script += line + "\n";
    script += R"({"cmd":"advance","frames":1})";
    // Writes where the drawing backend would.
    control->Screenshot = [](const std::string& path) {
        // Really writing the file gives the checks at the end something to find if a refused path
        // got this far.
        AtomicReplace(path, "png");
        return std::string();
    };
    auto answers = Run(script);
    ASSERT_EQ(answers.size(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Some rows are very long, one over a million bytes, so only the first 80 characters go
        // into a failure message.
        SCOPED_TRACE(cases[i].first.substr(0, 80));
        EXPECT_EQ(answers[i]["ok"], false);
        const std::string error = answers[i]["error"].get<std::string>();
        EXPECT_NE(error.find(cases[i].second), std::string::npos) << error;
        // Holds for every row, including those whose input is thousands of bytes long.
        EXPECT_LT(error.size(), 200u) << "the error copied the bad value";
    }
    // Two of the refused lines, the one with the NUL byte and the padded one, contain a request to
    // advance one frame. Running either would make this number higher.
    EXPECT_EQ(answers.back()["frame"], 1) << "no command above advanced the game";
    // Replacing the path with a new file would have left a regular file where the device was.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    // The path in that row continues after an escaped NUL. Code that stopped reading at the NUL
    // would have created this shorter name.
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "shot.png"));
    // The trailing slash names a folder that does not exist, and the refusal must not create a
    // file or a folder in its place.
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "missing"));
}

} // namespace
} // namespace hog::test
