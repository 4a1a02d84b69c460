/*
 * Copies a small object tree with Instantiate and checks what the copy shares with the original
 * and what it gets for itself. References to objects inside the tree must move to the copied
 * counterparts, while those to outside objects and to assets stay as they are. Further tests cover
 * the scene and parent the copy joins, its placement, when its components are created, and a
 * refusal that leaves no trace. SceneTestProbe::Steps is a log shared by all probes, so the set-up
 * empties it last.
 */
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/scene/AssetDatabase.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/SceneTestTypes.h"
#include "testing/EngineFixture.h"
#include "testing/ExpectNear.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace hog::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A rig whose fields point inside it (its arm, itself) and outside it (the world).
class InstantiateTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        content.Write("kinds/candle.json", R"({"type": "SceneTestKind", "fields": {"label": "Candle"}})");
        workshop = &engine->NewScene("Workshop");
        engine->ActivateScene(*workshop);
        // Activated after the workshop, so that a copy landing in the workshop follows its
        // original and not the latest activated scene.
        elsewhere = &engine->NewScene("Elsewhere");
        engine->ActivateScene(*elsewhere);

        world = &workshop->CreateObject("World");
        rig = &workshop->CreateObject("Rig");
        rig->GetTransform().SetLocalPosition({2, 3, 0});
        arm = &workshop->CreateObject("Arm", rig);
        arm->GetTransform().SetLocalPosition({1, 0, 0});
        arm->AddComponent<SceneTestMarker>().Id = 5;
        arm->AddComponent<SceneTestProbe>();
        // Second child of the rig, after the arm; the tests find the copies by these indexes.
        workshop->CreateObject("Hidden", rig).SetActive(false);

        all = &rig->AddComponent<SceneTestAllKinds>();
        all->Count = 8;
        all->Title = "rig";
        all->Fade = AnimationCurve::Linear(0, 0, 1, 4);
        all->Spots = {Spot{"hook", {0.5f, 0}, 3}};
        all->Tone = Shade::Red;
        all->Target = arm;
        all->Marker = arm->GetComponent<SceneTestMarker>();
        // One link leads out of the rig and one back to its root, so a single list holds both a
        // kept and a remapped reference.
        all->Links = {world, rig};
        all->Kind = AssetDatabase::Current().Load<SceneTestKind>("kinds/candle.json");
        // A disabled component on the root, to show that the enabled flag is copied too.
        rig->AddComponent<SceneTestMarker>().SetEnabled(false);
        // The arm's probe was added in an activated scene; clearing leaves the log to what the
        // copy does.
        SceneTestProbe::Steps().clear();
    }

    Scene* workshop = nullptr;
    Scene* elsewhere = nullptr;
    GameObject* world = nullptr;
    GameObject* rig = nullptr;
    GameObject* arm = nullptr;
    SceneTestAllKinds* all = nullptr;
};

TEST_F(InstantiateTest, ReferencesInsideTheCopyAreRemappedAndOthersKept) {
    GameObject& copy = Instantiate(*rig);

    EXPECT_EQ(&copy.GetScene(), workshop) << "a live object's copy joins the original's scene";
    EXPECT_EQ(workshop->Roots().back().get(), &copy);
    auto* copied = copy.GetComponent<SceneTestAllKinds>();
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied, all);
    // Fatal, because the children are indexed next.
    ASSERT_EQ(copy.Children().size(), 2u);
    GameObject& copiedArm = *copy.Children()[0];
    EXPECT_EQ(copied->Target.Get(), &copiedArm);
    EXPECT_EQ(copied->Marker.Get(), copiedArm.GetComponent<SceneTestMarker>());
    // The world is outside the copied tree and stays the same object, while the link to the rig
    // now leads to the copy.
    EXPECT_THAT(copied->Links, ElementsAre(Handle<GameObject>(world), Handle<GameObject>(&copy)));
    // Assets are shared, so the pointer is the same and not merely an equal value.
    EXPECT_EQ(copied->Kind.get(), all->Kind.get());
    EXPECT_EQ(all->Target.Get(), arm) << "the original is untouched";
}

TEST_F(InstantiateTest, CopyCarriesValuesFlagsAndTransforms) {
    GameObject& copy = Instantiate(*rig);

    auto* copied = copy.GetComponent<SceneTestAllKinds>();
    EXPECT_EQ(copied->Count, 8);
    EXPECT_EQ(copied->Title, "rig");
    EXPECT_EQ(copied->Fade, all->Fade);
    EXPECT_EQ(copied->Spots, all->Spots);
    EXPECT_EQ(copied->Tone, Shade::Red);
    EXPECT_EQ(copy.GetTransform().LocalPosition(), Vector3(2, 3, 0));
    GameObject& copiedArm = *copy.Children()[0];
    EXPECT_EQ(copiedArm.GetTransform().LocalPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(copiedArm.GetComponent<SceneTestMarker>()->Id, 5);
    // The copied flag is the object's own, which is off although its parent is active.
    EXPECT_FALSE(copy.Children()[1]->ActiveSelf());
    auto markers = copy.GetComponents<SceneTestMarker>();
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_FALSE(markers[0]->Enabled());
}

TEST_F(InstantiateTest, CopyIsCreatedAtOnce) {
    GameObject& copy = Instantiate(*rig);

    // No frame was stepped: creation happens inside the call, and there is no start entry yet.
    EXPECT_THAT(SceneTestProbe::Steps(), ElementsAre("create Arm"));
    EXPECT_TRUE(copy.GetComponent<SceneTestAllKinds>()->Lifecycle().created);
}

TEST_F(InstantiateTest, UnderAParentTheCopyKeepsItsLocalPlacement) {
    GameObject& holder = elsewhere->CreateObject("Holder");
    holder.GetTransform().SetLocalPosition({100, 0, 0});

    // Without a position the local one is kept: (2, 3, 0) under a parent at (100, 0, 0). The
    // parent's scene also takes precedence over the original's.
    GameObject& copy = Instantiate(*rig, &holder.GetTransform());

    EXPECT_EQ(copy.Parent(), &holder);
    EXPECT_EQ(&copy.GetScene(), elsewhere);
    EXPECT_EQ(copy.GetTransform().LocalPosition(), Vector3(2, 3, 0));
    // The kept link now crosses scenes, from the copy in one to the world object in the other.
    EXPECT_EQ(copy.GetComponent<SceneTestAllKinds>()->Links[0].Get(), world);
}

TEST_F(InstantiateTest, PositionAndRotationAreWorldValues) {
    GameObject& holder = elsewhere->CreateObject("Holder");
    holder.GetTransform().SetLocalPosition({5, 5, 0});
    holder.GetTransform().SetLocalRotation(90);

    // The values are converted into the parent's space: to face 45 under a parent turned by 90,
    // the local rotation has to be -45. The conversion rounds, hence the tolerant comparisons.
    GameObject& parented = Instantiate(*rig, Vector3(1, 2, 0), 45, &holder.GetTransform());
    EXPECT_EQ(parented.Parent(), &holder);
    ExpectNear(parented.GetTransform().Position(), {1, 2, 0});
    EXPECT_NEAR(parented.GetTransform().Rotation(), 45, 1e-3f);

    // The arm has a parent, but its copy is given none and so becomes a root of the arm's scene.
    GameObject& loose = Instantiate(*arm, Vector3(7, 8, 0), 0);
    EXPECT_EQ(loose.Parent(), nullptr);
    EXPECT_EQ(&loose.GetScene(), workshop);
    ExpectNear(loose.GetTransform().Position(), {7, 8, 0});
}

TEST_F(InstantiateTest, CopyMayGoInsideItsOwnOriginal) {
    // The target is a child of the object being copied. Walking the tree while the copy is already
    // attached would meet the copy itself, so its content has to be the tree as it was before.
    GameObject& copy = Instantiate(*rig, &arm->GetTransform());

    EXPECT_EQ(copy.Parent(), arm);
    ASSERT_EQ(copy.Children().size(), 2u);
    EXPECT_THAT(copy.Children()[0]->Children(), ::testing::IsEmpty()) << "the copy holds the arm as it was";
    // The reference leads to the copied arm, not to the original arm that is now the parent.
    EXPECT_EQ(copy.GetComponent<SceneTestAllKinds>()->Target.Get(), copy.Children()[0].get());
}

TEST_F(InstantiateTest, UnregisteredComponentCannotBeCopied) {
    // Put on the child, so the refusal has to cover the whole tree and not just its root.
    arm->AddComponent<SceneTestUnregistered>();
    size_t roots = workshop->Roots().size();

    try {
        Instantiate(*rig);
        ADD_FAILURE() << "copied";
    } catch (const std::logic_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("SceneTestUnregistered"));
        EXPECT_THAT(e.what(), HasSubstr("not registered"));
    }
    EXPECT_EQ(workshop->Roots().size(), roots);
    // The arm's probe would have logged a creation, so the empty log shows that no copied
    // component was created before the refusal.
    EXPECT_THAT(SceneTestProbe::Steps(), ::testing::IsEmpty());
}

} // namespace
} // namespace hog::test
