/*
 * Places objects in small hierarchies and checks how local and world placement relate, first under
 * a scaled and turned parent and then when an object changes parent. The reparenting test runs
 * once per row of a table, which holds the keep-world choice and both expected positions. The last
 * two tests cover a refused move and the inactive state an object takes on from a new parent.
 */
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "testing/EngineFixture.h"
#include "testing/ExpectNear.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

using test::ExpectNear;

using Transforms = test::EngineFixture;

TEST_F(Transforms, WorldPlacementComposesDownTheHierarchy) {
    Scene& scene = engine->NewScene("Test");
    GameObject& parent = scene.CreateObject("Parent");
    GameObject& child = scene.CreateObject("Child", &parent);
    parent.GetTransform().SetLocalPosition({10, 0, -1});
    parent.GetTransform().SetLocalRotation(90);
    parent.GetTransform().SetLocalScale({2, 2, 1});
    child.GetTransform().SetLocalPosition({1, 0, 0.5f});

    // Scale comes first, then rotation, then translation: (1, 0, 0.5) scales to (2, 0, 0.5), turns
    // by 90 degrees to (0, 2, 0.5) and moves by (10, 0, -1) to (10, 2, -0.5).
    ExpectNear(child.GetTransform().Position(), {10, 2, -0.5f});
    EXPECT_NEAR(child.GetTransform().Rotation(), 90, 1e-4f);
    ExpectNear(child.GetTransform().LossyScale(), {2, 2, 1});
    ExpectNear(child.GetTransform().InverseTransformPoint(child.GetTransform().TransformPoint({3, 4, 0})), {3, 4, 0});
}

struct ReparentCase {
    const char* Name;
    KeepWorld Keep;
    Vector3 ExpectedWorld;
    Vector3 ExpectedLocal;
};

class Reparenting : public Transforms, public ::testing::WithParamInterface<ReparentCase> {};

TEST_P(Reparenting, KeepsWorldOrLocalPlacement) {
    Scene& scene = engine->NewScene("Test");
    GameObject& newParent = scene.CreateObject("NewParent");
    newParent.GetTransform().SetLocalPosition({5, 5, 0});
    newParent.GetTransform().SetLocalScale({2, 2, 1});
    GameObject& moved = scene.CreateObject("Moved");
    moved.GetTransform().SetLocalPosition({1, 1, 0});

    moved.GetTransform().SetParent(&newParent.GetTransform(), GetParam().Keep);
    EXPECT_EQ(moved.Parent(), &newParent);
    ExpectNear(moved.GetTransform().Position(), GetParam().ExpectedWorld);
    ExpectNear(moved.GetTransform().LocalPosition(), GetParam().ExpectedLocal);
    // Moved was a root until it got a parent, so only NewParent may remain in the list.
    ASSERT_EQ(scene.Roots().size(), 1u);
}

// Keeping the world placement solves 5 + 2 * local = 1, which gives -2. Keeping the local
// placement gives 5 + 2 * 1 = 7 in the world.
INSTANTIATE_TEST_SUITE_P(Cases, Reparenting,
                         ::testing::Values(ReparentCase{"KeepWorld", KeepWorld::Yes, {1, 1, 0}, {-2, -2, 0}},
                                           ReparentCase{"KeepLocal", KeepWorld::No, {7, 7, 0}, {1, 1, 0}}),
                         [](const auto& testCase) { return testCase.param.Name; });

TEST_F(Transforms, SetParentRefusesADescendant) {
    Scene& scene = engine->NewScene("Test");
    GameObject& parent = scene.CreateObject("Parent");
    GameObject& child = scene.CreateObject("Child", &parent);
    // Accepting this would tie the two objects into a cycle. The call has to return normally and
    // leave both parents as they were.
    parent.GetTransform().SetParent(&child.GetTransform());
    EXPECT_EQ(child.Parent(), &parent);
    EXPECT_EQ(parent.Parent(), nullptr);
}

TEST_F(Transforms, MovingUnderAnInactiveParentDeactivates) {
    Scene& scene = engine->NewScene("Test");
    GameObject& sleeping = scene.CreateObject("Sleeping");
    sleeping.SetActive(false);
    GameObject& awake = scene.CreateObject("Awake");
    engine->ActivateScene(scene);
    awake.GetTransform().SetParent(&sleeping.GetTransform());
    EXPECT_FALSE(awake.ActiveInHierarchy());
}

} // namespace
} // namespace hog
