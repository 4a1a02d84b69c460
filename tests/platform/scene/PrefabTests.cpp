/*
 * Loads prefab files through the asset database and checks the object trees instantiated from
 * them. A file passes two stages: loading checks the JSON, the root and the number of objects,
 * while bad field values come out at instantiation. The tests follow an instance through its scene
 * or parent, its placement and the creation of its components, which SceneTestProbe::Steps logs.
 * That log is shared, so the set-up empties it before every test.
 */
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/internal/ComponentLifecycle.h"
#include "platform/scene/AssetDatabase.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/SceneTestTypes.h"
#include "testing/EngineFixture.h"
#include "testing/ExpectNear.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace hog::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// References are paths from the prefab's own root. They point at a child, at a component of that
// child and back at the root, so that all three forms have to be resolved inside an instance.
constexpr std::string_view ChestPrefab = R"({"objects": [{
  "name": "Chest",
  "components": [
    {"type": "SceneTestAllKinds", "fields": {
      "count": 9,
      "target": {"object": "Chest/Lid"},
      "marker": {"object": "Chest/Lid", "component": "SceneTestMarker"},
      "links": [{"object": "Chest"}]}},
    {"type": "SceneTestProbe"}],
  "children": [{"name": "Lid", "transform": {"position": [0, 1, 0]},
                "components": [{"type": "SceneTestMarker", "fields": {"id": 2}}]}]
}]})";

class PrefabTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        content.Write("prefabs/Chest.json", ChestPrefab);
        room = &engine->NewScene("Room");
        engine->ActivateScene(*room);
        SceneTestProbe::Steps().clear();
    }

    // The file is loaded on request, after the set-up has written it.
    std::shared_ptr<Prefab> Chest() { return AssetDatabase::Current().Load<Prefab>("prefabs/Chest.json"); }

    Scene* room = nullptr;
};

TEST_F(PrefabTest, EachInstanceIsAnIndependentCopyWithItsOwnReferences) {
    auto prefab = Chest();
    GameObject& first = Instantiate(*prefab);
    GameObject& second = Instantiate(*prefab);

    ASSERT_EQ(room->Roots().size(), 2u);
    EXPECT_EQ(room->Roots()[0].get(), &first);
    EXPECT_EQ(room->Roots()[1].get(), &second);
    // Both copies are named Chest in one scene, so the path "Chest/Lid" fits either lid. Every
    // copy must still refer to its own.
    for (GameObject* copy : {&first, &second}) {
        auto* all = copy->GetComponent<SceneTestAllKinds>();
        ASSERT_NE(all, nullptr);
        GameObject* lid = copy->Children()[0].get();
        EXPECT_EQ(all->Target.Get(), lid);
        EXPECT_EQ(all->Marker.Get(), lid->GetComponent<SceneTestMarker>());
        EXPECT_THAT(all->Links, ElementsAre(Handle<GameObject>(copy)));
        EXPECT_EQ(lid->GetTransform().LocalPosition(), Vector3(0, 1, 0));
    }
    first.GetComponent<SceneTestAllKinds>()->Count = 1;
    EXPECT_EQ(second.GetComponent<SceneTestAllKinds>()->Count, 9);
    // Removing the first instance shows that the second does not depend on its objects.
    engine->DestroyImmediate(first);
    EXPECT_EQ(second.GetComponent<SceneTestAllKinds>()->Target.Get(), second.Children()[0].get());
}

TEST_F(PrefabTest, InstanceInAnActivatedSceneIsCreatedAtOnceAndStartsNextFrame) {
    // The temporary shared pointer keeps the prefab alive until the end of the statement, that is,
    // for the whole call.
    Instantiate(*Chest());
    EXPECT_THAT(SceneTestProbe::Steps(), ElementsAre("create Chest"));
    Step();
    EXPECT_THAT(SceneTestProbe::Steps(), ElementsAre("create Chest", "start Chest"));
}

TEST_F(PrefabTest, InstantiateIntoWithoutActivationLeavesCreationToTheCaller) {
    // The tree is built in the scene with its components in place, but their creation waits until
    // CreatePending is called on it. Code between the two calls sees components that are not yet
    // created.
    GameObject& copy = Chest()->InstantiateInto(*room, nullptr, ActivateNow::No);
    EXPECT_THAT(SceneTestProbe::Steps(), IsEmpty());
    EXPECT_FALSE(copy.GetComponent<SceneTestProbe>()->Lifecycle().created);

    ComponentLifecycle::Of(*engine).CreatePending(copy);
    EXPECT_THAT(SceneTestProbe::Steps(), ElementsAre("create Chest"));
}

TEST_F(PrefabTest, PositionAndRotationAreWorldValuesUnderTheParent) {
    GameObject& shelf = room->CreateObject("Shelf");
    shelf.GetTransform().SetLocalPosition({10, 0, 0});
    shelf.GetTransform().SetLocalRotation(90);
    // Moved, turned and scaled, so taking the given values as local ones would put the copy
    // somewhere else.
    shelf.GetTransform().SetLocalScale({2, 2, 1});

    // The wanted rotation is 30 in the world, which is -60 relative to a shelf turned by 90.
    GameObject& copy = Instantiate(*Chest(), Vector3(4, 5, 0), 30, &shelf.GetTransform());

    EXPECT_EQ(copy.Parent(), &shelf);
    ExpectNear(copy.GetTransform().Position(), {4, 5, 0});
    EXPECT_NEAR(copy.GetTransform().Rotation(), 30, 1e-3f);
    // Placement applies to the root; the lid keeps the local position from the file.
    EXPECT_EQ(copy.Children()[0]->GetTransform().LocalPosition(), Vector3(0, 1, 0));
}

TEST_F(PrefabTest, WithoutAParentTheCopyJoinsTheActiveScene) {
    // The room stays activated as well, so the copy has to go to the scene activated last.
    Scene& later = engine->NewScene("Later");
    engine->ActivateScene(later);

    GameObject& copy = Instantiate(*Chest());

    EXPECT_EQ(&copy.GetScene(), &later);
    EXPECT_EQ(later.Roots().size(), 1u);
    EXPECT_THAT(room->Roots(), IsEmpty());
}

TEST_F(PrefabTest, UnderAnInactiveParentTheCopyIsNotCreated) {
    GameObject& closet = room->CreateObject("Closet");
    closet.SetActive(false);

    // Joining an inactive parent puts off creation, although the scene is activated and the copy
    // itself is not switched off.
    GameObject& copy = Instantiate(*Chest(), &closet.GetTransform());

    EXPECT_FALSE(copy.ActiveInHierarchy());
    EXPECT_THAT(SceneTestProbe::Steps(), IsEmpty());
    // Activating the parent creates the waiting components within the call, without a frame step.
    closet.SetActive(true);
    EXPECT_THAT(SceneTestProbe::Steps(), ElementsAre("create Chest"));
}

TEST_F(PrefabTest, BadPrefabFilesAreRefusedOnLoad) {
    struct Case {
        const char* Path;
        const char* Text;
        const char* Error;
    };
    // A null text means that no file is written. A prefab needs exactly one root object, so both
    // none and two are refused, with the count in the message.
    const Case cases[] = {
        {"prefabs/Missing.json", nullptr, "asset prefabs/Missing.json: file not found"},
        {"prefabs/Invalid.json", "{\"objects\": [", "asset prefabs/Invalid.json: invalid JSON: "},
        {"prefabs/Array.json", "[]", "asset prefabs/Array.json: (root): expected an object, found array"},
        {"prefabs/Empty.json", R"({"objects": []})",
         "asset prefabs/Empty.json: objects: a prefab holds exactly one object, found 0"},
        {"prefabs/Two.json", R"({"objects": [{"name": "A"}, {"name": "B"}]})",
         "asset prefabs/Two.json: objects: a prefab holds exactly one object, found 2"},
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.Path);
        if (bad.Text) content.Write(bad.Path, bad.Text);
        try {
            AssetDatabase::Current().Load<Prefab>(bad.Path);
            ADD_FAILURE() << "loaded";
        } catch (const AssetError& e) {
            // The prefix is enough, since the invalid JSON case continues with the parser's
            // detail.
            EXPECT_THAT(e.what(), StartsWith(bad.Error));
        }
    }
}

TEST_F(PrefabTest, PrefabWithABadFieldLeavesNothingBehind) {
    // The root and its probe are valid and the fault sits in the child, where "id" is text and not
    // a number. This tests whether the sound part is left behind.
    content.Write("prefabs/Broken.json", R"({"objects": [{"name": "Broken", "components": [{"type": "SceneTestProbe"}],
        "children": [{"name": "Part", "components": [{"type": "SceneTestMarker", "fields": {"id": "x"}}]}]}]})");
    // Outside the try block because this load has to succeed: field values are not checked until
    // the prefab is instantiated.
    auto prefab = AssetDatabase::Current().Load<Prefab>("prefabs/Broken.json");

    try {
        Instantiate(*prefab);
        ADD_FAILURE() << "instantiated";
    } catch (const SceneFormatError& e) {
        // The message gives the prefab's path and then the way down to the field: first object,
        // first child, first component.
        EXPECT_STREQ(e.what(), "prefab prefabs/Broken.json: objects[0].children[0].components[0].fields.id: expected "
                               "an integer, found string");
    }
    EXPECT_THAT(room->Roots(), IsEmpty());
    // The probe on the root logged nothing, so the failure came before any component was created.
    EXPECT_THAT(SceneTestProbe::Steps(), IsEmpty());
}

} // namespace
} // namespace hog::test
