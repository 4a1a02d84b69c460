/*
 * Tests the JSON scene format in both directions: text is parsed, built into a scene and saved
 * again, and scenes built in code are saved and reloaded. ReadSceneFile turns a file into a parsed
 * result whose Error holds a failure, LoadSceneFile builds objects from it or throws
 * SceneFormatError, and SaveSceneFile gives back the text. The later tests go through SceneLoader
 * instead, covering immediate and asynchronous loads, load gates and waiting for files to arrive.
 * They set process-wide state, such as console logging and loader callbacks, and put it back
 * before they end.
 */
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/scene/AssetDatabase.h"
#include "platform/scene/FieldJson.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneTestTypes.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "testing/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace hog::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Every value kind, a forward reference, a component reference, siblings told apart by
// index, inactive objects and a rect transform: exactly as the writer lays it out.
constexpr std::string_view CanonicalScene = R"json({
  "objects": [
    {
      "name": "Canvas",
      "active": false,
      "rectTransform": {
        "anchorMin": [
          0,
          0
        ],
        "sizeDelta": [
          640,
          480.5
        ]
      },
      "children": [
        {
          "name": "List",
          "rectTransform": {}
        }
      ]
    },
    {
      "name": "Player",
      "transform": {
        "position": [
          1,
          2,
          0
        ],
        "rotation": 90,
        "scale": [
          2,
          2,
          1
        ]
      },
      "components": [
        {
          "type": "SceneTestAllKinds",
          "fields": {
            "flag": true,
            "count": -7,
            "speed": 0.1,
            "title": "Candle \"lit\" ß",
            "size": [
              2.5,
              1
            ],
            "offset": [
              0,
              0,
              -3
            ],
            "tint": [
              1,
              0.5,
              0.25,
              1
            ],
            "fade": {
              "keys": [
                {
                  "outTangent": "Infinity",
                  "time": 0.0,
                  "value": 0.0
                },
                {
                  "time": 1.0,
                  "value": 2.0
                }
              ]
            },
            "shade": "Blue",
            "steps": [
              3,
              1,
              2
            ],
            "spots": [
              {
                "label": "shelf",
                "offset": [
                  1,
                  1
                ],
                "weight": 1
              },
              {
                "label": "rug",
                "offset": [
                  -0.75,
                  3
                ],
                "weight": 2
              }
            ],
            "main": {
              "label": "door",
              "offset": [
                0,
                0
              ],
              "weight": 5
            },
            "target": {
              "object": "Canvas/List"
            },
            "marker": {
              "object": "Player/Hand[0]",
              "component": "SceneTestMarker"
            },
            "kind": "kinds/candle.json",
            "links": [
              {
                "object": "Canvas"
              },
              null,
              {
                "object": "Player/Hand[1]"
              }
            ]
          }
        },
        {
          "type": "SceneTestMarker",
          "fields": {
            "id": 4
          }
        }
      ],
      "children": [
        {
          "name": "Hand",
          "components": [
            {
              "type": "SceneTestMarker",
              "fields": {
                "id": 1
              }
            }
          ]
        },
        {
          "name": "Hand",
          "active": false,
          "components": [
            {
              "type": "SceneTestMarker"
            }
          ]
        }
      ]
    }
  ]
}
)json";

// The canonical scene's "kind" field names this asset by path, and the label and sprite here are
// compared with the loaded asset, so change them together.
constexpr std::string_view CandleKind =
    R"({"type": "SceneTestKind", "fields": {"label": "Candle", "sprite": "sprites/candle.svg"}})";

// Shared fixture for the tests below. Load is for files expected to be good and LoadError for bad
// ones; both work on files under the content folder that the base fixture provides.
class SceneFileTest : public EngineFixture {
protected:
    // The base set-up comes first, since the asset is written through the inherited content
    // member. With the asset in place beforehand, the tests can load "kinds/candle.json" without
    // writing it themselves.
    void SetUp() override {
        EngineFixture::SetUp();
        content.Write("kinds/candle.json", CandleKind);
    }

    // Reads and loads the file into a fresh scene built in code.
    Scene& Load(const std::string& contentPath) {
        // Reading reports failure in Error, while building reports it by throwing. The check is an
        // EXPECT because ASSERT needs a function returning void, so after a failed read the test
        // is marked failed but execution still goes on to LoadSceneFile.
        ParsedSceneFile parsed = ReadSceneFile(content.Path(), contentPath);
        EXPECT_EQ(parsed.Error, "");
        Scene& scene = engine->NewScene(contentPath);
        LoadSceneFile(scene, parsed);
        return scene;
    }

    // The error a file gives, after checking that the scene was left empty.
    std::string LoadError(std::string_view text) {
        // Each call overwrites the same path, so the messages of all bad files share the prefix
        // "scene scenes/Bad.json: ", whichever case is running.
        content.Write("scenes/Bad.json", text);
        ParsedSceneFile parsed = ReadSceneFile(content.Path(), "scenes/Bad.json");
        // Faults found while reading are returned before any scene is made. The rest surface as an
        // exception from LoadSceneFile, and callers get the text the same way from both.
        if (!parsed.Error.empty()) return parsed.Error;
        Scene& scene = engine->NewScene("Bad");
        try {
            LoadSceneFile(scene, parsed);
        } catch (const SceneFormatError& e) {
            // Looks at the scene after the throw: a file with a good first object and a bad second
            // one must not leave the first behind.
            EXPECT_TRUE(scene.Roots().empty()) << "objects of a bad file were left in the scene";
            return e.what();
        }
        // This text lacks the "scene scenes/Bad.json: " prefix that callers look for, so a bad
        // file that loads by mistake fails their checks.
        return "loaded without error";
    }
};

TEST_F(SceneFileTest, CanonicalFileLoadsAndSavesBackByteForByte) {
    content.Write("scenes/Level.json", CanonicalScene);
    Scene& scene = Load("scenes/Level.json");

    // The comparison covers whitespace, member order and the final newline, so any edit to
    // CanonicalScene has to keep the writer's own layout. A member set to its default value would
    // load well but be missing from the saved text.
    EXPECT_EQ(SaveSceneFile(scene), CanonicalScene);
}

TEST_F(SceneFileTest, CanonicalFileBuildsTheTreeItDescribes) {
    content.Write("scenes/Level.json", CanonicalScene);
    Scene& scene = Load("scenes/Level.json");

    // ASSERT stops the test here if the count is wrong, since the next two lines index the roots
    // directly.
    ASSERT_EQ(scene.Roots().size(), 2u);
    GameObject& canvas = *scene.Roots()[0];
    GameObject& player = *scene.Roots()[1];
    EXPECT_FALSE(canvas.ActiveSelf());
    // The cast succeeds only if the "rectTransform" member gave the object a RectTransform rather
    // than a plain Transform.
    auto* rect = dynamic_cast<RectTransform*>(&canvas.GetTransform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->AnchorMin(), Vector2(0, 0));
    EXPECT_EQ(rect->SizeDelta(), Vector2(640, 480.5f));
    EXPECT_EQ(player.GetTransform().LocalPosition(), Vector3(1, 2, 0));
    EXPECT_EQ(player.GetTransform().LocalRotation(), 90);

    auto* all = player.GetComponent<SceneTestAllKinds>();
    ASSERT_NE(all, nullptr);
    EXPECT_TRUE(all->Flag);
    EXPECT_EQ(all->Count, -7);
    // Compared with the float literal: "0.1" in the file has to become the float nearest to 0.1,
    // exactly, with no tolerance.
    EXPECT_EQ(all->Speed, 0.1f);
    EXPECT_EQ(all->Title, "Candle \"lit\" ß");
    EXPECT_EQ(all->Size, Vector2(2.5f, 1));
    EXPECT_EQ(all->Offset, Vector3(0, 0, -3));
    EXPECT_EQ(all->Tint, Color(1, 0.5f, 0.25f, 1));
    // The keys are (0, 0) and (1, 2), so a straight line would give 1 at time 0.5. The result 0
    // shows that the string "Infinity" was read back as an infinite tangent.
    EXPECT_EQ(all->Fade.Evaluate(0.5f), 0) << "an infinite out tangent holds the left value";
    EXPECT_EQ(all->Tone, Shade::Blue);
    EXPECT_THAT(all->Steps, ElementsAre(3, 1, 2));
    EXPECT_THAT(all->Spots, ElementsAre(Spot{"shelf", {1, 1}, 1}, Spot{"rug", {-0.75f, 3}, 2}));
    EXPECT_EQ(all->Main, (Spot{"door", {0, 0}, 5}));
    // The file holds the path "Canvas/List". The handle must point to the very object built in
    // this scene, hence the comparison of addresses.
    EXPECT_EQ(all->Target.Get(), canvas.Children()[0].get());
    GameObject& firstHand = *player.Children()[0];
    GameObject& secondHand = *player.Children()[1];
    // Both children are called "Hand", so the path carries a zero-based index: "Player/Hand[0]" is
    // the first. The marker reference points at a child listed after the component that holds it,
    // so it can't be resolved until the children exist.
    EXPECT_EQ(all->Marker.Get(), firstHand.GetComponent<SceneTestMarker>());
    ASSERT_NE(all->Kind, nullptr);
    EXPECT_EQ(all->Kind->Label, "Candle");
    EXPECT_EQ(all->Kind->Sprite, "sprites/candle.svg");
    // The null in the file keeps its place as an empty handle. Dropping it would leave two links
    // and move "Player/Hand[1]" from position 2 to position 1.
    EXPECT_THAT(all->Links,
                ElementsAre(Handle<GameObject>(&canvas), Handle<GameObject>(), Handle<GameObject>(&secondHand)));
    EXPECT_FALSE(secondHand.ActiveSelf());
    EXPECT_EQ(player.GetComponent<SceneTestMarker>()->Id, 4);
}

TEST_F(SceneFileTest, FieldsAndMembersAtTheirDefaultsAreLeftOut) {
    Scene& scene = engine->NewScene("Defaults");
    GameObject& plain = scene.CreateObject("Plain");
    plain.AddComponent<SceneTestMarker>();
    // Count is the one field changed from its default, so "count" is the one field expected in the
    // output. The marker, with nothing changed, loses its whole "fields" member.
    plain.AddComponent<SceneTestAllKinds>().Count = 4;
    // A default plain transform is left out entirely, but a default rect transform is still
    // written as an empty object, because that member is what records the kind of transform.
    scene.CreateObject("Panel", nullptr, TransformKind::Rect);

    EXPECT_EQ(SaveSceneFile(scene), R"({
  "objects": [
    {
      "name": "Plain",
      "components": [
        {
          "type": "SceneTestMarker"
        },
        {
          "type": "SceneTestAllKinds",
          "fields": {
            "count": 4
          }
        }
      ]
    },
    {
      "name": "Panel",
      "rectTransform": {}
    }
  ]
}
)");
}

TEST_F(SceneFileTest, FloatsAreWrittenAsTheirShortestText) {
    Scene& scene = engine->NewScene("Floats");
    auto& all = scene.CreateObject("A").AddComponent<SceneTestAllKinds>();
    all.Size = {0.1f, 1e-7f};
    // 16777216 is 2 to the power 24 and must come out without an exponent or a fraction.
    // 3.4028235e38 is the largest finite float, written with the eight digits needed to read it
    // back exactly.
    all.Offset = {16777216.0f, -2.5f, 3.4028235e38f};
    std::string saved = SaveSceneFile(scene);

    EXPECT_THAT(saved, HasSubstr("0.1,"));
    // The comma or newline in these patterns marks the end of the number. Here 1e-07 is the last
    // element of its array, so a newline follows it, and extra digits after the shortest form
    // would break the match.
    EXPECT_THAT(saved, HasSubstr("1e-07\n"));
    EXPECT_THAT(saved, HasSubstr("16777216,"));
    EXPECT_THAT(saved, HasSubstr("3.4028235e+38\n"));
    // Rules out fixed six-digit formatting, which would turn 0.1 into 0.100000.
    EXPECT_THAT(saved, Not(HasSubstr("0.100000")));
}

TEST_F(SceneFileTest, NonFiniteFloatsAreWrittenByName) {
    Scene& scene = engine->NewScene("Limits");
    auto& all = scene.CreateObject("A").AddComponent<SceneTestAllKinds>();
    all.Speed = -std::numeric_limits<float>::infinity();
    // JSON has no number for NaN or infinity, so these values travel as strings. The tint covers
    // an array element, while Speed covers a field on its own.
    all.Tint = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 0, 1};
    std::string saved = SaveSceneFile(scene);
    EXPECT_THAT(saved, HasSubstr(R"("speed": "-Infinity")"));
    content.Write("scenes/Limits.json", saved);

    auto* loaded = Load("scenes/Limits.json").Roots()[0]->GetComponent<SceneTestAllKinds>();

    EXPECT_EQ(loaded->Speed, -std::numeric_limits<float>::infinity());
    // NaN compares unequal even to itself, so an equality check would fail on a correct value.
    EXPECT_TRUE(std::isnan(loaded->Tint.r));
    EXPECT_EQ(loaded->Tint.g, std::numeric_limits<float>::infinity());
}

TEST_F(SceneFileTest, SceneBuiltInCodeReloadsToAnEqualTree) {
    Scene& built = engine->NewScene("Built");
    GameObject& room = built.CreateObject("Room");
    room.GetTransform().SetLocalPosition({3, -4, 1});
    room.GetTransform().SetLocalRotation(-45.5f);
    GameObject& shelf = built.CreateObject("Shelf", &room);
    shelf.SetActive(false);
    shelf.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    auto& marker = shelf.AddComponent<SceneTestMarker>();
    marker.Id = 12;
    GameObject& hud = built.CreateObject("Hud", nullptr, TransformKind::Rect);
    // The static_cast relies on the object having been created with TransformKind::Rect on the
    // line above; with the default kind it would be undefined behaviour.
    auto& rect = static_cast<RectTransform&>(hud.GetTransform());
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0, 1});
    // Rotation is set through the rect transform to check that a field it shares with plain
    // transforms is saved inside "rectTransform" too.
    rect.SetLocalRotation(10);
    // Referring forwards from the first root to the last.
    auto& all = room.AddComponent<SceneTestAllKinds>();
    all.Flag = true;
    all.Speed = -0.3f;
    all.Title = "";
    all.Tint = {0.2f, 0.4f, 0.6f, 0.8f};
    all.Fade = AnimationCurve::EaseInOut(0, 1, 2, 3);
    all.Tone = Shade::Red;
    all.Steps = {0};
    all.Spots = {Spot{"a", {0.25f, 0}, 0}};
    // Three sorts of reference follow: to an object in another root, to a component on a child,
    // and a list holding a child and the owner itself. All have to be turned into paths on saving.
    all.Target = &hud;
    all.Marker = &marker;
    // Loaded through the database so that the asset has a path to save; the scene file stores that
    // path and not the asset's contents.
    all.Kind = AssetDatabase::Current().Load<SceneTestKind>("kinds/candle.json");
    all.Links = {&shelf, &room};
    content.Write("scenes/Built.json", SaveSceneFile(built));

    // The new scene is built while the built one is still in use: its fields serve as the expected
    // values in the comparisons at the end.
    Scene& loaded = Load("scenes/Built.json");

    ASSERT_EQ(loaded.Roots().size(), 2u);
    GameObject& room2 = *loaded.Roots()[0];
    ASSERT_EQ(room2.Children().size(), 1u);
    GameObject& shelf2 = *room2.Children()[0];
    GameObject& hud2 = *loaded.Roots()[1];
    EXPECT_EQ(room2.Name(), "Room");
    EXPECT_EQ(shelf2.Name(), "Shelf");
    EXPECT_EQ(hud2.Name(), "Hud");
    EXPECT_TRUE(room2.ActiveSelf());
    EXPECT_FALSE(shelf2.ActiveSelf());
    EXPECT_EQ(room2.GetTransform().LocalPosition(), Vector3(3, -4, 1));
    EXPECT_EQ(room2.GetTransform().LocalRotation(), -45.5f);
    EXPECT_EQ(shelf2.GetTransform().LocalScale(), Vector3(0.5f, 0.5f, 1));
    auto* rect2 = dynamic_cast<RectTransform*>(&hud2.GetTransform());
    ASSERT_NE(rect2, nullptr);
    EXPECT_EQ(rect2->AnchorMax(), Vector2(1, 1));
    EXPECT_EQ(rect2->Pivot(), Vector2(0, 1));
    EXPECT_EQ(rect2->LocalRotation(), 10);

    auto* all2 = room2.GetComponent<SceneTestAllKinds>();
    ASSERT_NE(all2, nullptr);
    EXPECT_EQ(shelf2.GetComponent<SceneTestMarker>()->Id, 12);
    // Compared with the loaded scene's own objects, so a reference that still pointed into the
    // built scene would fail even though the names agree.
    EXPECT_EQ(all2->Target.Get(), &hud2);
    EXPECT_EQ(all2->Marker.Get(), shelf2.GetComponent<SceneTestMarker>());
    EXPECT_THAT(all2->Links, ElementsAre(Handle<GameObject>(&shelf2), Handle<GameObject>(&room2)));
    EXPECT_EQ(all2->Kind, all.Kind);
    EXPECT_EQ(all2->Fade, all.Fade);
    // Every other field compares through its JSON: references as paths, which match
    // only if they resolved to the corresponding objects.
    EXPECT_EQ(FieldsToJson(*all2), FieldsToJson(all));
}

// One row of the table below. Name labels the trace output, Text is the scene file, Path is the
// full JSON path the error must give, and Reason is a piece of text that must occur somewhere in
// the error.
struct BadFile {
    const char* Name;
    std::string_view Text;
    const char* Path;
    const char* Reason;
};

TEST_F(SceneFileTest, BadFilesAreRefusedWithThePathAndTheReason) {
    // The label is a number where a string is wanted. The last case refers to this asset, so its
    // error holds two paths: the field in the scene file, then the field inside the asset.
    content.Write("kinds/bad.json", R"({"type": "SceneTestKind", "fields": {"label": 7}})");
    // Indexes in paths count from zero: "objects[1].components[1].type" is the second component of
    // the second object. Faults of the file as a whole use "(root)", and a missing member is
    // reported at the path it would have had. When adding a row, give the file a single fault, or
    // else pin the order as the "idd" and "aa" row does: "idd" comes first in the file though "aa"
    // sorts before it.
    const BadFile cases[] = {
        {"not an object", "[1, 2]", "(root)", "expected an object, found array"},
        {"no objects", "{}", "objects", "missing"},
        {"objects not a list", R"({"objects": {}})", "objects", "expected an array, found object"},
        {"unknown root member", R"({"objects": [], "version": 2})", "version", "unknown member"},
        {"unknown object member", R"({"objects": [{"name": "A", "colour": 1}]})", "objects[0].colour",
         "unknown member"},
        {"no name", R"({"objects": [{"active": true}]})", "objects[0].name", "missing"},
        {"both transforms", R"({"objects": [{"name": "A", "transform": {}, "rectTransform": {}}]})",
         "objects[0].rectTransform", "not both"},
        {"transform field", R"({"objects": [{"name": "A", "transform": {"rotation": "left"}}]})",
         "objects[0].transform.rotation", "expected a number, found string"},
        {"transform as a component", R"({"objects": [{"name": "A", "components": [{"type": "Transform"}]}]})",
         "objects[0].components[0].type", "transform goes in"},
        {"unknown component type",
         R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "SceneTestMarker"}, {"type": "Lamp"}]}]})",
         "objects[1].components[1].type", "unknown component type \"Lamp\""},
        {"unknown field",
         R"({"objects": [{"name": "A", "components": [{"type": "SceneTestMarker", "fields": {"id": 1, "idd": 2}}]}]})",
         "objects[0].components[0].fields.idd", "unknown field"},
        {"the first unknown field in the file's order",
         R"({"objects": [{"name": "A", "components": [{"type": "SceneTestMarker", "fields": {"idd": 1, "id": 2, "aa": 3}}]}]})",
         "objects[0].components[0].fields.idd", "unknown field"},
        {"unknown struct member",
         R"({"objects": [{"name": "A", "components": [{"type": "SceneTestAllKinds", "fields": {"main": {"lable": "x"}}}]}]})",
         "objects[0].components[0].fields.main.lable", "unknown field"},
        {"string for a float",
         R"({"objects": [{"name": "A", "components": [{"type": "SceneTestAllKinds", "fields": {"speed": "fast"}}]}]})",
         "objects[0].components[0].fields.speed", "expected a number, found string"},
        {"fraction for an integer",
         R"({"objects": [{"name": "A", "components": [{"type": "SceneTestAllKinds", "fields": {"count": 1.5}}]}]})",
         "objects[0].components[0].fields.count", "expected an integer"},
        {"integer out of range",
         R"({"objects": [{"name": "A", "components": [{"type": "SceneTestAllKinds", "fields": {"count": 3000000000}}]}]})",
         "objects[0].components[0].fields.count", "out of range"},
        {"three numbers for a Vector2",
         R"({"objects": [{"name": "A", "components": [{"type": "SceneTestAllKinds", "fields": {"size": [1, 2, 3]}}]}]})",
         "objects[0].components[0].fields.size", "expected an array of 2 numbers, found 3"},
        {"a vector's second number",
         R"({"objects": [{"name": "A", "components": [{"type": "SceneTestAllKinds", "fields": {"size": [1, "wide"]}}]}]})",
         "objects[0].components[0].fields.size[1]", "expected a number, found string"},
        {"a list's element",
         R"({"objects": [{"name": "A", "components": [{"type": "SceneTestAllKinds", "fields": {"steps": [1, 2, 0.5]}}]}]})",
         "objects[0].components[0].fields.steps[2]", "expected an integer"},
        {"a number in a list's record",
         R"({"objects": [{"name": "A", "components": [{"type": "SceneTestAllKinds", "fields": {"spots": [{}, {}, {"offset": [0, null]}]}}]}]})",
         "objects[0].components[0].fields.spots[2].offset[1]", "expected a number, found null"},
        {"bad curve",
         R"({"objects": [{"name": "A", "components": [{"type": "SceneTestAllKinds", "fields": {"fade": {"keys": [{"time": 1}]}}}]}]})",
         "objects[0].components[0].fields.fade", "keys[0].value: missing"},
        {"unknown enum name",
         R"({"objects": [{"name": "A", "components": [{"type": "SceneTestAllKinds", "fields": {"shade": "Purple"}}]}]})",
         "objects[0].components[0].fields.shade", "expected one of Red, Green, Blue, found \"Purple\""},
        {"deep in a child's list",
         R"({"objects": [{"name": "A", "children": [{"name": "B"}, {"name": "C", "components": [{"type": "SceneTestAllKinds", "fields": {"spots": [{}, {"weight": true}]}}]}]}]})",
         "objects[0].children[1].components[0].fields.spots[1].weight", "expected an integer, found boolean"},
        {"no object at the path",
         R"({"objects": [{"name": "A", "components": [{"type": "SceneTestAllKinds", "fields": {"target": {"object": "A/Nowhere"}}}]}]})",
         "objects[0].components[0].fields.target", "no object at \"A/Nowhere\""},
        {"no component of the type",
         R"({"objects": [{"name": "A", "components": [{"type": "SceneTestAllKinds", "fields": {"marker": {"object": "A", "component": "SceneTestMarker"}}}]}]})",
         "objects[0].components[0].fields.marker", "object \"A\" has no SceneTestMarker component"},
        {"component of the wrong type",
         R"({"objects": [{"name": "A", "components": [{"type": "SceneTestAllKinds", "fields": {"marker": {"object": "A", "component": "SceneTestAllKinds"}}}]}]})",
         "objects[0].components[0].fields.marker", "expected a reference to SceneTestMarker, found SceneTestAllKinds"},
        {"component where an object is wanted",
         R"({"objects": [{"name": "A", "components": [{"type": "SceneTestAllKinds", "fields": {"links": [null, {"object": "A", "component": "SceneTestAllKinds"}]}}]}]})",
         "objects[0].components[0].fields.links[1]", "expected a reference to GameObject, found SceneTestAllKinds"},
        {"reference of the wrong shape",
         R"({"objects": [{"name": "A", "components": [{"type": "SceneTestAllKinds", "fields": {"target": "A"}}]}]})",
         "objects[0].components[0].fields.target", "expected {\"object\": path}"},
        {"missing asset",
         R"({"objects": [{"name": "A", "components": [{"type": "SceneTestAllKinds", "fields": {"kind": "kinds/lamp.json"}}]}]})",
         "objects[0].components[0].fields.kind", "asset kinds/lamp.json: file not found"},
        {"bad asset",
         R"({"objects": [{"name": "A", "components": [{"type": "SceneTestAllKinds", "fields": {"kind": "kinds/bad.json"}}]}]})",
         "objects[0].components[0].fields.kind", "asset kinds/bad.json: fields.label: expected a string, found number"},
    };
    for (const BadFile& bad : cases) {
        // All rows run in one test, so the trace puts the row's name into a failure message.
        // EXPECT lets the remaining rows run after one fails.
        SCOPED_TRACE(bad.Name);
        std::string error = LoadError(bad.Text);
        // The ": " after the path pins its end. Without it, an expected
        // "objects[0].components[0].fields.size" would also accept an error at
        // "objects[0].components[0].fields.size[1]".
        EXPECT_THAT(error, StartsWith(std::string("scene scenes/Bad.json: ") + bad.Path + ": "));
        EXPECT_THAT(error, HasSubstr(bad.Reason));
    }
}

TEST_F(SceneFileTest, InvalidJsonNamesTheParserPosition) {
    // The second line is two spaces, the nine characters of "objects" with its quotes, a colon, a
    // space and the bracket at column 14. The stray comma is therefore at column 15, counting from
    // one.
    std::string error = LoadError("{\n  \"objects\": [,]\n}");
    EXPECT_THAT(error, StartsWith("scene scenes/Bad.json: invalid JSON: "));
    EXPECT_THAT(error, HasSubstr("line 2, column 15"));
}

TEST_F(SceneFileTest, MissingFileIsReportedWithoutThrowing) {
    // A missing file comes back in Error like a parse failure. An exception here would fail the
    // test, as nothing catches it.
    ParsedSceneFile parsed = ReadSceneFile(content.Path(), "scenes/Nowhere.json");
    EXPECT_EQ(parsed.Error, "scene scenes/Nowhere.json: file not found");
}

TEST_F(SceneFileTest, LoadSceneNowWithABadFileKeepsThePreviousScene) {
    content.Write("scenes/Good.json",
                  R"({"objects": [{"name": "Keeper", "components": [{"type": "SceneTestProbe"}]}]})");
    content.Write("scenes/Bad.json", R"({"objects": [{"name": "Intruder", "components": [{"type": "Lamp"}]}]})");
    // The reference is kept for the whole test, so that the address of the active scene can be
    // compared after each failed load.
    Scene& good = SceneLoader::Current().LoadSceneNow("scenes/Good.json");

    // The two paths fail in different ways: one file is valid JSON that names an unregistered
    // component type, the other does not exist. Both must end in the same exception type.
    for (const char* path : {"scenes/Bad.json", "scenes/Missing.json"}) {
        SCOPED_TRACE(path);
        EXPECT_THROW(SceneLoader::Current().LoadSceneNow(path), SceneFormatError);
        // Compares addresses, so a fresh scene with the same contents would not pass. The new
        // scene may take over only after its load has succeeded.
        EXPECT_EQ(&engine->ActiveScene(), &good);
        ASSERT_EQ(good.Roots().size(), 1u);
        EXPECT_EQ(good.Roots()[0]->Name(), "Keeper");
        auto* probe = good.Roots()[0]->GetComponent<SceneTestProbe>();
        ASSERT_NE(probe, nullptr);
        // Shows that the old scene's components were not torn down before the load failed.
        EXPECT_FALSE(probe->Lifecycle().destroyed);
    }
}

TEST_F(SceneFileTest, AsynchronousLoadCreatesEverythingBeforeAnythingStarts) {
    // Serves both as the input and as the expected output of SaveSceneFile below, so it has to
    // stay in the writer's exact layout.
    constexpr std::string_view text = R"({
  "objects": [
    {
      "name": "First",
      "components": [
        {
          "type": "SceneTestProbe"
        }
      ]
    },
    {
      "name": "Second",
      "children": [
        {
          "name": "Third",
          "components": [
            {
              "type": "SceneTestProbe"
            }
          ]
        }
      ]
    }
  ]
}
)";
    content.Write("scenes/Probe.json", text);
    // Steps is a static list shared by all probes, so entries left by an earlier test would spoil
    // the comparison at the end.
    SceneTestProbe::Steps().clear();

    auto operation = SceneLoader::Current().LoadSceneAsync("scenes/Probe.json");
    // The load moves on as frames are stepped. The limit of ten turns a load that never finishes
    // into a failed ASSERT instead of an endless loop.
    for (int frame = 0; frame < 10 && !operation->IsDone(); ++frame) Step();

    ASSERT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->Error(), "");
    Scene* scene = operation->LoadedScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(&engine->ActiveScene(), scene);
    EXPECT_NE(scene->FindByPath("Second/Third"), nullptr);
    EXPECT_EQ(SaveSceneFile(*scene), text);
    // One more frame, so that both probes have had their start by the time the list is checked.
    Step();
    // Both creations must come before either start, with objects in file order and a child after
    // its parent's earlier sibling. "Second" has no probe and so leaves no entry.
    EXPECT_THAT(SceneTestProbe::Steps(), ElementsAre("create First", "create Third", "start First", "start Third"));
}

TEST_F(SceneFileTest, AsynchronousLoadOfABadFileReportsAndKeepsTheOldScene) {
    content.Write(
        "scenes/Bad.json",
        R"({"objects": [{"name": "A", "components": [{"type": "SceneTestMarker", "fields": {"id": "one"}}]}]})");
    Scene& before = engine->NewScene("Before");
    // Activated explicitly, so that the check at the end has a known scene to find still active.
    engine->ActivateScene(before);
    LogCapture log;
    // The error is expected, so it is kept off the console while LogCapture still counts it.
    Log::SetConsoleEnabled(false);

    auto operation = SceneLoader::Current().LoadSceneAsync("scenes/Bad.json");
    for (int frame = 0; frame < 10 && !operation->IsDone(); ++frame) Step();
    // Turned back on before the first ASSERT, which would leave the function and skip anything
    // after it.
    Log::SetConsoleEnabled(true);

    ASSERT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->Error(),
              "scene scenes/Bad.json: objects[0].components[0].fields.id: expected an integer, found string");
    EXPECT_EQ(operation->LoadedScene(), nullptr);
    EXPECT_EQ(&engine->ActiveScene(), &before);
    // Exactly one: the failure must be logged, but not again on later frames or by a second layer.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(SceneFileTest, GatedLoadIsDoneOnlyOnceEveryGateLetsItThrough) {
    content.Write("scenes/Gated.json", R"({"objects": [{"name": "A"}]})");
    content.Write("scenes/Broken.json", R"({"objects": [{"name": 3}]})");
    bool open = false;
    std::vector<uint64_t> asked;
    // The gate is asked with the number of the frame in which the scene was built, and answers
    // whether the load may count as done. It captures locals by reference, so it has to be removed
    // before they go out of scope.
    int gate = SceneLoader::Current().AddLoadGate([&](uint64_t builtInFrame) {
        asked.push_back(builtInFrame);
        return open;
    });

    auto operation = SceneLoader::Current().LoadSceneAsync("scenes/Gated.json");
    for (int frame = 0; frame < 5; ++frame) Step();
    // With the gate closed the scene is already built and active; what the gate holds back is
    // IsDone.
    ASSERT_NE(operation->LoadedScene(), nullptr) << "the scene is built and running behind the gate";
    EXPECT_EQ(&engine->ActiveScene(), operation->LoadedScene());
    EXPECT_FALSE(operation->IsDone());
    ASSERT_FALSE(asked.empty());
    // Frames have passed since the scene was built, so the number given to the gate must lie
    // behind the current one.
    EXPECT_LT(asked.front(), Time::FrameCount());
    // The number stays that of the build frame on each call, so a gate can tell how many frames
    // the scene has been running.
    EXPECT_TRUE(std::all_of(asked.begin(), asked.end(), [&](uint64_t f) { return f == asked.front(); }));

    // A single step is enough once the gate opens, as it is asked again in that frame.
    open = true;
    Step();
    EXPECT_TRUE(operation->IsDone());

    // A file that cannot be loaded is done at once; there is no scene to wait for.
    open = false;
    LogCapture log;
    Log::SetConsoleEnabled(false);
    auto broken = SceneLoader::Current().LoadSceneAsync("scenes/Broken.json");
    Step();
    Log::SetConsoleEnabled(true);
    EXPECT_TRUE(broken->IsDone());
    EXPECT_NE(broken->Error(), "");
    SceneLoader::Current().RemoveLoadGate(gate);
}

TEST_F(SceneFileTest, LoadWaitsForTheScenesFilesToArriveAndKeepsTheOldSceneMeanwhile) {
    Scene& before = engine->NewScene("Before");
    engine->ActivateScene(before);
    bool arrived = false;
    std::vector<std::string> asked;
    // Until this callback returns true for a path, the load must neither read the file nor touch
    // the active scene. It captures locals by reference and is cleared at the end of the test.
    SceneLoader::Current().SetSceneArrival([&](const std::string& contentPath) {
        asked.push_back(contentPath);
        return arrived;
    });

    // The file is not there yet either: read before its arrival, the load would fail.
    auto operation = SceneLoader::Current().LoadSceneAsync("scenes/Later.json");
    for (int frame = 0; frame < 5; ++frame) Step();
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(operation->Error(), "");
    EXPECT_EQ(&engine->ActiveScene(), &before);
    // Asked at least once for each of the five frames, so an arrival is noticed without anyone
    // telling the loader.
    EXPECT_GE(asked.size(), 5u);
    EXPECT_TRUE(
        std::all_of(asked.begin(), asked.end(), [](const std::string& path) { return path == "scenes/Later.json"; }));

    // The file is written before the flag is set, because the loader may read it as soon as the
    // callback says it has arrived.
    content.Write("scenes/Later.json", R"({"objects": [{"name": "A"}]})");
    arrived = true;
    Step();
    ASSERT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->Error(), "");
    ASSERT_NE(operation->LoadedScene(), nullptr);
    EXPECT_NE(operation->LoadedScene()->FindByPath("A"), nullptr);
    SceneLoader::Current().SetSceneArrival({});
}

TEST_F(SceneFileTest, ReferenceToAnotherSceneIsLoggedAndWrittenAsNull) {
    Scene& other = engine->NewScene("Other");
    GameObject& elsewhere = other.CreateObject("Elsewhere");
    Scene& scene = engine->NewScene("Here");
    auto& all = scene.CreateObject("A").AddComponent<SceneTestAllKinds>();
    // A saved reference is a path within its own scene, so an object in another scene has no path
    // that could be written.
    all.Target = &elsewhere;
    LogCapture log;
    Log::SetConsoleEnabled(false);

    std::string saved = SaveSceneFile(scene);
    Log::SetConsoleEnabled(true);

    // The reference becomes null, which is the field's default, so the member is left out of the
    // text altogether.
    EXPECT_THAT(saved, Not(HasSubstr("target")));
    // ASSERT guards the access to the first entry below. The warning has to name both the field
    // and the object it pointed to, since the saved file shows no trace of either.
    ASSERT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_THAT(log.Entries()[0].Text, HasSubstr("target"));
    EXPECT_THAT(log.Entries()[0].Text, HasSubstr("'Elsewhere'"));
}

} // namespace
} // namespace hog::test
