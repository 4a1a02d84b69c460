/*
 * Sends JSON command lines through the fixture's Run and checks the find and inspect answers, one
 * per command in the order sent. SetUp builds a small scene where two siblings share a name and
 * one branch is inactive; the expected paths, order, positions and flags follow from that tree.
 * Tests that add components, change values, set the camera hook or load another scene do so before
 * Run, so that the answers reflect it.
 */
#include "ControlFixture.h"

#include "platform/core/Transform.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/StateVisitor.h"

namespace hog::test {
namespace {

using nlohmann::json;

// Label is visited as a field and Taps as state, so inspect must report them under separate
// "fields" and "state" keys.
class Marker : public Component {
    HOG_COMPONENT(Marker)
public:
    std::string Label;
    int Taps = 0;

    void VisitFields(FieldVisitor& visitor) override { visitor.Field("label", Label); }
    void VisitState(StateVisitor& visitor) const override { visitor.State("taps", Taps); }
};

// Root
//   Item          (at 1, 2.1)
//   Item          (at 3, 4, 5)  Marker "second"
//   Hidden        inactive      Marker "hidden"
//     Inner                     Marker "inner"
class ControlObjectTest : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        GameObject& root = scene->CreateObject("Root");
        scene->CreateObject("Item", &root).GetTransform().SetLocalPosition({1, 2.1f, 0});
        GameObject& second = scene->CreateObject("Item", &root);
        second.GetTransform().SetLocalPosition({3, 4, 5});
        second.AddComponent<Marker>().Label = "second";
        GameObject& hidden = scene->CreateObject("Hidden", &root);
        hidden.AddComponent<Marker>().Label = "hidden";
        scene->CreateObject("Inner", &hidden).AddComponent<Marker>().Label = "inner";
        // Only Hidden is switched off. Inner's own flag is left alone, so its inactive answer has
        // to come from its parent.
        hidden.SetActive(false);
        engine->ActivateScene(*scene);
    }

    // at() throws when a key is missing, so an error answer without "objects" fails the test
    // instead of passing for an empty list.
    static std::vector<std::string> Paths(const json& answer) {
        std::vector<std::string> paths;
        for (auto& object : answer.at("objects")) paths.push_back(object.at("path"));
        return paths;
    }
};

TEST_F(ControlObjectTest, FindByComponentListsInactiveObjectsInSceneOrder) {
    auto answers = Run(R"({"cmd":"find","component":"Marker"})");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]["ok"], true);
    // An index, counted from 0, appears only where siblings share a name: Item[1] is the second
    // Item, while Root and Hidden have none.
    EXPECT_EQ(Paths(answers[0]), (std::vector<std::string>{"Root/Item[1]", "Root/Hidden", "Root/Hidden/Inner"}));
    const json& first = answers[0]["objects"][0];
    EXPECT_EQ(first,
              json::parse(R"({"path":"Root/Item[1]","name":"Item","active":true,"world":[3,4,5],"screen":null})"));
    EXPECT_EQ(answers[0]["objects"][1]["active"], false);
    // Active in its hierarchy: the child of an inactive object is not.
    EXPECT_EQ(answers[0]["objects"][2]["active"], false);
}

TEST_F(ControlObjectTest, FindByComponentListsAnObjectOnceAndMatchesNoPrefix) {
    // Item[1] now holds two Markers, yet the answer must still list three objects, not four.
    scene->FindByPath("Root/Item[1]")->AddComponent<Marker>();
    auto answers = Run(R"({"cmd":"find","component":"Marker"}
{"cmd":"find","component":"Mark"}
{"cmd":"find","component":"Transform"}
)");
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(Paths(answers[0]).size(), 3u);
    // A name that matches nothing is no error: ok stays true and the list is empty.
    EXPECT_EQ(answers[1], json::parse(R"({"ok":true,"objects":[]})"));
    // Each object has a Transform, so this is the whole tree: a parent before its children,
    // siblings in creation order, inactive ones included.
    EXPECT_EQ(Paths(answers[2]),
              (std::vector<std::string>{"Root", "Root/Item[0]", "Root/Item[1]", "Root/Hidden", "Root/Hidden/Inner"}));
}

TEST_F(ControlObjectTest, FindByPathTellsSiblingsApart) {
    auto answers = Run(R"({"cmd":"find","path":"Root/Item[0]"}
{"cmd":"find","path":"Root/Item[1]"}
{"cmd":"find","path":"Root/Hidden/Inner"}
)");
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(Paths(answers[0]), std::vector<std::string>{"Root/Item[0]"});
    // 2.1f widened to double is about 2.0999999, which is not equal to the parsed 2.1. The answer
    // must therefore carry the short decimal form of the float.
    EXPECT_EQ(answers[0]["objects"][0]["world"], json::parse("[1,2.1,0]"));
    EXPECT_EQ(Paths(answers[1]), std::vector<std::string>{"Root/Item[1]"});
    EXPECT_EQ(answers[1]["objects"][0]["world"], json::parse("[3,4,5]"));
    EXPECT_EQ(Paths(answers[2]), std::vector<std::string>{"Root/Hidden/Inner"});
}

TEST_F(ControlObjectTest, ScreenPositionComesFromTheCameraHook) {
    control->WorldToScreen = [](Vector3 world) -> std::optional<Vector2> {
        if (world.z != 0) return std::nullopt;
        return Vector2(world.x * 10, world.y + 0.5f);
    };
    auto answers = Run(R"({"cmd":"find","component":"Transform"})");
    ASSERT_EQ(answers.size(), 1u);
    // Object 0 is Root, so 1 is Item[0] at (1, 2.1, 0): x is 1 * 10 = 10 and y is 2.1 + 0.5 = 2.6.
    // Item[1] has z = 5, for which the hook returns nullopt.
    EXPECT_EQ(answers[0]["objects"][1]["screen"], json::parse("[10,2.6]"));
    // Not on the screen: the hook answers nothing.
    EXPECT_TRUE(answers[0]["objects"][2]["screen"].is_null());
}

TEST_F(ControlObjectTest, InspectTakesThePathsFindAnswersTransformFirst) {
    scene->FindByPath("Root/Item[1]")->GetComponent<Marker>()->Taps = 7;
    auto answers = Run(R"({"cmd":"find","component":"Marker"}
{"cmd":"inspect","path":"Root/Item[1]"}
{"cmd":"inspect","path":"Root/Hidden"}
{"cmd":"inspect","path":"Root/Hidden/Inner"}
{"cmd":"inspect","path":"Root/Item[0]"}
)");
    ASSERT_EQ(answers.size(), 5u);
    EXPECT_EQ(Paths(answers[0]), (std::vector<std::string>{"Root/Item[1]", "Root/Hidden", "Root/Hidden/Inner"}));
    const char* labels[] = {"second", "hidden", "inner"};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Answer 0 belongs to the find, so labels[i] pairs with inspect answer i + 1. The fifth
        // answer, for the Item without a Marker, is checked after the loop.
        const json& answer = answers[i + 1];
        EXPECT_EQ(answer["ok"], true);
        const json& components = answer["components"];
        // The size is asserted because indexing a const json array past its end is undefined.
        ASSERT_EQ(components.size(), 2u);
        EXPECT_EQ(components[0]["type"], "Transform");
        EXPECT_TRUE(components[0]["fields"].contains("position"));
        EXPECT_EQ(components[1]["type"], "Marker");
        // Comparing the whole object also shows that taps does not leak into the fields.
        EXPECT_EQ(components[1]["fields"], json({{"label", labels[i]}}));
    }
    EXPECT_EQ(answers[1]["components"][0]["fields"]["position"], json::parse("[3,4,5]"));
    EXPECT_EQ(answers[1]["components"][1]["state"], json({{"taps", 7}}));
    EXPECT_EQ(answers[2]["components"][1]["state"], json({{"taps", 0}}));
    ASSERT_EQ(answers[4]["components"].size(), 1u);
    EXPECT_EQ(answers[4]["components"][0]["fields"]["position"], json::parse("[1,2.1,0]"));
}

TEST_F(ControlObjectTest, LaterScenesAreSearchedInLoadOrder) {
    Scene& other = engine->NewScene("Other");
    GameObject& otherRoot = other.CreateObject("Root");
    otherRoot.AddComponent<Marker>().Label = "other";
    other.CreateObject("Only", &otherRoot);
    // Activated after the scene from SetUp, so Other comes second in the search order.
    engine->ActivateScene(other);
    auto answers = Run(R"({"cmd":"find","path":"Root"}
{"cmd":"find","component":"Marker"}
{"cmd":"inspect","path":"Root/Only"}
{"cmd":"inspect","path":"Root"}
)");
    ASSERT_EQ(answers.size(), 4u);
    // Both scenes have a Root: each is listed, the first scene's first.
    ASSERT_EQ(answers[0]["objects"].size(), 2u);
    EXPECT_EQ(answers[0]["objects"][0]["path"], "Root");
    // The last "Root" is the one in Other; the first scene's Root has no Marker.
    EXPECT_EQ(Paths(answers[1]),
              (std::vector<std::string>{"Root/Item[1]", "Root/Hidden", "Root/Hidden/Inner", "Root"}));
    // Only Other has this path, so the search must go on past the first scene even though that has
    // a Root too.
    EXPECT_EQ(answers[2]["ok"], true);
    // The first scene's Root has only its transform.
    EXPECT_EQ(answers[3]["components"].size(), 1u);
}

} // namespace
} // namespace hog::test
