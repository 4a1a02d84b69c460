/*
 * Sends JSON "edit" commands to a level editor and compares the scene file it saves, as text, with
 * a reference made without the editor. The reference comes from loading the same starting text,
 * making the change straight on the scene objects and running the game's own scene writer, so a
 * stray field or a rounding difference fails a test. Most tests run Open, a select, some edits and
 * a save, since the edits act on the selected object. One test calls the editor and its checks
 * directly, and the last fixture repeats the comparison on a copy of the real content. The engine
 * must be started before a session is opened and must outlive it.
 */
#include "app/ControlInterface.h"
#include "game/search/HiddenObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/files/FileSizeLimit.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneFile.h"
#include "testing/EngineFixture.h"
#include "testing/FlatPictures.h"
#include "tools/editor/EditorChecks.h"
#include "tools/editor/EditorSession.h"
#include "tools/editor/LevelEditor.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace hog {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

constexpr const char* ScenePath = "scenes/Level.json";

// A small level in canonical form: a grey background, a red key (a hidden object of sorting
// 20 with a square collider), a board to its right in front of it, front clutter over the
// whole picture that shows only in a corner, the cameras, the playing area and a UI canvas
// whose black cover would hide everything. Driven through the automation interface's
// "edit" command.
class LevelEditorTest : public test::EngineFixture {
protected:
    // The pictures are sized so that 100 pixels make one world unit: the 2000 by 1200 background
    // spans -10 to 10 and -6 to 6, the key is one unit square and the board is half a unit wide.
    // Many coordinates in the tests rest on these sizes, so changing a picture or a position here
    // moves the expected clicks, overlaps and visibility figures.
    void SetUp() override {
        EngineFixture::SetUp();
        content.Write("sprites/grey.svg", test::FlatSvg(2000, 1200, "#808080"));
        content.Write("sprites/key.svg", test::FlatSvg(100, 100, "#c03030"));
        content.Write("sprites/board.svg", test::FlatSvg(50, 100, "#305030"));
        // Front clutter over the whole picture, drawn only in its lower left corner.
        content.Write("sprites/clutter.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="2000" height="1200">)"
                                             R"(<rect x="0" y="1100" width="100" height="100" fill="#203040"/></svg>)");
        content.Write("kinds/key.json",
                      R"({"type": "HiddenObjectId", "fields": {"Label": "Key", "ObjectSprite": "sprites/key.svg"}})");
        content.Write("sprites/lamp.svg", test::FlatSvg(100, 100, "#3050c0"));
        content.Write(
            "kinds/lamp.json",
            R"({"type": "HiddenObjectId", "fields": {"Label": "Old Lamp", "ObjectSprite": "sprites/lamp.svg"}})");
        ordered_json children = ordered_json::array();
        children.push_back(
            {{"name", "MainCamera"},
             {"transform", {{"position", {0, 0, -10}}}},
             {"components", {{{"type", "Camera"}, {"fields", {{"isMain", true}, {"orthographicSize", 5}}}}}}});
        // The playing area has the same outline as the background picture. Its object is inactive,
        // and the GameLevel component below refers to it by object path and component type.
        children.push_back(
            ordered_json::parse(R"({"name": "Confiner", "active": false, "components": [{"type": "PolygonCollider2D",
            "fields": {"paths": [[[-10, -6], [10, -6], [10, 6], [-10, 6]]]}}]})"));
        children.push_back(ordered_json::parse(R"({"name": "VirtualCamera", "transform": {"position": [0, 0, -10]},
            "components": [{"type": "VirtualCamera", "fields": {"orthographicSize": 5}}]})"));
        children.push_back(test::PictureObject("Background", "sprites/grey.svg", 0, 0, 0));
        // The last three arguments are x, y and sorting order. The key's components end up as
        // picture 0, collider 1 and hidden object 2, and WithSpots relies on that order.
        ordered_json key = test::PictureObject("Key", "sprites/key.svg", -4, 0, 20);
        key["components"].push_back(ordered_json::parse(
            R"({"type": "PolygonCollider2D", "fields": {"paths": [[[-0.5, -0.5], [0.5, -0.5], [0.5, 0.5], [-0.5, 0.5]]]}})"));
        key["components"].push_back(
            {{"type", "HiddenObject"},
             {"fields", {{"id", "kinds/key.json"}, {"guid", "6f1c2d3e-4a5b-4c6d-8e7f-901234567890"}}}});
        children.push_back(key);
        children.push_back(test::PictureObject("Board", "sprites/board.svg", 2.25f, 0, 30));
        children.push_back(test::PictureObject("Clutter", "sprites/clutter.svg", 0, 0, 36));
        children.push_back(
            ordered_json::parse(R"({"name": "Canvas", "rectTransform": {}, "components": [{"type": "Canvas"}],
            "children": [{"name": "Cover", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
                          "components": [{"type": "Image", "fields": {"color": [0, 0, 0, 1]}}]}]})"));
        ordered_json level{
            {"name", "Level"},
            {"components",
             {{{"type", "GameLevel"},
               {"fields", {{"confinerCollider", {{"object", "Level/Confiner"}, {"component", "PolygonCollider2D"}}}}}},
              {{"type", "CameraService"}, {"fields", {{"ZoomClamp", {2, 5}}}}}}},
            {"children", children}};
        content.Write(ScenePath, ordered_json{{"objects", {level}}}.dump(2) + "\n");
        content.Write("build.json", R"({"scenes": ["scenes/Level.json"]})");
        StartEngine(); // which reads build.json
        // The raw text has to be in "original" first, because WrittenByTheGame falls back on that
        // member. The next line then replaces it with the same level as the game's writer puts it,
        // and that text goes back to disk. Without this pass a save could differ from the starting
        // file in number format or key order alone, and comparisons with "original" would fail for
        // no real change.
        original = content.Read(ScenePath);
        original = WrittenByTheGame([](Scene&) {});
        content.Write(ScenePath, original);
    }
    // Ends the session while the engine it refers to still exists. A test that has already closed
    // its session is fine here, as resetting an empty pointer does nothing.
    void TearDown() override {
        Close();
        EngineFixture::TearDown();
    }

    // The level as it was before the test, changed by the game's own code and written by
    // the game's own writer, without the editor.
    std::string WrittenByTheGame(const std::function<void(Scene&)>& change, const std::string& before = {}) {
        // An empty "before" stands for the original level. Tests with a different starting point,
        // such as a key with spots, pass their own text. The text is parsed and written again, so
        // its indentation and final newline don't matter.
        ParsedSceneFile parsed{ScenePath, ordered_json::parse(before.empty() ? original : before), {}};
        // The reference is loaded into a scene of its own, so an editor session that is open at
        // the time keeps its own scene and its unsaved edits.
        Scene& scene = engine->NewScene("reference");
        LoadSceneFile(scene, parsed);
        change(scene);
        return SaveSceneFile(scene);
    }

    // The level as it was before the test, with the key's "spots" field set.
    std::string WithSpots(ordered_json spots) const {
        ordered_json document = ordered_json::parse(original);
        // Index 2 is the HiddenObject component that SetUp adds last to the key. The value can be
        // moved from inside the loop because just one child is named "Key". The result is meant as
        // the "before" of WrittenByTheGame, which brings it into the writer's form.
        for (ordered_json& object : document["objects"][0]["children"])
            if (object["name"] == "Key") object["components"][2]["fields"]["spots"] = std::move(spots);
        return document.dump(2);
    }

    // Loads whatever the scene file holds at this moment, so a test can write another level first
    // or open again after Close. Close a running session before calling this again: the session is
    // replaced first, while the old control still carries the commands of the old one.
    void Open() {
        session = std::make_unique<EditorSession>(*engine, ScenePath);
        control = std::make_unique<ControlInterface>(*engine, FrameSeconds);
        session->AddCommands(*control);
    }
    // As a closed window ends the session: nothing is saved on the way out.
    void Close() {
        // The control goes first because it holds commands that the session added to it. Reversed,
        // those commands would for a moment outlive the session they work on.
        control.reset();
        session.reset();
    }

    // Takes the command by value so that "cmd" can be added without touching the caller's copy.
    // The command passes through text both ways, as it would from an outside client. A refusal
    // comes back as an answer with "ok" false and an "error" text, which tests of bad input read
    // directly.
    json Edit(ordered_json command) {
        command["cmd"] = "edit";
        return json::parse(control->Answer(command.dump()));
    }
    // Every step of a test must succeed before the next is worth looking at.
    json Ok(ordered_json command) {
        json answer = Edit(command);
        // This is a non-fatal expectation, so a refused step is reported with its command and
        // answer and the test runs on. Later failures in the same test may simply follow from the
        // first one.
        EXPECT_EQ(answer["ok"], true) << command.dump() << " -> " << answer.dump();
        return answer;
    }
    std::string Saved() { return content.Read(ScenePath); }
    // The recovery copy lies beside the scene file, with the suffix added after ".json":
    // "scenes/Level.json.recovery".
    std::filesystem::path Recovery() const { return content.Path() / (std::string(ScenePath) + ".recovery"); }

    // The level in the writer's own form, set once in SetUp and not altered by the tests. It is
    // the base of the references, even after a test has saved a different file.
    std::string original;
    // Declared before the control, so that the control is destroyed first even if Close was never
    // reached.
    std::unique_ptr<EditorSession> session;
    std::unique_ptr<ControlInterface> control;
};

// Both lookups are dereferenced unchecked, so the scene must contain "Level/Key" with its
// collider.
PolygonCollider2D& KeyCollider(Scene& scene) {
    return *scene.FindByPath("Level/Key")->GetComponent<PolygonCollider2D>();
}

TEST_F(LevelEditorTest, AMoveSavesExactlyWhatTheGameWrites) {
    Open();
    Ok({{"op", "select"}, {"path", "Level/Key"}});
    // The command gives x and y, and the reference expects z to stay 0. Values such as -3.5 and
    // 1.25 are exact in binary, so turning the JSON number into a float adds no rounding that
    // could show in the file.
    json moved = Ok({{"op", "move"}, {"position", {-3.5, 1.25}}});
    EXPECT_EQ(moved["unsaved"], true);
    EXPECT_EQ(Saved(), original) << "nothing reaches the file before a save";
    json saved = Ok({{"op", "save"}});
    EXPECT_EQ(saved["unsaved"], false);
    std::string expected = WrittenByTheGame([](Scene& scene) {
        scene.FindByPath("Level/Key")->GetTransform().SetPosition({-3.5f, 1.25f, 0});
    });
    EXPECT_EQ(Saved(), expected);
    // Guards against an empty success: if the move had no effect on either side, the comparison
    // above could still pass.
    EXPECT_NE(Saved(), original);
    EXPECT_FALSE(std::filesystem::exists(Recovery())) << "a saved scene needs no recovery copy";
}

TEST_F(LevelEditorTest, WhereTheEditorLooksIsNotSaved) {
    Open();
    Ok({{"op", "view"}, {"centre", {6, -3}}, {"size", 2.5}});
    // Lets two frames run with the changed view, so that anything the running scene would do to
    // its cameras has happened before the save.
    control->Answer(R"({"cmd":"advance","frames":2})");
    Ok({{"op", "select"}, {"path", "Level/Key"}});
    Ok({{"op", "move"}, {"position", {-3, 0}}});
    Ok({{"op", "save"}});
    EXPECT_EQ(Saved(), WrittenByTheGame([](Scene& scene) {
                  scene.FindByPath("Level/Key")->GetTransform().SetPosition({-3, 0, 0});
              }));
    // A view of size 0 would show no area at all, so it is refused.
    EXPECT_EQ(Edit({{"op", "view"}, {"centre", {0, 0}}, {"size", 0}})["ok"], false);
}

TEST_F(LevelEditorTest, TheLevelsUiIsHiddenWhileEditingAndKeptInTheFileAndInPlay) {
    Open();
    // Asks the running scene, not the file. The saved text is checked separately below, where the
    // canvas must come out as it went in although it is inactive on screen.
    auto active = [&] {
        return json::parse(control->Answer(R"({"cmd":"find","path":"Level/Canvas"})"))["objects"][0]["active"];
    };
    EXPECT_EQ(active(), false);
    Ok({{"op", "select"}, {"path", "Level/Key"}});
    Ok({{"op", "move"}, {"position", {-3, 0}}});
    // An edit must not bring the canvas back. Only play shows it, and stop hides it again.
    EXPECT_EQ(active(), false);
    Ok({{"op", "save"}});
    EXPECT_EQ(Saved(), WrittenByTheGame([](Scene& scene) {
                  scene.FindByPath("Level/Key")->GetTransform().SetPosition({-3, 0, 0});
              }));
    Ok({{"op", "play"}});
    EXPECT_EQ(active(), true);
    Ok({{"op", "stop"}});
    EXPECT_EQ(active(), false);
}

TEST_F(LevelEditorTest, RotationScaleAndSortingSaveAsTheGameWrites) {
    Open();
    Ok({{"op", "select"}, {"path", "Level/Key"}});
    Ok({{"op", "rotate"}, {"degrees", 30}});
    // The scale command takes x and y. The reference sets z to 1, so z must be left alone.
    Ok({{"op", "scale"}, {"scale", {1.5, 0.5}}});
    Ok({{"op", "sorting"}, {"order", 33}});
    Ok({{"op", "save"}});
    EXPECT_EQ(Saved(), WrittenByTheGame([](Scene& scene) {
                  GameObject& key = *scene.FindByPath("Level/Key");
                  key.GetTransform().SetLocalRotation(30);
                  key.GetTransform().SetLocalScale({1.5f, 0.5f, 1});
                  key.GetComponent<SpriteRenderer>()->SetSortingOrder(33);
              }));
}

TEST_F(LevelEditorTest, ColliderPointEditsSaveAsTheGameWrites) {
    using Paths = std::vector<std::vector<Vector2>>;
    // Expected holds the whole outline after the edit, not just the changed point, so a shifted or
    // reordered neighbour is caught too. Adding at index 1 puts the new point between old points 0
    // and 1. Index 4 equals the number of points and therefore appends. The commands name no path
    // and act on path 0, the only one the key has.
    struct Case {
        const char* Name;
        ordered_json Command;
        Paths Expected;
    };
    const Case cases[] = {
        {"move",
         {{"op", "move-point"}, {"index", 2}, {"point", {0.75, 0.25}}},
         {{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.75f, 0.25f}, {-0.5f, 0.5f}}}},
        {"add before a point",
         {{"op", "add-point"}, {"index", 1}, {"point", {0, -0.75}}},
         {{{-0.5f, -0.5f}, {0, -0.75f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}}},
        {"add at the end",
         {{"op", "add-point"}, {"index", 4}, {"point", {-0.75, 0}}},
         {{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}, {-0.75f, 0}}}},
        {"remove", {{"op", "remove-point"}, {"index", 0}}, {{{0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The save of the previous case changed the file. Each case starts from the original again
        // with a new session, which is why the loop ends with Close.
        content.Write(ScenePath, original);
        Open();
        Ok({{"op", "select"}, {"path", "Level/Key"}});
        Ok(c.Command);
        Ok({{"op", "save"}});
        EXPECT_EQ(Saved(), WrittenByTheGame([&](Scene& scene) { KeyCollider(scene).SetPaths(c.Expected); }));
        Close();
    }
}

TEST_F(LevelEditorTest, ABadColliderEditIsRefusedAndChangesNothing) {
    Open();
    Ok({{"op", "select"}, {"path", "Level/Key"}});
    // Brings the outline down to three points, the fewest a polygon can have. That sets the limits
    // below: a second removal is refused, points 0 to 2 can be moved, and a new one can go before
    // 0 to 3, where 3 means at the end.
    Ok({{"op", "remove-point"}, {"index", 0}});
    const struct {
        ordered_json Command;
        const char* Error;
    } refused[] = {
        {{{"op", "remove-point"}, {"index", 0}}, "at least three points"},
        {{{"op", "move-point"}, {"index", 3}, {"point", {0, 0}}}, "no point 3"},
        {{{"op", "add-point"}, {"index", 4}, {"point", {0, 0}}}, "a point goes before 0 to 3"},
        {{{"op", "move-point"}, {"path", 1}, {"index", 0}, {"point", {0, 0}}}, "no path 1"},
    };
    for (const auto& c : refused) {
        json answer = Edit(c.Command);
        EXPECT_EQ(answer["ok"], false) << c.Command.dump();
        // Looks for a part of the message, so the wording around it may change without breaking
        // this test.
        EXPECT_NE(answer.value("error", "").find(c.Error), std::string::npos) << answer.dump();
    }
    // The file must show the one accepted removal and no trace of the four refused commands.
    Ok({{"op", "save"}});
    EXPECT_EQ(Saved(), WrittenByTheGame([](Scene& scene) {
                  KeyCollider(scene).SetPaths({{{0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}});
              }));
}

TEST_F(LevelEditorTest, UndoAndRedoStepThroughEveryOperation) {
    Open();
    Ok({{"op", "select"}, {"path", "Level/Key"}});
    Ok({{"op", "move"}, {"position", {1, 1}}});
    Ok({{"op", "save"}});
    // Kept as the text that a later undo and redo must both lead back to. The save in between does
    // not clear the undo history, as the steps below go back past it.
    const std::string afterMove = Saved();
    Ok({{"op", "move-point"}, {"index", 0}, {"point", {-0.6, -0.6}}});
    Ok({{"op", "place"}, {"kind", "kinds/lamp.json"}, {"at", {5, 2}}});

    // A missing object gives "ok" false, which is how the test sees that a placed lamp has gone.
    // The doubled braces are fmt's way of writing a literal brace.
    auto find = [&](const char* path) {
        return json::parse(control->Answer(fmt::format(R"({{"cmd":"find","path":"{}"}})", path)));
    };
    EXPECT_EQ(find("Level/OldLamp")["ok"], true);
    Ok({{"op", "undo"}});
    EXPECT_EQ(find("Level/OldLamp")["ok"], false) << "the level on screen is the one undone";
    Ok({{"op", "undo"}});
    json back = Ok({{"op", "save"}});
    EXPECT_EQ(Saved(), afterMove);
    EXPECT_EQ(back["canRedo"], true);
    // The third undo takes back the move, the first of the three operations. After it "canUndo" is
    // false, so the select at the start did not count as a step.
    Ok({{"op", "undo"}});
    EXPECT_EQ(find("Level/Key")["objects"][0]["world"], json::array({-4, 0, 0}));
    json first = Ok({{"op", "save"}});
    EXPECT_EQ(Saved(), original);
    EXPECT_EQ(first["canUndo"], false);
    EXPECT_EQ(Edit({{"op", "undo"}})["error"], "edit undo: nothing to undo");

    Ok({{"op", "redo"}});
    Ok({{"op", "save"}});
    EXPECT_EQ(Saved(), afterMove);
    // A new operation ends what could be redone.
    Ok({{"op", "select"}, {"path", "Level/Key"}});
    // One redo brought back the move, which left the point edit and the placed lamp still to be
    // redone. The rotation drops both.
    json rotated = Ok({{"op", "rotate"}, {"degrees", 10}});
    EXPECT_EQ(rotated["canRedo"], false);
}

// A hiding spot of the key as a scene file lists it, with the key's own outline.
ordered_json Spot(std::initializer_list<float> position, float rotation, int sorting) {
    // The position needs all three numbers, unlike the edit commands, which take x and y. The
    // outline is the key's square from SetUp, in the object's own coordinates, so it is the same
    // wherever the spot lies.
    return {{"position", position},
            {"rotation", rotation},
            {"scale", {1, 1, 1}},
            {"sortingOrder", sorting},
            {"paths", ordered_json::parse("[[[-0.5,-0.5],[0.5,-0.5],[0.5,0.5],[-0.5,0.5]]]")}};
}

TEST_F(LevelEditorTest, AnAddedSpotIsThePlacementAsItIsNowAndSavesAsTheGameWrites) {
    Open();
    Ok({{"op", "select"}, {"path", "Level/Key"}});
    Ok({{"op", "move"}, {"position", {5, -2}}});
    Ok({{"op", "rotate"}, {"degrees", 15}});
    Ok({{"op", "sorting"}, {"order", 31}});
    // Records position, rotation and sorting as they stand. The next move shifts the key itself
    // and must leave this first spot at [5, -2]. The second spot, at [-6, 3], takes over rotation
    // 15 and sorting 31, which were not changed in between.
    Ok({{"op", "add-spot"}});
    Ok({{"op", "move"}, {"position", {-6, 3}}});
    Ok({{"op", "add-spot"}});
    Ok({{"op", "save"}});
    EXPECT_EQ(Saved(), WrittenByTheGame(
                           [](Scene& scene) {
                               GameObject& key = *scene.FindByPath("Level/Key");
                               key.GetTransform().SetPosition({-6, 3, 0});
                               key.GetTransform().SetLocalRotation(15);
                               key.GetComponent<SpriteRenderer>()->SetSortingOrder(31);
                           },
                           WithSpots({Spot({5, -2, 0}, 15, 31), Spot({-6, 3, 0}, 15, 31)})));
}

TEST_F(LevelEditorTest, SpotsAreRemovedAndSwappedIntoTheObjectsOwnPlacement) {
    Open();
    Ok({{"op", "select"}, {"path", "Level/Key"}});
    Ok({{"op", "move"}, {"position", {1, 1}}});
    Ok({{"op", "add-spot"}});
    Ok({{"op", "move"}, {"position", {2, 2}}});
    Ok({{"op", "add-spot"}});
    Ok({{"op", "move"}, {"position", {3, 3}}});
    // The key is at [3, 3] with spots [1, 1] and [2, 2]. Listed spots are numbered from 1, and
    // removing spot 1 moves the later ones down by one.
    Ok({{"op", "remove-spot"}, {"spot", 1}});
    Ok({{"op", "swap-spot"}, {"spot", 1}});
    json answer = Ok({{"op", "save"}});
    // Spot 2 at [2, 2] became spot 1, then took the object's own place, which became spot 1.
    EXPECT_EQ(Saved(), WrittenByTheGame(
                           [](Scene& scene) {
                               scene.FindByPath("Level/Key")->GetTransform().SetPosition({2, 2, 0});
                           },
                           WithSpots(ordered_json::array({Spot({3, 3, 0}, 0, 20)}))));
    json find = json::parse(control->Answer(R"({"cmd":"find","path":"Level/Key"})"));
    EXPECT_EQ(find["objects"][0]["world"], json::array({2, 2, 0})) << "the handles now move spot 1's placement";

    EXPECT_EQ(Edit({{"op", "remove-spot"}, {"spot", 0}})["ok"], false);
    // The count includes the object's own placement as spot 0, which cannot be removed. One listed
    // spot is left here, so the message speaks of 2 spots and the highest valid number is 1.
    EXPECT_EQ(Edit({{"op", "remove-spot"}, {"spot", 2}})["error"], "Level/Key has 2 spots, no spot 2");
    // The two undos take back the swap and then the removal. The two refused commands just before
    // left no step in the history, otherwise the file would not be back at [3, 3] with both spots.
    Ok({{"op", "undo"}});
    Ok({{"op", "undo"}});
    Ok({{"op", "save"}});
    EXPECT_EQ(Saved(), WrittenByTheGame(
                           [](Scene& scene) {
                               scene.FindByPath("Level/Key")->GetTransform().SetPosition({3, 3, 0});
                           },
                           WithSpots({Spot({1, 1, 0}, 0, 20), Spot({2, 2, 0}, 0, 20)})));
}

TEST_F(LevelEditorTest, ASpotWithACoverIsNotSwappedAndKeepsItsCover) {
    ordered_json covered = Spot({4, 0, 0}, 0, 20);
    covered["cover"] = {{"sprite", "sprites/board.svg"}, {"position", {4, 0.25, 0}}, {"sortingOrder", 35}};
    // The array is built explicitly because a single value in braces may be read as a copy of that
    // value instead of a list with one element. The file is also put into the writer's form, so
    // that it can serve as the reference text later.
    content.Write(ScenePath, WrittenByTheGame([](Scene&) {}, WithSpots(ordered_json::array({covered}))));
    const std::string withCover = Saved();
    Open();
    Ok({{"op", "select"}, {"path", "Level/Key"}});
    EXPECT_EQ(Edit({{"op", "swap-spot"}, {"spot", 1}})["error"], "spot 1 has a cover, which belongs where it is");
    // The key may still be moved and given further spots while spot 1 has a cover. Adding spot 2
    // and removing it again must leave spot 1 and all of its cover fields as they were.
    Ok({{"op", "move"}, {"position", {-5, 0}}});
    Ok({{"op", "add-spot"}});
    Ok({{"op", "remove-spot"}, {"spot", 2}});
    json saved = Ok({{"op", "save"}});
    EXPECT_EQ(Saved(), WrittenByTheGame(
                           [](Scene& scene) {
                               scene.FindByPath("Level/Key")->GetTransform().SetPosition({-5, 0, 0});
                           },
                           withCover));
}

TEST_F(LevelEditorTest, APlacedKindIsAHiddenObjectWithItsPictureAndAFreshGuid) {
    Open();
    // The name comes from the kind's label "Old Lamp" without its space. The second lamp gets a
    // number, since the two share a parent and are found by path.
    json placed = Ok({{"op", "place"}, {"kind", "kinds/lamp.json"}, {"at", {5, 2}}});
    EXPECT_EQ(placed["selected"], "Level/OldLamp");
    Ok({{"op", "place"}, {"kind", "kinds/lamp.json"}, {"at", {6, 2}}});
    Ok({{"op", "save"}});
    json file = json::parse(Saved());
    // SetUp gives the level eight children, 0 to 7, and placed objects go to the end, so the lamps
    // are 8 and 9. A child added in SetUp shifts these indexes.
    const json& lamp = file["objects"][0]["children"][8];
    EXPECT_EQ(lamp["name"], "OldLamp");
    EXPECT_EQ(file["objects"][0]["children"][9]["name"], "OldLamp2");
    EXPECT_EQ(lamp["transform"]["position"], json::array({5, 2, 0}));
    EXPECT_EQ(lamp["components"][0]["fields"]["sprite"], "sprites/lamp.svg");
    EXPECT_EQ(lamp["components"][1]["fields"]["paths"], json::parse("[[[-0.5,-0.5],[0.5,-0.5],[0.5,0.5],[-0.5,0.5]]]"));
    EXPECT_EQ(lamp["components"][2]["fields"]["id"], "kinds/lamp.json");
    std::string guid = lamp["components"][2]["fields"]["guid"];
    // The usual text form of a GUID: 32 hexadecimal digits and four hyphens. The value is new for
    // each placed object, so the test checks its length and that the two lamps differ.
    EXPECT_EQ(guid.size(), 36u);
    EXPECT_NE(guid, file["objects"][0]["children"][9]["components"][2]["fields"]["guid"]);
    EXPECT_EQ(Saved(), WrittenByTheGame([](Scene&) {}, Saved())) << "the file loads and saves back unchanged";

    json unknown = Edit({{"op", "place"}, {"kind", "kinds/none.json"}, {"at", {0, 0}}});
    EXPECT_EQ(unknown["error"], "no kind \"kinds/none.json\" under kinds/");
}

TEST_F(LevelEditorTest, AClickSelectsWhatIsDrawnOnTop) {
    Open();
    EXPECT_EQ(Ok({{"op", "select"}, {"at", {-4, 0}}})["selected"], "Level/Key");
    // The board (sorting 30) lies over the key's right half once the key moves under it.
    Ok({{"op", "move"}, {"position", {2, 0}}});
    // The board covers x from 2 to 2.5 and the key now covers 1.5 to 2.5. At 2.25 both are under
    // the click and the board's higher sorting wins, while at 1.75 there is only the key above the
    // background.
    EXPECT_EQ(Ok({{"op", "select"}, {"at", {2.25, 0}}})["selected"], "Level/Board");
    EXPECT_EQ(Ok({{"op", "select"}, {"at", {1.75, 0}}})["selected"], "Level/Key");
    // The clutter has the highest sorting and its picture spans the level, yet this click goes
    // through to the background because the clutter is transparent here. Its one painted square
    // covers -10 to -9 by -6 to -5, which the next click hits.
    EXPECT_EQ(Ok({{"op", "select"}, {"at", {-8, 4}}})["selected"], "Level/Background");
    EXPECT_EQ(Ok({{"op", "select"}, {"at", {-9.5, -5.5}}})["selected"], "Level/Clutter");
    EXPECT_EQ(Edit({{"op", "select"}, {"at", {-30, 0}}})["ok"], false);
}

TEST_F(LevelEditorTest, TheChecksFollowTheSelectedObject) {
    Open();
    Ok({{"op", "select"}, {"path", "Level/Key"}});
    json plain = Ok({{"op", "checks"}});
    EXPECT_NEAR(plain["checks"]["visible"].get<double>(), 1, 0.01);
    EXPECT_NEAR(plain["checks"]["contrast"].get<double>(), 1, 0.01);
    EXPECT_EQ(plain["checks"]["unreachable"], json::array());
    // The key is the level's only hidden object, so the figure for the level follows the key's
    // own, here and when it is half covered.
    EXPECT_NEAR(plain["levelFigure"].get<double>(), 1, 0.01);

    // Half under the board.
    Ok({{"op", "move"}, {"position", {2.25, 0}}});
    json half = Ok({{"op", "checks"}});
    // The key spans x from 1.75 to 2.75 and the board hides 2 to 2.5 over its full height, which
    // is half of the key's area.
    EXPECT_NEAR(half["checks"]["visible"].get<double>(), 0.5, 0.02);
    EXPECT_NEAR(half["levelFigure"].get<double>(), 0.5, 0.02);

    // Outside the playing area no screen can show it whole.
    Ok({{"op", "move"}, {"position", {14, 0}}});
    json away = Ok({{"op", "checks"}});
    // Two screens, with and without the banner, at each of the three text sizes.
    EXPECT_EQ(away["checks"]["unreachable"].size(), 12u) << away.dump();
    EXPECT_NE(away["checks"]["unreachable"][0].get<std::string>().find("16:9"), std::string::npos);
}

TEST_F(LevelEditorTest, TheLevelFigureAfterADragMeasuresAgainWhatTheDragMovedOver) {
    // Works without a session or commands, because the region passed to LevelFigure is what is
    // being tested. The same checks object is used throughout, so a call with a region can build
    // on what was measured before.
    EditorChecks checks(*engine);
    LevelEditor editor(*engine, ScenePath);
    editor.PlaceKind("kinds/lamp.json", {6, 2});
    // The region a move of the selected lamp changes: where it was and where it is.
    auto move = [&](Vector3 to) {
        // The old bounds must be taken before the move. The region has to cover both places: the
        // lamp hides something where it arrives and uncovers something where it left. From [6, 2]
        // to [-4, 0] it spans -4.5 to 6.5 by -0.5 to 2.5.
        Bounds from = editor.Selected()->GetComponent<SpriteRenderer>()->WorldBounds();
        editor.Move(to);
        Bounds now = editor.Selected()->GetComponent<SpriteRenderer>()->WorldBounds();
        return Bounds::FromMinMax({std::min(from.Min().x, now.Min().x), std::min(from.Min().y, now.Min().y), 0},
                                  {std::max(from.Max().x, now.Max().x), std::max(from.Max().y, now.Max().y), 0});
    };
    EXPECT_NEAR(checks.LevelFigure(editor), 1, 0.01);
    // The lamp (sorting 25) over the key (20), which no longer shows.
    float over = checks.LevelFigure(editor, move({-4, 0, 0}));
    // The key counts 0 and the lamp 1, and their average is 0.5.
    EXPECT_NEAR(over, 0.5, 0.01);
    // A call without a region must agree with the partial one. If the region missed an affected
    // object, the two figures would drift apart.
    EXPECT_FLOAT_EQ(over, checks.LevelFigure(editor));
    // Moving away uncovers the key, which lies in the old part of the region. With the new place
    // alone the key would keep its 0.
    float away = checks.LevelFigure(editor, move({6, -4, 0}));
    EXPECT_NEAR(away, 1, 0.01);
}

// Whatever keeps the write from reaching the disk, the file stays as it was and the edits
// stay in the editor.
TEST_F(LevelEditorTest, AFailedSaveLeavesTheFileAsItWas) {
    Open();
    Ok({{"op", "select"}, {"path", "Level/Key"}});
    Ok({{"op", "move"}, {"position", {0, 3}}});
    json failed;
    {
        // The limit is too small for this level, so the write fails partway. It holds just for
        // this block, and the save at the end of the test needs it gone.
        FileSizeLimit full(64);
        failed = Edit({{"op", "save"}});
    }
    EXPECT_EQ(failed["ok"], false);
    EXPECT_NE(failed.value("error", "").find("Level.json"), std::string::npos) << failed.dump();
    EXPECT_EQ(Saved(), original);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(content.Path() / "scenes"))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, (std::vector<std::string>{"Level.json", "Level.json.recovery"})) << "no temporary file is left";
    // The failed save must not mark the edits as saved. The retry below then writes them without
    // any command being repeated.
    json status = Ok({{"op", "status"}});
    EXPECT_EQ(status["unsaved"], true);
    Ok({{"op", "save"}});
    EXPECT_EQ(Saved(), WrittenByTheGame([](Scene& scene) {
                  scene.FindByPath("Level/Key")->GetTransform().SetPosition({0, 3, 0});
              }));
}

TEST_F(LevelEditorTest, AnUnwritableFolderLeavesTheFileAsItWas) {
    // Permission bits do not hold back the superuser, so the save would succeed and the test would
    // fail for the wrong reason.
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into any folder";
    Open();
    Ok({{"op", "select"}, {"path", "Level/Key"}});
    Ok({{"op", "move"}, {"position", {0, 3}}});
    // Without write permission on the folder no file can be created or renamed in it, although the
    // scene file itself stays writable.
    std::filesystem::permissions(content.Path() / "scenes", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    json failed = Edit({{"op", "save"}});
    // Put back before anything is checked, so that a failed expectation cannot leave behind a
    // folder whose files can't be removed.
    std::filesystem::permissions(content.Path() / "scenes", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    EXPECT_EQ(failed["ok"], false);
    EXPECT_EQ(Saved(), original);
}

TEST_F(LevelEditorTest, EditsOfAClosedWindowComeBackFromTheRecoveryCopy) {
    Open();
    Ok({{"op", "select"}, {"path", "Level/Key"}});
    Ok({{"op", "move"}, {"position", {-1, -2}}});
    Ok({{"op", "sorting"}, {"order", 27}});
    Close();
    EXPECT_EQ(Saved(), original);
    // Fatal, unlike the other expectations, because the steps below read and recover this very
    // file.
    ASSERT_TRUE(std::filesystem::exists(Recovery()));
    const std::string edited = WrittenByTheGame([](Scene& scene) {
        GameObject& key = *scene.FindByPath("Level/Key");
        key.GetTransform().SetPosition({-1, -2, 0});
        key.GetComponent<SpriteRenderer>()->SetSortingOrder(27);
    });
    EXPECT_EQ(content.Read(std::string(ScenePath) + ".recovery"), edited);

    Open();
    // Opening loads the saved scene and merely reports the copy, so nothing is unsaved yet.
    // "recover" brings the edits in as unsaved changes and ends the offer, and the save then
    // removes the copy.
    json offered = Ok({{"op", "status"}});
    EXPECT_EQ(offered["recovery"], true);
    EXPECT_EQ(offered["unsaved"], false);
    json recovered = Ok({{"op", "recover"}});
    EXPECT_EQ(recovered["recovery"], false);
    EXPECT_EQ(recovered["unsaved"], true);
    Ok({{"op", "save"}});
    EXPECT_EQ(Saved(), edited);
    EXPECT_FALSE(std::filesystem::exists(Recovery()));
}

TEST_F(LevelEditorTest, ADiscardedRecoveryCopyIsGoneAndTheFileKept) {
    Open();
    Ok({{"op", "select"}, {"path", "Level/Key"}});
    Ok({{"op", "move"}, {"position", {-1, -2}}});
    Close();
    Open();
    Ok({{"op", "discard-recovery"}});
    EXPECT_FALSE(std::filesystem::exists(Recovery()));
    EXPECT_EQ(Saved(), original);
    // With the copy gone there is nothing left to recover, so the command is refused.
    EXPECT_EQ(Edit({{"op", "recover"}})["ok"], false);
}

TEST_F(LevelEditorTest, PlayingRunsTheEditedLevelAndStoppingKeepsTheEdits) {
    Open();
    Ok({{"op", "select"}, {"path", "Level/Key"}});
    Ok({{"op", "move"}, {"position", {3, 3}}});
    json playing = Ok({{"op", "play"}});
    EXPECT_EQ(playing["playing"], true);
    // Edits are refused during play, but "find" still answers and shows the running level.
    EXPECT_EQ(Edit({{"op", "move"}, {"position", {0, 0}}})["error"], "the level is being played; stop first");
    json found = json::parse(control->Answer(R"({"cmd":"find","path":"Level/Key"})"));
    EXPECT_EQ(found["objects"][0]["world"], json::array({3, 3, 0})) << "the level plays as edited";
    json stopped = Ok({{"op", "stop"}});
    EXPECT_EQ(stopped["playing"], false);
    // The selection outlives play, so editing can go on without another select.
    EXPECT_EQ(stopped["selected"], "Level/Key");
    Ok({{"op", "save"}});
    EXPECT_EQ(Saved(), WrittenByTheGame([](Scene& scene) {
                  scene.FindByPath("Level/Key")->GetTransform().SetPosition({3, 3, 0});
              }));
}

TEST_F(LevelEditorTest, CommandsNameWhatIsWrong) {
    Open();
    // These messages are compared in full. Nothing is selected during the loop, yet "move" without
    // a position and "rotate" with a text complain about the argument, so arguments are checked
    // before the selection. The failed select leaves nothing selected either.
    const struct {
        ordered_json Command;
        const char* Error;
    } cases[] = {
        {{{"op", "move"}, {"position", {1, 1}}}, "nothing is selected"},
        {{{"op", "select"}, {"path", "Level/Nothing"}}, "no object at path \"Level/Nothing\""},
        {{{"op", "fly"}}, "edit fly: unknown operation"},
        {{{"op", "move"}}, "edit move: missing \"position\""},
        {{{"op", "rotate"}, {"degrees", "a lot"}}, "edit rotate: \"degrees\" must be a number"},
        {ordered_json::object(), "edit: \"op\" must name an operation"},
    };
    for (const auto& c : cases) {
        json answer = Edit(c.Command);
        EXPECT_EQ(answer["ok"], false) << c.Command.dump();
        EXPECT_EQ(answer.value("error", ""), c.Error);
    }
    Ok({{"op", "select"}, {"path", "Level/Board"}});
    EXPECT_EQ(Edit({{"op", "add-spot"}})["error"], "Level/Board is not a hidden object");
    // The board is no hidden object, but the wrong type of "spot" is reported first.
    EXPECT_EQ(Edit({{"op", "remove-spot"}, {"spot", "first"}})["error"],
              "edit remove-spot: \"spot\" must be a whole number from 0");
    // One axis at 0 is enough to be refused, even with the other at 1.
    EXPECT_EQ(Edit({{"op", "scale"}, {"scale", {0, 1}}})["error"], "a scale of 0 makes the object vanish");
}

} // namespace
} // namespace hog

namespace hog {
namespace {

// A shipped level's services change the scene when they are set up; none of that may reach
// the file, which changes only where the designer changed it.
class ShippedLevelEditing : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Works on a copy, so that saving cannot change the shipped content. The copy has to be
        // complete before the engine starts, since that reads from it.
        std::filesystem::copy(HOG_CONTENT_DIR, content.Path(), std::filesystem::copy_options::recursive);
        StartEngine(); // which reads build.json
    }
};

TEST_F(ShippedLevelEditing, ASaveChangesOnlyWhatWasEdited) {
    const std::string path = "scenes/Library.json";
    const std::string before = content.Read(path);
    {
        // Declared before the control for the same reason as in Close: locals are destroyed in
        // reverse, so the control and its commands go first. The block ends the session before the
        // reference is built.
        EditorSession session(*engine, path);
        ControlInterface control(*engine, FrameSeconds);
        session.AddCommands(control);
        // The frames between the move and the save give the level's services time to act on the
        // scene, which is when their changes could slip into the file.
        for (const char* command : {R"({"cmd":"edit","op":"select","path":"Level/Candle"})",
                                    R"({"cmd":"edit","op":"move","position":[-8.5,4.5]})",
                                    R"({"cmd":"advance","frames":3})", R"({"cmd":"edit","op":"save"})"})
            EXPECT_EQ(json::parse(control.Answer(command))["ok"], true) << command;
    }
    Scene& reference = engine->NewScene("reference");
    // The reference is loaded from the text read before the session and is written without running
    // a frame, so it holds the move and nothing that the services did.
    LoadSceneFile(reference, ParsedSceneFile{path, ordered_json::parse(before), {}});
    reference.FindByPath("Level/Candle")->GetTransform().SetPosition({-8.5f, 4.5f, 0});
    EXPECT_EQ(content.Read(path), SaveSceneFile(reference));
}

} // namespace
} // namespace hog
