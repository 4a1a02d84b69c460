/*
 * Checks that each ready-made tween changes the property it is named after and blends it
 * correctly. Every test sets a known start, runs a linear tween of one second and looks at the
 * half-way point, where the value must be the mean of start and end. Transforms, UI rectangles,
 * colours and a tween built from free accessors are covered.
 */
#include "platform/core/Transform.h"
#include "platform/tween/TweenFixture.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTweens.h"
#include "testing/ExpectNear.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

using test::Dial;
using test::ExpectNear;

// With linear easing half the time means half the way, so the expected values can be worked out by
// hand.
TweenSettings Linear() { return {.Easing = Ease::Linear}; }

class TweenTargetKinds : public test::TweenFixture {};

TEST_F(TweenTargetKinds, TransformTweensMoveTheirOwnProperty) {
    GameObject& parent = MakeObject("Parent");
    // The parent is moved and turned so that world and local values of its child differ. A tween
    // that mixed them up would miss the numbers below.
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalRotation(30);
    Transform& local = MakeObject("Local").GetTransform();
    Transform& world = MakeObject("World", &parent).GetTransform();

    Tweens::LocalPosition(local, {2, 4, 6}, 1, Linear());
    Tweens::LocalScale(local, {3, 3, 1}, 1, Linear());
    Tweens::LocalRotation(local, 90, 1, Linear());
    Tweens::Position(world, {20, 0, 0}, 1, Linear());
    Tweens::Rotation(world, 90, 1, Linear());
    Advance(0.5);
    ExpectNear(local.LocalPosition(), {1, 2, 3});
    ExpectNear(local.LocalScale(), {2, 2, 1});
    EXPECT_FLOAT_EQ(local.LocalRotation(), 45);
    // The child starts at the parent's place and angle: from 10 to 20 gives 15, and from 30 to 90
    // degrees gives 60.
    ExpectNear(world.Position(), {15, 0, 0});
    EXPECT_NEAR(world.Rotation(), 60, 1e-4);
    Advance(0.5);
    ExpectNear(world.Position(), {20, 0, 0});
    EXPECT_NEAR(world.Rotation(), 90, 1e-4);
    // The world angle of 90 less the parent's 30 leaves 60.
    EXPECT_NEAR(world.LocalRotation(), 60, 1e-4);
}

TEST_F(TweenTargetKinds, RectTransformTweensMoveTheirOwnProperty) {
    auto& rect = static_cast<RectTransform&>(MakeObject("Rect", nullptr, TransformKind::Rect).GetTransform());
    // Start values are set explicitly so the half-way checks do not rest on a new rectangle's
    // defaults.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetSizeDelta({100, 100});
    rect.SetAnchoredPosition({0, 0});

    RectTweens::AnchorMin(rect, {0.5f, 0.25f}, 1, Linear());
    RectTweens::AnchorMax(rect, {1, 0.5f}, 1, Linear());
    RectTweens::SizeDelta(rect, {50, 200}, 1, Linear());
    RectTweens::AnchoredPosition(rect, {-40, 40}, 1, Linear());
    Advance(0.5);
    ExpectNear(rect.AnchorMin(), {0.25f, 0.125f});
    ExpectNear(rect.AnchorMax(), {0.5f, 0.25f});
    ExpectNear(rect.SizeDelta(), {75, 150});
    ExpectNear(rect.AnchoredPosition(), {-20, 20});
    Advance(0.5);
    // The last frame must write the end values themselves, so these are compared exactly.
    EXPECT_EQ(rect.AnchorMin(), Vector2(0.5f, 0.25f));
    EXPECT_EQ(rect.AnchorMax(), Vector2(1, 0.5f));
    EXPECT_EQ(rect.SizeDelta(), Vector2(50, 200));
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(-40, 40));
}

TEST_F(TweenTargetKinds, ColoursBlendChannelByChannel) {
    Dial& dial = MakeDial();
    Tweens::Property<&Dial::Tint, &Dial::SetTint>(dial, Color(0.7f, 0.5f, 0, 1), 1, Linear());
    Advance(0.5);
    // The dial starts white, so red goes from 1 to 0.7 and stands at 0.85 half way. Alpha is 1 at
    // both ends and must not move.
    EXPECT_FLOAT_EQ(dial.Tint().r, 0.85f);
    EXPECT_FLOAT_EQ(dial.Tint().g, 0.75f);
    EXPECT_FLOAT_EQ(dial.Tint().b, 0.5f);
    EXPECT_EQ(dial.Tint().a, 1);
}

TEST_F(TweenTargetKinds, AGenericTweenReachesAnyValueThroughItsAccessors) {
    Transform& moving = MakeObject("Moving").GetTransform();
    moving.SetPosition({3, 1, 0});
    // Only the height, as a floating number rises.
    Tweens::To<float>(
        moving, [&] { return moving.Position().y; },
        [&](float y) {
            // The position is read afresh for every write, so x and z keep whatever they hold at
            // that moment. The height goes from 1 to 11 and is 6 half way.
            Vector3 at = moving.Position();
            moving.SetPosition({at.x, y, at.z});
        },
        11, 1, Linear());
    Advance(0.5);
    ExpectNear(moving.Position(), {3, 6, 0});
}

} // namespace
} // namespace hog
