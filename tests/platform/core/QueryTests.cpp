/*
 * Builds one small tree of tagged objects and runs component queries over it downwards, upwards
 * and across the scene, then tests object paths and handles. Query results are turned into lists
 * of tags, so one comparison checks both which components were found and their order. The fixture
 * builds the tree anew for each test, which lets a test add or destroy objects freely.
 */
#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

class Marker : public Component {
    HOG_COMPONENT(Marker)
public:
    std::string Tag;
};

// Derives from Marker so that a query for Marker must find it too, while a query for SpecialMarker
// finds only "d".
class SpecialMarker : public Marker {
    HOG_COMPONENT(SpecialMarker)
};

std::vector<std::string> Tags(const std::vector<Marker*>& markers) {
    std::vector<std::string> tags;
    for (auto* m : markers) tags.push_back(m->Tag);
    return tags;
}

class Queries : public test::EngineFixture {
protected:
    // Root(a) → [Left(b) → [Deep(c)], Off(d, inactive) → [UnderOff(e)]], Other(f)
    void SetUp() override {
        EngineFixture::SetUp();
        scene = &engine->NewScene("Test");
        root = &scene->CreateObject("Root");
        Mark(*root, "a");
        GameObject& left = scene->CreateObject("Left", root);
        Mark(left, "b");
        deep = &scene->CreateObject("Deep", &left);
        Mark(*deep, "c");
        GameObject& off = scene->CreateObject("Off", root);
        off.AddComponent<SpecialMarker>().Tag = "d";
        // Only Off is switched off by hand. UnderOff stays as created, so "e" drops out of the
        // default queries through its parent's state alone.
        off.SetActive(false);
        underOff = &scene->CreateObject("UnderOff", &off);
        Mark(*underOff, "e");
        Mark(scene->CreateObject("Other"), "f");
        engine->ActivateScene(*scene);
    }
    void Mark(GameObject& o, std::string tag) { o.AddComponent<Marker>().Tag = std::move(tag); }

    Scene* scene = nullptr;
    GameObject* root = nullptr;
    GameObject* deep = nullptr;
    GameObject* underOff = nullptr;
};

TEST_F(Queries, ChildrenDepthFirstWithAndWithoutInactive) {
    EXPECT_EQ(Tags(root->GetComponentsInChildren<Marker>()), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Tags(root->GetComponentsInChildren<Marker>(IncludeInactive::Yes)),
              (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

TEST_F(Queries, SceneWideInSceneOrder) {
    EXPECT_EQ(Tags(engine->FindObjectsOfType<Marker>()), (std::vector<std::string>{"a", "b", "c", "f"}));
    EXPECT_EQ(Tags(engine->FindObjectsOfType<Marker>(IncludeInactive::Yes)),
              (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
    auto special = engine->FindObjectsOfType<SpecialMarker>(IncludeInactive::Yes);
    ASSERT_EQ(special.size(), 1u);
    EXPECT_EQ(special[0]->Tag, "d");
}

TEST_F(Queries, ParentsUpToTheRoot) {
    // Deep's own "c" is found before Left's "b", so the search starts at the object itself and not
    // at its parent.
    EXPECT_EQ(deep->GetComponentInParent<Marker>()->Tag, "c");
    EXPECT_EQ(deep->GetComponentInParent<SpecialMarker>(), nullptr);
    EXPECT_EQ(underOff->GetComponentInParent<SpecialMarker>(), nullptr) << "inactive parents are skipped";
    EXPECT_EQ(underOff->GetComponentInParent<SpecialMarker>(IncludeInactive::Yes)->Tag, "d");
}

TEST_F(Queries, PathsNameSiblingsThatShareANameByIndex) {
    GameObject& first = scene->CreateObject("Item", root);
    GameObject& second = scene->CreateObject("Item", root);
    EXPECT_EQ(scene->PathOf(first), "Root/Item[0]");
    EXPECT_EQ(scene->PathOf(second), "Root/Item[1]");
    EXPECT_EQ(scene->FindByPath("Root/Item[1]"), &second);
    // A name without an index resolves to the first sibling of that name, although PathOf spelled
    // the same object as Item[0].
    EXPECT_EQ(scene->FindByPath("Root/Item"), &first);
    EXPECT_EQ(scene->PathOf(*deep), "Root/Left/Deep");
    EXPECT_EQ(scene->FindByPath("Root/Left/Deep"), deep);
    EXPECT_EQ(scene->FindByPath("Root/Nothing"), nullptr);
}

TEST_F(Queries, HandlesReadEmptyOnceTheTargetIsGone) {
    Handle<Marker> marker(deep->GetComponent<Marker>());
    Handle<GameObject> object(deep);
    EXPECT_EQ(marker->Tag, "c");
    DestroyImmediate(*deep);
    // Both handles were made before the object was destroyed, and the one to the component must
    // empty along with the one to its object.
    EXPECT_FALSE(marker);
    EXPECT_FALSE(object);
    EXPECT_EQ(marker.Get(), nullptr);
}

} // namespace
} // namespace hog
