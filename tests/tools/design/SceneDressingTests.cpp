/*
 * Tests the components and designer operations that dress a scene: random clips and cycle offsets,
 * sprites, names, parents and balloon characters. Each test writes a scene as JSON into the
 * fixture's content directory. From there it takes one of two paths: it loads the scene into the
 * engine and looks at the live components, or it runs a designer operation on the file and reads
 * back the saved JSON. The file is the state that links the steps, so a fill or an operation
 * changes what the next step finds. Tests that need particular random results to differ seed the
 * generator first.
 */
#include "game/minigames/CharactersSceneSetter.h"
#include "game/tools/AnimationRandomer.h"
#include "game/tools/AnimatorRandomCycleOffset.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/SceneLoader.h"
#include "testing/EngineFixture.h"
#include "tools/design/DesignerOperations.h"
#include "tools/design/SceneFiller.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <set>

namespace hog {
namespace {

using nlohmann::ordered_json;

// One picture serves for every sprite, since the tests compare sprite paths and object names and
// not what is drawn.
constexpr const char* Square =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100"><rect width="100" height="100" fill="#3a3"/></svg>)";

// Adds scene writing, filling and reading back to the engine fixture, with all steps sharing the
// one file scenes/Dress.json.
class SceneDressing : public test::EngineFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because the writes below go into the content directory it
        // provides.
        test::EngineFixture::SetUp();
        for (const char* name : {"sprites/red.svg", "sprites/blue.svg", "sprites/head_a.svg", "sprites/head_b.svg",
                                 "sprites/torso_0.svg", "sprites/torso_1.svg", "sprites/torso_2.svg",
                                 "sprites/hand_0.svg", "sprites/hand_1.svg", "sprites/hand_2.svg"})
            content.Write(name, Square);
        // Scenes refer to a clip by its file path, while the players are asked for it by the name
        // inside, A or B. The lengths differ too, 2 and 3.
        content.Write(
            "animations/a.json",
            R"({"name": "A", "length": 2, "loop": true, "curves": {"rotation": {"keys": [{"time": 0, "value": 0}, {"time": 2, "value": 8}]}}})");
        content.Write(
            "animations/b.json",
            R"({"name": "B", "length": 3, "loop": true, "curves": {"rotation": {"keys": [{"time": 0, "value": 0}, {"time": 3, "value": -8}]}}})");
    }

    // Takes the array of root objects and replaces the scene file whole, including anything an
    // earlier step saved in it.
    void WriteScene(const ordered_json& objects) {
        content.Write("scenes/Dress.json", ordered_json{{"objects", objects}}.dump(2));
    }
    // The editor's fill-in, saved: empty component fields take the component beside them.
    size_t FillScene() {
        // The result is the number of changes the filler reports, which tests use to prove that
        // each empty reference was found. Call it after WriteScene and before the scene is loaded,
        // as the filled references reach the loaded scene through the saved file.
        Scene& scene = engine->NewScene("fill");
        LoadSceneFile(scene, ReadSceneFile(content.Path(), "scenes/Dress.json"));
        size_t changes = SceneFiller::Fill(scene).size();
        content.Write("scenes/Dress.json", SaveSceneFile(scene));
        return changes;
    }
    // Runs the operation as the scene tool does and reads back what it saved.
    ordered_json Run(std::string_view operation, std::string_view object = {}) {
        // The operation works on the file, so a second Run continues from what the first one
        // saved. With no object name the operation finds its own targets. An operation that cannot
        // run throws from here, before anything is read back.
        DesignerOperations::RunOnFile(*engine, "scenes/Dress.json", operation, object);
        return ordered_json::parse(content.Read("scenes/Dress.json"));
    }
    // The saved object at a path of names.
    static const ordered_json& At(const ordered_json& saved, const std::vector<std::string>& names) {
        // Walks down one level for each name, starting at the roots, and needs at least one name.
        // The result refers into the saved document, so the caller must keep that document in a
        // variable for as long as it uses the result.
        const ordered_json* list = &saved.at("objects");
        const ordered_json* found = nullptr;
        for (const std::string& name : names) {
            found = nullptr;
            // The search does not stop at a match: of several objects with the same name, the last
            // one is taken.
            for (const ordered_json& o : *list)
                if (o.at("name") == name) found = &o;
            if (!found) throw std::runtime_error("no saved object " + name);
            if (found->contains("children")) list = &found->at("children");
        }
        return *found;
    }
    // Finds the first component of the type; one saved without fields is returned itself, so
    // asking it for a field throws. As with At, the result lives inside the document passed in.
    static const ordered_json& FieldsOf(const ordered_json& object, const std::string& type) {
        for (const ordered_json& c : object.at("components"))
            if (c.at("type") == type) return c.contains("fields") ? c.at("fields") : c;
        throw std::runtime_error("no saved component " + type);
    }
    static std::vector<float> Position(const ordered_json& object) {
        // A saved file leaves out values that are at their default, so a missing position means
        // the origin and not an error.
        if (!object.contains("transform") || !object.at("transform").contains("position")) return {0, 0, 0};
        return object.at("transform").at("position").get<std::vector<float>>();
    }
};

TEST_F(SceneDressing, CopiesOfOneFigureStartTheirIdleClipsAtDifferentPoints) {
    ordered_json figure = {
        {"components",
         {{{"type", "ClipPlayer"}},
          {{"type", "AnimationRandomer"}, {"fields", {{"clips", {"animations/a.json", "animations/b.json"}}}}}}}};
    // The copies differ in name alone, so a difference in their starting points has to come from
    // the random draw.
    ordered_json first = figure, second = figure;
    first["name"] = "First";
    second["name"] = "Second";
    WriteScene({first, second});
    // One change for each figure: its randomer takes the ClipPlayer beside it.
    EXPECT_EQ(FillScene(), 2u);
    // Seeded just before loading, because the clips and starting points are drawn while the scene
    // loads; the players are examined without a single step.
    Random::InitState(3);
    Scene& scene = SceneLoader::Current().LoadSceneNow("scenes/Dress.json");
    auto players = scene.FindComponents<ClipPlayer>(IncludeInactive::No);
    ASSERT_EQ(players.size(), 2u);
    std::set<float> starts;
    for (ClipPlayer* player : players) {
        ASSERT_TRUE(player->IsPlaying("A") || player->IsPlaying("B"));
        // Guards the next line, which reads the clip's name through this pointer.
        ASSERT_NE(player->DefaultClip(), nullptr);
        // Normalized time is a share of the clip's length, so starts in the 2 and 3 second clips
        // can be compared and fall between 0 and 1.
        starts.insert(player->FindState(player->DefaultClip()->Name())->NormalizedTime());
    }
    EXPECT_EQ(starts.size(), 2u) << "both started at the same point";
    for (float start : starts) {
        EXPECT_GE(start, 0.0f);
        EXPECT_LE(start, 1.0f);
    }
}

TEST_F(SceneDressing, EachFigurePlaysAClipDrawnFromItsList) {
    ordered_json figures = ordered_json::array();
    for (int i = 0; i < 12; ++i)
        figures.push_back(
            {{"name", "Figure" + std::to_string(i)},
             {"components",
              {{{"type", "ClipPlayer"}},
               {{"type", "AnimationRandomer"}, {"fields", {{"clips", {"animations/a.json", "animations/b.json"}}}}}}}});
    WriteScene(figures);
    FillScene();
    Random::InitState(3);
    Scene& scene = SceneLoader::Current().LoadSceneNow("scenes/Dress.json");
    // Counts the figures by the name of the clip they play.
    std::map<std::string, int> played;
    for (ClipPlayer* player : scene.FindComponents<ClipPlayer>(IncludeInactive::No)) {
        ASSERT_NE(player->DefaultClip(), nullptr);
        const std::string name = player->DefaultClip()->Name();
        EXPECT_TRUE(player->IsPlaying(name)) << name;
        ++played[name];
    }
    // Checked before the sum below, since looking up a missing name in the map adds it and would
    // make the size 2 in any case.
    EXPECT_EQ(played.size(), 2u) << "of twelve figures, every one chose the same clip";
    // A sum of twelve shows that no figure plays a clip from outside its list.
    EXPECT_EQ(played["A"] + played["B"], 12);
}

TEST_F(SceneDressing, FiguresSharingAStateMachineGetTheirOwnCycleOffset) {
    // The state takes its cycle offset from the float parameter Offset, which is the one the
    // component beside the animator sets.
    ordered_json figure = {
        {"components",
         {{{"type", "Animator"},
           {"fields",
            {{"states", {{{"name", "Idle"}, {"clip", "animations/a.json"}, {"cycleOffsetParameter", "Offset"}}}}}}},
          {{"type", "AnimatorRandomCycleOffset"}}}}};
    ordered_json first = figure, second = figure;
    first["name"] = "First";
    second["name"] = "Second";
    WriteScene({first, second});
    EXPECT_EQ(FillScene(), 2u);
    Scene& scene = SceneLoader::Current().LoadSceneNow("scenes/Dress.json");
    // The offsets are read after one step of the engine, not straight after loading.
    Step(1);
    std::set<float> offsets;
    for (Animator* animator : scene.FindComponents<Animator>(IncludeInactive::No))
        offsets.insert(animator->GetFloat("Offset"));
    EXPECT_EQ(offsets.size(), 2u);
    // A parameter that nobody has set reads 0, so a zero here would mean a figure was missed.
    EXPECT_EQ(offsets.count(0.0f), 0u) << "an offset stayed unset";
    EXPECT_EQ(AnimatorRandomCycleOffset::OFFSET_HASH(), Animator::StringToHash("Offset"));
}

TEST_F(SceneDressing, APieceMovesUnderItsRuntimeParentKeepingItsPlaceInTheWorld) {
    // Piece stands at (1, 1) + (2, 0) = (3, 1) in the world. Its new parent is at (-4, 2) with
    // scale 2, so keeping that place takes a local position of (3.5, -0.5) and a local scale of a
    // half.
    WriteScene({{{"name", "Here"},
                 {"transform", {{"position", {1, 1, 0}}}},
                 {"children",
                  {{{"name", "Piece"},
                    {"transform", {{"position", {2, 0, 0}}}},
                    {"components",
                     {{{"type", "RuntimeParentSetter"},
                       {"fields", {{"ParentToSet", {{"object", "There"}, {"component", "Transform"}}}}}}}}}}}},
                {{"name", "There"}, {"transform", {{"position", {-4, 2, 0}}, {"scale", {2, 2, 1}}}}}});
    Scene& scene = SceneLoader::Current().LoadSceneNow("scenes/Dress.json");
    // Finding the piece by this path is itself the proof that loading moved it from Here to There.
    GameObject* piece = scene.FindByPath("There/Piece");
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->GetTransform().Position(), Vector3(3, 1, 0));
    EXPECT_EQ(piece->GetTransform().LocalScale(), Vector3(0.5f, 0.5f, 1));
}

TEST_F(SceneDressing, ResettingAGroupLeavesItsChildrenWhereTheyAreInTheWorld) {
    // With the group at (3, 2) and scale 2, Left stands at (3 + 2 × 1, 2) = (5, 2) in the world
    // and Up at (3, 2 + 2 × 1) = (3, 4). Once the group is at the origin, those become their local
    // positions.
    WriteScene({{{"name", "Group"},
                 {"transform", {{"position", {3, 2, 0}}, {"scale", {2, 2, 1}}}},
                 {"components", {{{"type", "TransformUtilities"}}}},
                 {"children",
                  {{{"name", "Left"}, {"transform", {{"position", {1, 0, 0}}}}},
                   {{"name", "Up"}, {"transform", {{"position", {0, 1, 0}}}}}}}}});
    ordered_json saved = Run("TransformUtilities.ResetTransformWIthoutParent");
    const ordered_json& group = At(saved, {"Group"});
    EXPECT_EQ(Position(group), (std::vector<float>{0, 0, 0}));
    // A scale back at 1 is a default and is left out of the file.
    EXPECT_FALSE(group.contains("transform") && group.at("transform").contains("scale"));
    EXPECT_EQ(Position(At(saved, {"Group", "Left"})), (std::vector<float>{5, 2, 0}));
    EXPECT_EQ(Position(At(saved, {"Group", "Up"})), (std::vector<float>{3, 4, 0}));
    // The group's scale passes to the children, or they would shrink to half their size in the
    // world.
    EXPECT_EQ(At(saved, {"Group", "Up"}).at("transform").at("scale"), ordered_json({2, 2, 1}));
    EXPECT_EQ(group.at("children").at(0).at("name"), "Left") << "the children keep their order";
}

TEST_F(SceneDressing, BrokenDrawablesAreFoundAndGatheredWithTheirAnimatedFigure) {
    // A renderer without a sprite is what counts as broken.
    ordered_json drawable = {{"type", "SpriteRenderer"}};
    WriteScene(
        {{{"name", "Repair"}, {"components", {{{"type", "MissedSpritesFinder"}}}}},
         {{"name", "Figure"},
          {"transform", {{"position", {4, 0, 0}}}},
          {"components", {{{"type", "Animator"}}}},
          {"children", {{{"name", "Arm"}, {"transform", {{"position", {1, 0, 0}}}}, {"components", {drawable}}}}}},
         {{"name", "Loose"}, {"transform", {{"position", {-2, 1, 0}}}}, {"components", {drawable}}},
         {{"name", "Fine"},
          {"components", {{{"type", "SpriteRenderer"}, {"fields", {{"sprite", "sprites/red.svg"}}}}}}},
         {{"name", "Hidden"}, {"active", false}, {"components", {drawable}}}});
    ordered_json found = Run("MissedSpritesFinder.Find");
    // Objects are listed by their path from the root. Fine has a picture and Hidden is inactive,
    // so neither is listed.
    EXPECT_EQ(FieldsOf(At(found, {"Repair"}), "MissedSpritesFinder").at("BrokenSpriteRenderers"),
              ordered_json({{{"object", "Figure/Arm"}, {"component", "SpriteRenderer"}},
                            {{"object", "Loose"}, {"component", "SpriteRenderer"}}}));
    // Runs on the file that Find has just saved, with the list of broken renderers in it.
    ordered_json gathered = Run("MissedSpritesFinder.ParentBroken", "Repair");
    // Arm is the broken one, but the object with the Animator above it moves, so the figure stays
    // in one piece. Repair stands at the origin, which is why the positions read the same as
    // before.
    EXPECT_EQ(Position(At(gathered, {"Repair", "Figure"})), (std::vector<float>{4, 0, 0}));
    EXPECT_EQ(Position(At(gathered, {"Repair", "Figure", "Arm"})), (std::vector<float>{1, 0, 0}))
        << "moved with its figure";
    EXPECT_EQ(Position(At(gathered, {"Repair", "Loose"})), (std::vector<float>{-2, 1, 0}));
    // At throws when a name is missing, so not throwing shows that both objects are still at the
    // root.
    EXPECT_NO_THROW(At(gathered, {"Fine"}));
    EXPECT_NO_THROW(At(gathered, {"Hidden"}));
}

TEST_F(SceneDressing, ASpriteIsChosenAtRandomAndAnObjectTakesItsPicturesName) {
    ordered_json props = ordered_json::array();
    for (int i = 0; i < 8; ++i)
        props.push_back(
            {{"name", "Prop" + std::to_string(i)},
             {"components",
              {{{"type", "SpriteRenderer"}},
               {{"type", "RandomSpriteSetter"}, {"fields", {{"sprites", {"sprites/red.svg", "sprites/blue.svg"}}}}},
               {{"type", "SpriteRendererRenamer"}}}}});
    WriteScene(props);
    // Two for each of the eight props: the sprite setter and the renamer each take the renderer
    // beside them.
    EXPECT_EQ(FillScene(), 16u);
    // Eight draws could all give one colour; the fixed seed keeps the outcome the same on each
    // run.
    Random::InitState(5);
    ordered_json set = Run("RandomSpriteSetter.Setup");
    std::set<std::string> chosen;
    for (int i = 0; i < 8; ++i)
        chosen.insert(FieldsOf(At(set, {"Prop" + std::to_string(i)}), "SpriteRenderer").at("sprite"));
    EXPECT_EQ(chosen, (std::set<std::string>{"sprites/red.svg", "sprites/blue.svg"})) << "eight draws of two sprites";
    // Which colour Prop3 drew depends on the seed, so the expected name is worked out from the
    // saved sprite: sprites/red.svg gives red.
    std::string sprite = FieldsOf(At(set, {"Prop3"}), "SpriteRenderer").at("sprite");
    ordered_json renamed = Run("SpriteRendererRenamer.Rename", "Prop3");
    // Taken by index, as the object no longer answers to the name Prop3.
    EXPECT_EQ(renamed.at("objects").at(3).at("name"), sprite == "sprites/red.svg" ? "red" : "blue");
    EXPECT_EQ(renamed.at("objects").at(4).at("name"), "Prop4") << "only the named object is renamed";
}

TEST_F(SceneDressing, AnOperationThatCannotRunLeavesTheFileAsItWas) {
    // An object without components, so that no operation has a target in this scene.
    WriteScene({{{"name", "Plain"}}});
    std::string before = content.Read("scenes/Dress.json");
    // Four ways to fail: an unknown operation, no object with the component, a named object that
    // lacks it, and a name that is not in the scene.
    EXPECT_THROW(Run("Nothing.Such"), std::invalid_argument);
    EXPECT_THROW(Run("TransformUtilities.ResetTransformWIthoutParent"), std::invalid_argument);
    EXPECT_THROW(Run("TransformUtilities.ResetTransformWIthoutParent", "Plain"), std::invalid_argument);
    EXPECT_THROW(Run("TransformUtilities.ResetTransformWIthoutParent", "Missing"), std::invalid_argument);
    // Compares the text itself, so even a save that changed nothing but the formatting would show.
    EXPECT_EQ(content.Read("scenes/Dress.json"), before);
    std::set<std::string_view> names;
    for (auto& operation : DesignerOperations::All()) names.insert(operation.Name);
    // The whole set is compared: adding, removing or renaming an operation means changing this
    // list.
    EXPECT_EQ(names,
              (std::set<std::string_view>{"RandomSpriteSetter.Setup", "SpriteRendererRenamer.Rename",
                                          "TransformUtilities.ResetTransformWIthoutParent", "MissedSpritesFinder.Find",
                                          "MissedSpritesFinder.ParentBroken", "CharactersSceneSetter.SetCharacters",
                                          "CharactersSceneSetter.ClearScene",
                                          "BalloonGameService.RenameBalloonsSources"}));
}

TEST(CharactersSceneSetter, ADrawOfZeroToNinetyNinePicksTheTemplateByItsShare) {
    // One slot for each template; after all hundred draws a slot holds that template's percentage.
    std::vector<int> picks(5);
    for (int n = 0; n < 100; ++n) ++picks[static_cast<size_t>(CharactersSceneSetter::TemplateIndexFor(n))];
    EXPECT_EQ(picks, (std::vector<int>{30, 25, 35, 5, 5}));
    // The counts alone would also pass with the ranges in another order. These pairs check both
    // sides of each border: 29 and 30, 54 and 55, 89 and 90, 94 and 95.
    for (auto [n, index] : {std::pair{29, 0}, std::pair{30, 1}, std::pair{54, 1}, std::pair{55, 2}, std::pair{89, 2},
                            std::pair{90, 3}, std::pair{94, 3}, std::pair{95, 4}, std::pair{99, 4}})
        EXPECT_EQ(CharactersSceneSetter::TemplateIndexFor(n), index) << n;
}

// Adds a balloon level whose crowd of pivots receives characters made from prefab templates.
class BalloonSceneDressing : public SceneDressing {
protected:
    // Five templates of one child character each; a child's torso and hands come as sets.
    void WriteTemplates() {
        // The renderers start without sprites, so a sprite found on a part later was put there by
        // the dressing.
        ordered_json parts = ordered_json::array();
        for (const char* part : {"Head", "Torso", "HandLeft", "HandRight"})
            parts.push_back({{"name", part}, {"components", {{{"type", "SpriteRenderer"}}}}});
        for (int i = 0; i < 5; ++i) {
            std::string name = "Kid" + std::to_string(i);
            // References are paths from the prefab's root, such as Kid0/Head, so they have to
            // carry the template's own name.
            auto ref = [&](const char* part) {
                return ordered_json{{"object", name + "/" + part}, {"component", "SpriteRenderer"}};
            };
            // The torso and hand lists run in parallel: the same place in both has the same number
            // in its file name, which lets a test match them. The height of 1.5 is there to show
            // that a template's own placement survives.
            content.Write("prefabs/" + name + ".json",
                          ordered_json{
                              {"objects",
                               {{{"name", name},
                                 {"transform", {{"position", {0, 1.5, 0}}}},
                                 {"components",
                                  {{{"type", "CharacterCreator"},
                                    {"fields",
                                     {{"heads", {"sprites/head_a.svg", "sprites/head_b.svg"}},
                                      {"torso", {"sprites/torso_0.svg", "sprites/torso_1.svg", "sprites/torso_2.svg"}},
                                      {"hands", {"sprites/hand_0.svg", "sprites/hand_1.svg", "sprites/hand_2.svg"}},
                                      {"headSprite", ref("Head")},
                                      {"torsoSprite", ref("Torso")},
                                      {"handLeftSprite", ref("HandLeft")},
                                      {"handRightSprite", ref("HandRight")},
                                      {"isChild", true}}}}}},
                                 {"children", parts}}}}}
                              .dump(2));
        }
    }
    // A pivot is an animated object with an empty Holder below it, and the character goes under
    // the Holder rather than the pivot itself.
    static ordered_json PivotAt(const std::string& name, float x) {
        return {{"name", name},
                {"transform", {{"position", {x, 0, 0}}}},
                {"components", {{{"type", "ClipPlayer"}}, {{"type", "AnimationRandomer"}}}},
                {"children", {{{"name", "Holder"}}}}};
    }
    // The confiner spans x -10 to 10 and y -6 to 6, so Left at -5 and Middle at 0 are inside and
    // Away at 30 is outside. The crowd's list of pivots is left out, for the operation to gather.
    void WriteBalloonScene() {
        WriteTemplates();
        ordered_json templates = ordered_json::array();
        // Five prefabs, as many as the indexes TemplateIndexFor can return.
        for (int i = 0; i < 5; ++i) templates.push_back("prefabs/Kid" + std::to_string(i) + ".json");
        WriteScene(
            {{{"name", "Level"},
              {"components",
               {{{"type", "GameLevel"},
                 {"fields",
                  {{"confinerCollider", {{"object", "Level/Confiner"}, {"component", "PolygonCollider2D"}}}}}},
                {{"type", "BalloonGameService"}}}},
              {"children",
               {{{"name", "Confiner"},
                 {"active", false},
                 {"components",
                  {{{"type", "PolygonCollider2D"},
                    {"fields", {{"paths", {{{-10, -6}, {10, -6}, {10, 6}, {-10, 6}}}}}}}}}},
                {{"name", "Crowd"},
                 {"components", {{{"type", "CharactersSceneSetter"}, {"fields", {{"charactersPrefabs", templates}}}}}},
                 {"children", {PivotAt("Left", -5), PivotAt("Middle", 0), PivotAt("Away", 30)}}}}}}});
    }
};

TEST_F(BalloonSceneDressing, CharactersArePutOnEveryPivotDressedAndTakenAwayAgain) {
    WriteBalloonScene();
    // No seed is set: what follows has to hold whichever template and sprites are drawn.
    ordered_json set = Run("CharactersSceneSetter.SetCharacters");
    // The scene was written without this list, so its three entries come from the operation. Away
    // is among them: characters are placed without regard to the playing area.
    EXPECT_EQ(FieldsOf(At(set, {"Level", "Crowd"}), "CharactersSceneSetter").at("characterPivots").size(), 3u);
    for (const char* pivot : {"Left", "Middle", "Away"}) {
        SCOPED_TRACE(pivot);
        const ordered_json& holder = At(set, {"Level", "Crowd", pivot, "Holder"});
        ASSERT_EQ(holder.at("children").size(), 1u);
        const ordered_json& character = holder.at("children").at(0);
        EXPECT_EQ(Position(character), (std::vector<float>{0, 1.5f, 0})) << "the template's placement under its parent";
        // Gives an empty string when the character has no such part, which the check on the hand
        // below catches before the text is cut.
        auto sprite = [&](const char* part) {
            for (const ordered_json& p : character.at("children"))
                if (p.at("name") == part) return FieldsOf(p, "SpriteRenderer").at("sprite").get<std::string>();
            return std::string();
        };
        std::string hand = sprite("HandLeft");
        ASSERT_FALSE(hand.empty());
        EXPECT_EQ(sprite("HandRight"), hand);
        // The fifth character from the end is the digit before .svg: sprites/hand_2.svg gives 2,
        // so the torso must be sprites/torso_2.svg. This works for one-digit numbers.
        EXPECT_EQ(sprite("Torso"), "sprites/torso_" + hand.substr(hand.size() - 5, 1) + ".svg")
            << "a child's torso matches its hands";
        EXPECT_FALSE(sprite("Head").empty());
    }
    ordered_json cleared = Run("CharactersSceneSetter.ClearScene");
    // An object without children is saved without the key, so its absence means the Holder is
    // empty again.
    for (const char* pivot : {"Left", "Middle", "Away"})
        EXPECT_FALSE(At(cleared, {"Level", "Crowd", pivot, "Holder"}).contains("children")) << pivot;
}

TEST_F(BalloonSceneDressing, OnlyThePivotsInsideThePlayAreaAreNamedBalloonSources) {
    WriteBalloonScene();
    // The characters go in first, so all three pivots have one and position is what tells them
    // apart.
    Run("CharactersSceneSetter.SetCharacters");
    ordered_json renamed = Run("BalloonGameService.RenameBalloonsSources");
    std::vector<std::string> names;
    // Read in child order, since two pivots now share a name and a search by name could not tell
    // them apart.
    for (const ordered_json& pivot : At(renamed, {"Level", "Crowd"}).at("children")) names.push_back(pivot.at("name"));
    EXPECT_EQ(names, (std::vector<std::string>{"Balloons Source", "Balloons Source", "Away"}));
}

} // namespace
} // namespace hog
