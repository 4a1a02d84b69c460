/*
 * Checks the JSON made from a live component: all its fields in order, how references are written,
 * and the smaller set the component names as its state. Objects are built in code and no scene
 * file is read.
 */
#include "platform/core/Scene.h"
#include "platform/scene/FieldJson.h"
#include "platform/scene/SceneTestTypes.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>

namespace hog::test {
namespace {

using nlohmann::ordered_json;

class FieldJsonTest : public EngineFixture {};

TEST_F(FieldJsonTest, EveryFieldIsListedInVisitingOrderWithDefaults) {
    Scene& scene = engine->NewScene("Inspect");
    auto& all = scene.CreateObject("A").AddComponent<SceneTestAllKinds>();
    // Differs from the default of 3, so the output must come from the component's current value.
    all.Count = 4;

    ordered_json fields = FieldsToJson(all);

    std::vector<std::string> names;
    // The order can be checked because ordered_json keeps insertion order, where plain json sorts
    // its keys.
    for (auto& [name, value] : fields.items()) names.push_back(name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"flag", "count", "speed", "title", "size", "offset", "tint", "fade", "shade",
                                        "steps", "spots", "main", "target", "marker", "kind", "links"}));
    EXPECT_EQ(fields["count"], 4);
    EXPECT_EQ(fields["speed"], 1.5);
    EXPECT_EQ(fields["title"], "untitled");
    EXPECT_EQ(fields["shade"], "Green");
    EXPECT_EQ(fields["main"], ordered_json::parse(R"({"label": "", "offset": [0, 0], "weight": 1})"));
    // Indexing a missing key would add a null, so it is the name list above that proves these
    // fields were written.
    EXPECT_TRUE(fields["target"].is_null());
    EXPECT_TRUE(fields["kind"].is_null());
}

TEST_F(FieldJsonTest, ReferencesNameTheirSceneWhenItIsAnotherOne) {
    Scene& kept = engine->KeptScene();
    GameObject& music = kept.CreateObject("Music");
    Scene& scene = engine->NewScene("Level");
    GameObject& a = scene.CreateObject("A");
    GameObject& b = scene.CreateObject("B", &a);
    auto& all = a.AddComponent<SceneTestAllKinds>();
    // Target lies in another scene and needs the scene's name beside its path. Links stays in the
    // component's own scene, where the path from the root, "A/B", is enough.
    all.Target = &music;
    all.Links = {&b};

    ordered_json fields = FieldsToJson(all);

    EXPECT_EQ(fields["target"], ordered_json::parse(R"({"object": "Music", "scene": "KeptAcrossLoads"})"));
    EXPECT_EQ(fields["links"], ordered_json::parse(R"([{"object": "A/B"}])"));
}

TEST_F(FieldJsonTest, StateIsWhatTheComponentNames) {
    Scene& scene = engine->NewScene("Inspect");
    auto& all = scene.CreateObject("A").AddComponent<SceneTestAllKinds>();
    all.Size = {2, 0.5f};

    // Count keeps its default of 3 here and size is the value just set; the other fields do not
    // appear.
    EXPECT_EQ(StateToJson(all), ordered_json::parse(R"({"count": 3, "size": [2, 0.5]})"));
}

} // namespace
} // namespace hog::test
