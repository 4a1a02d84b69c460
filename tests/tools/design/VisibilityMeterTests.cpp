/*
 * Measures how much of each hidden object can be seen, first in a small level whose shares follow
 * from its geometry, then in the levels of the shipped build. The fixture writes flat pictures and
 * a scene, and starts the engine on them; the tests compare the measured shares, the report lines
 * and the state left behind with what the layout gives. The shipped scenes are read from the build
 * list, and each becomes a parameter of one test that expects an empty report.
 */
#include "platform/camera/Camera.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/scene/SceneLoader.h"
#include "testing/EngineFixture.h"
#include "testing/FlatPictures.h"
#include "tools/design/VisibilityCheck.h"
#include "tools/design/VisibilityMeter.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace hog {
namespace {

using nlohmann::ordered_json;

// A grey level with four objects of one unit square whose shares are known: one in plain
// view, one whose lower half lies behind a board, one of nearly the background's grey,
// and one behind a board that leaves a fifth of it.
class Visibility : public test::EngineFixture {
protected:
    void Flat(const std::string& path, int width, int height, const std::string& colour) {
        content.Write(path, test::FlatSvg(width, height, colour));
    }
    void SetUp() override {
        EngineFixture::SetUp();
        Flat("sprites/grey.svg", 2000, 1200, "#808080");
        Flat("sprites/red.svg", 100, 100, "#c03030");
        Flat("sprites/near_grey.svg", 100, 100, "#8c8c8c");
        // A hundred pixels make one unit, so this board is 1 by 0.5. Centred at y -0.25 it spans
        // -0.5 to 0 and hides the lower half of an object that spans -0.5 to 0.5. The tall board,
        // 0.8 high and centred at -0.1, spans -0.5 to 0.3 and leaves the top 0.2. Moving or
        // resizing either changes the expected shares.
        Flat("sprites/board.svg", 100, 50, "#305030");
        Flat("sprites/tall_board.svg", 100, 80, "#305030");
        ordered_json children = ordered_json::array();
        children.push_back(
            {{"name", "MainCamera"},
             {"transform", {{"position", {0, 0, -10}}}},
             {"components", {{{"type", "Camera"}, {"fields", {{"isMain", true}, {"orthographicSize", 5}}}}}}});
        children.push_back(test::PictureObject("Background", "sprites/grey.svg", 0, 0, 0));
        children.push_back(Hidden("Plain", "sprites/red.svg", -6, 0));
        children.push_back(Hidden("HalfBehind", "sprites/red.svg", -2, 0));
        children.push_back(test::PictureObject("Board", "sprites/board.svg", -2, -0.25f, 30));
        children.push_back(Hidden("Greyish", "sprites/near_grey.svg", 2, 0));
        children.push_back(Hidden("Buried", "sprites/red.svg", 6, 0));
        children.push_back(test::PictureObject("TallBoard", "sprites/tall_board.svg", 6, -0.1f, 30));
        // Anchors from 0 to 1 with no added size stretch the opaque image over the whole canvas.
        children.push_back({{"name", "Canvas"},
                            {"rectTransform", ordered_json::object()},
                            {"components", {{{"type", "Canvas"}}}},
                            {"children",
                             {{{"name", "Cover"},
                               {"rectTransform", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                               {"components", {{{"type", "Image"}, {"fields", {{"color", {0, 0, 0, 1}}}}}}}}}}});
        content.Write("scenes/Level.json",
                      ordered_json{{"objects", {{{"name", "Level"}, {"children", children}}}}}.dump(2) + "\n");
        content.Write("build.json", R"({"scenes": ["scenes/Level.json"]})");
        StartEngine(); // which reads build.json
    }

    // The order of the components matters: the picture comes first, then the collider at index 1
    // and the HiddenObject at index 2, which is where the test with the spots replaces them. Order
    // 20 puts the object over the background at 0 and under the boards at 30.
    static ordered_json Hidden(const std::string& name, const std::string& sprite, float x, float y) {
        ordered_json object = test::PictureObject(name, sprite, x, y, 20);
        object["components"].push_back({{"type", "BoxCollider2D"}, {"fields", {{"size", {1, 1}}}}});
        object["components"].push_back({{"type", "HiddenObject"}, {"fields", {{"guid", ""}}}});
        return object;
    }

    // Keyed by path alone, so of an object with several spots just the last measure would remain.
    // The test with the spots builds its own map for that reason.
    std::map<std::string, VisibilityMeter::Measure> Measured() {
        std::map<std::string, VisibilityMeter::Measure> byPath;
        for (auto& measure : VisibilityCheck::MeasureLevel(*engine, "scenes/Level.json"))
            byPath[measure.Path] = measure;
        return byPath;
    }
};

TEST_F(Visibility, SharesOfKnownObjects) {
    auto measured = Measured();
    // The background and the boards carry no HiddenObject and are not measured.
    ASSERT_EQ(measured.size(), 4u);
    struct Case {
        const char* Path;
        float Visible, Contrast;
    };
    // The canvas's black cover would hide everything: the level's UI is left out.
    for (const Case& c : {Case{"Level/Plain", 1, 1}, Case{"Level/HalfBehind", 0.5f, 1}, Case{"Level/Greyish", 1, 0},
                          Case{"Level/Buried", 0.2f, 1}}) {
        SCOPED_TRACE(c.Path);
        EXPECT_NEAR(measured[c.Path].Visible, c.Visible, 0.01);
        EXPECT_NEAR(measured[c.Path].Contrast, c.Contrast, 0.01);
    }
    // The middle of 1, 0.5 and 0.2; their mean, 0.57, would fall outside the tolerance.
    EXPECT_NEAR(VisibilityMeter::Median(
                    {measured["Level/Plain"], measured["Level/HalfBehind"], measured["Level/Buried"]}),
                0.5, 0.01);
}

TEST_F(Visibility, TheSceneScreenAndCameraAreLeftAsTheyWere) {
    // The screen size is shared state, so it is set to known values before the run and compared
    // after it.
    Screen::Set(1280, 720, 96);
    Scene& scene = SceneLoader::Current().LoadSceneNow("scenes/Level.json");
    VisibilityMeter::Run(*engine, scene);
    EXPECT_EQ(Screen::Width(), 1280);
    EXPECT_EQ(Screen::Height(), 720);
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->OrthographicSize(), 5);
    EXPECT_EQ(camera->GetGameObject().GetTransform().Position(), Vector3(0, 0, -10));
    // The children include the canvas, so this also covers the interface that is left out of the
    // measurement.
    for (const auto& object : scene.Roots().front()->Children()) EXPECT_TRUE(object->ActiveSelf()) << object->Name();
}

TEST_F(Visibility, TheCheckNamesTheFileAndEachObjectUnderTheFloor) {
    auto problems = VisibilityCheck::Run(*engine);
    // The half hidden object passes with 0.5 against a floor of 0.40, and the greyish one passes
    // although its contrast is 0: the floor applies to the visible share.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "scenes/Level.json: Level/Buried: only 0.20 of it is visible, at least 0.40 must be");
}

// The plain object gets two more spots, each under a board like the buried and the half
// hidden one; a spot's board shows only while the object is in that spot.
TEST_F(Visibility, EverySpotIsMeasuredAndOneUnderTheFloorIsNamed) {
    ordered_json level = ordered_json::parse(content.Read("scenes/Level.json"));
    for (ordered_json& object : level["objects"][0]["children"]) {
        if (object["name"] != "Plain") continue;
        // The outline is the same unit square as the box collider it replaces, given around the
        // object's centre.
        ordered_json square = {{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}};
        // The cover's height is chosen with the spot's: at y 3 the object spans 2.5 to 3.5 and the
        // tall board at 2.9 spans 2.5 to 3.3, leaving 0.2. At y -3 the board at -3.25 spans -3.5
        // to -3 and leaves half.
        auto spot = [&](float y, const char* board, float boardY) {
            return ordered_json{{"position", {-6, y, 0}},
                                {"rotation", 0},
                                {"scale", {1, 1, 1}},
                                {"sortingOrder", 20},
                                {"paths", {square}},
                                {"cover",
                                 {{"sprite", board},
                                  {"position", {-6, boardY, 0}},
                                  {"rotation", 0},
                                  {"scale", {1, 1, 1}},
                                  {"sortingOrder", 30}}}};
        };
        object["components"][1] = {{"type", "PolygonCollider2D"}, {"fields", {{"paths", {square}}}}};
        object["components"][2]["fields"]["spots"] = {spot(3, "sprites/tall_board.svg", 2.9f),
                                                      spot(-3, "sprites/board.svg", -3.25f)};
    }
    content.Write("scenes/Level.json", level.dump(2));

    std::map<std::pair<std::string, size_t>, float> visible;
    for (auto& measure : VisibilityCheck::MeasureLevel(*engine, "scenes/Level.json"))
        visible[{measure.Path, measure.Spot}] = measure.Visible;
    // Four objects in their own places, which count as spot 0, and the two added spots.
    ASSERT_EQ(visible.size(), 6u);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_NEAR((visible[{"Level/Plain", 0}]), 1, 0.01);
    EXPECT_NEAR((visible[{"Level/Plain", 1}]), 0.2f, 0.01);
    EXPECT_NEAR((visible[{"Level/Plain", 2}]), 0.5f, 0.01);
    EXPECT_EQ(VisibilityCheck::Run(*engine),
              (std::vector<std::string>{
                  "scenes/Level.json: Level/Plain, spot 1: only 0.20 of it is visible, at least 0.40 must be",
                  "scenes/Level.json: Level/Buried: only 0.20 of it is visible, at least 0.40 must be"}));
}

// The scene files the shipped build lists, read when the tests are registered, so that
// each level is a test of its own and the levels are measured side by side.
std::vector<std::string> ShippedScenes() {
    std::ifstream file(std::filesystem::path(HOG_CONTENT_DIR) / "build.json");
    std::vector<std::string> scenes;
    // The value call returns a copy that the loop keeps alive, so the parsed document may go at
    // once. Without a "scenes" entry the list is empty, and entries that are not strings are
    // skipped.
    for (const auto& scene : ordered_json::parse(file, nullptr, false).value("scenes", ordered_json::array()))
        if (scene.is_string()) scenes.push_back(scene.get<std::string>());
    return scenes;
}

// The game's own levels: a designer who buries an object learns it here, with the file and
// the object named.
class ShippedLevels : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedLevels, ShowEnoughOfEveryObject) {
    // Declared before the engine so that it is destroyed after it. Each test has its own directory
    // and engine, so levels measured at the same time share no saved data.
    test::TempDirectory data;
    EngineOptions options;
    options.DataDirectory = data.Path();
    options.ContentDirectory = HOG_CONTENT_DIR;
    Engine engine(std::move(options));
    std::string text;
    for (const std::string& problem : VisibilityCheck::RunLevel(engine, GetParam())) text += problem + "\n";
    EXPECT_EQ(text, "");
}

INSTANTIATE_TEST_SUITE_P(Each, ShippedLevels, ::testing::ValuesIn(ShippedScenes()),
                         [](const ::testing::TestParamInfo<std::string>& level) {
                             // The file name without its folder and ending names the test, as in
                             // Library for scenes/Library.json. GoogleTest wants these names
                             // unique and made of letters, digits and underscores, so two scenes
                             // with one file name in different folders would clash.
                             return std::filesystem::path(level.param).stem().string();
                         });

// Every level the build lists is measured above: an unreadable list would measure none.
TEST(ShippedLevelList, NamesTheBootstrapSceneAndTheLevels) {
    auto scenes = ShippedScenes();
    // More than one, because the bootstrap scene alone would leave no level to measure; it also
    // makes the call to front below valid.
    ASSERT_GT(scenes.size(), 1u);
    EXPECT_EQ(scenes.front(), "scenes/Bootstrap.json");
}

} // namespace
} // namespace hog
