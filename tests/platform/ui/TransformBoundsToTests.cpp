/*
 * Checks the box that one rect's corners fill when expressed in another rect's space, with a
 * scaled target, a rotated source, the source as its own target, and no source.
 */
#include "platform/ui/TransformBoundsTo.h"
#include "platform/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace hog {
namespace {

using BoundsOfRects = test::UiFixture;

void ExpectBounds(Bounds actual, Vector3 min, Vector3 max) {
    for (auto [a, e] : {std::pair{actual.Min(), min}, std::pair{actual.Max(), max}}) {
        EXPECT_NEAR(a.x, e.x, 1e-3f);
        EXPECT_NEAR(a.y, e.y, 1e-3f);
        EXPECT_NEAR(a.z, e.z, 1e-3f);
    }
}

TEST_F(BoundsOfRects, BoxAroundTheCornersInTheTargetsSpace) {
    GameObject& target = Element("Target", {100, 100, 200, 200});
    RectOf(target).SetLocalScale({2, 2, 1});
    GameObject& source = Element("Source", {300, 100, 100, 50});
    // Turned a quarter about its lower left corner: it spans (250, 100)-(300, 200).
    RectOf(source).SetLocalRotation(90);

    // The target's origin is (100, 100) and its scale 2, so x runs from (250 - 100) / 2 = 75 to
    // (300 - 100) / 2 = 100, and y from 0 to (200 - 100) / 2 = 50.
    ExpectBounds(TransformBoundsTo(&RectOf(source), RectOf(target)), {75, 0, 0}, {100, 50, 0});
    // In its own space the source's rotation drops out, leaving its plain 100 x 50 size.
    ExpectBounds(TransformBoundsTo(&RectOf(source), RectOf(source)), {0, 0, 0}, {100, 50, 0});
}

TEST_F(BoundsOfRects, NoSourceGivesAnEmptyBox) {
    Bounds empty = TransformBoundsTo(nullptr, RectOf(canvas->GetGameObject()));
    EXPECT_EQ(empty, Bounds{});
}

} // namespace
} // namespace hog
